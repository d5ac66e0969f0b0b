#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lister/sky_sets.h"
#include "texts/lister_texts.h"

// The sets a position or a pass list warns about, under its table: those the model could not
// follow, and those whose elements are old or lack their drag term.
struct StoppedSet {
  std::string name;
  std::int32_t catalog = 0;
  std::optional<Sgp4Error> error;  // nothing: the record's epoch is not a date
};
struct OldSet {
  std::string name;
  std::int32_t catalog = 0;
  double age_days = 0.0;  // at the time looked at
  bool drag_term = false;
};
struct SkyNotes {
  std::vector<StoppedSet> stopped;
  std::vector<OldSet> old_elements;
};

// Notes the set as old (over OLD_ELEMENTS_DAYS at `time`) or without drag term, if it is.
void note_if_old(const SkySet& set, UnixTime time, SkyNotes& notes);

// The footer in the table's language, and the two JSON members "stopped" and "old_elements".
std::string notes_text(const SkyNotes& notes, const ListerTexts& texts);
std::string notes_json(const SkyNotes& notes);

std::string name_json(const std::string& shown_name);  // the code page 437 name as JSON
