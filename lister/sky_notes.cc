/*
 * Gathers and writes the warnings that go with a sky report. note_if_old adds a set to the notes,
 * and notes_text and notes_json then write the same two lists, for a reader or for a program.
 */
#include "lister/sky_notes.h"

#include <cstdio>

#include "lister/json_text.h"
#include "platform/cp437.h"
#include "platform/text_format.h"

// The age is signed, so elements newer than the time looked at count as negative and not as old.
// Exactly 14 days is not old either. A set without drag term is listed whatever its age.
void note_if_old(const SkySet& set, UnixTime time, SkyNotes& notes) {
  const double age = (time - set.epoch) / 86400.0;
  if (age > OLD_ELEMENTS_DAYS || !set.drag_term)
    notes.old_elements.push_back(OldSet{set.name, set.catalog, age, set.drag_term});
}

std::string name_json(const std::string& shown_name) {
  return json_string(cp437_to_utf8(shown_name));
}

std::string notes_text(const SkyNotes& notes, const ListerTexts& texts) {
  std::string out;
  if (!notes.stopped.empty()) out += texts.stopped_heading;
  for (const StoppedSet& s : notes.stopped) {
    const std::string_view name(s.name);
    // The empty error must be ruled out first, as the branches below dereference it.
    if (!s.error)
      out += format_text(texts.stopped_no_epoch, {name, std::int64_t{s.catalog}});
    else if (*s.error == Sgp4Error::DECAYED)
      out += format_text(texts.stopped_decayed, {name, std::int64_t{s.catalog}});
    else
      out += format_text(texts.stopped_error,
                         {name, std::int64_t{s.catalog}, static_cast<std::int64_t>(*s.error)});
  }
  if (!notes.old_elements.empty()) out += texts.old_heading;
  for (const OldSet& s : notes.old_elements) {
    char age[64];
    // One decimal only, so an age of 14.04 days is listed as old yet shows as 14.0.
    std::snprintf(age, sizeof age, "%.1f", s.age_days);
    out += format_text(s.drag_term ? texts.old_line : texts.old_line_no_drag,
                       {std::string_view(s.name), std::int64_t{s.catalog}, std::string_view(age)});
  }
  return out;
}

// The result has no braces around it: the caller must set it inside a JSON object.
std::string notes_json(const SkyNotes& notes) {
  std::string out = "\"stopped\":[";
  for (std::size_t i = 0; i < notes.stopped.size(); ++i) {
    const StoppedSet& s = notes.stopped[i];
    // The comma comes before each entry but the first, so none trails.
    out += std::string(i ? "," : "") + "\n{\"catalog\":" + std::to_string(s.catalog) +
           ",\"name\":" + name_json(s.name) + ",\"error\":" +
           (s.error ? std::to_string(static_cast<int>(*s.error)) : "null") + "}";
  }
  out += "],\n\"old_elements\":[";
  for (std::size_t i = 0; i < notes.old_elements.size(); ++i) {
    const OldSet& s = notes.old_elements[i];
    out += std::string(i ? "," : "") + "\n{\"catalog\":" + std::to_string(s.catalog) +
           ",\"name\":" + name_json(s.name) + ",\"age_days\":" + json_number(s.age_days, 3) +
           ",\"drag_term\":" + (s.drag_term ? "true" : "false") + "}";
  }
  return out + "]";
}
