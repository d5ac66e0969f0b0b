#pragma once

#include <string>
#include <vector>

#include "lister/sky_notes.h"
#include "lister/where.h"
#include "orbit/pass_search.h"

// The passes over a station in a window, as a bulletin for the BBS to post.
struct ListedPass {
  std::string name;
  std::int32_t catalog = 0;
  Pass pass;  // times in seconds from the window's start
};
struct AlwaysUp {
  std::string name;
  std::int32_t catalog = 0;
  double elevation = 0.0;  // at the window's start
};
struct NeverUp {
  std::string name;
  std::int32_t catalog = 0;
};
struct PassReport {
  WherePlace station;
  UnixTime start = 0.0;
  double hours = 0.0;
  double min_elevation = 0.0;
  int satellites = 0;
  std::vector<ListedPass> passes;  // by AOS
  std::vector<AlwaysUp> always_up;
  std::vector<NeverUp> never_up;
  SkyNotes notes;
};

// Passes are followed this long past the window's end to their LOS.
inline constexpr double PASS_OVERRUN_HOURS = 24.0;

PassReport pass_report(std::vector<SkySet>& sets, const WherePlace& station, UnixTime start,
                       double hours, double min_elevation);

std::string passes_text(const PassReport& report, const ListerTexts& texts);
std::string passes_json(const PassReport& report);
