#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lister/sky_notes.h"
#include "orbit/ground.h"

// Where each satellite is at one time: the point under it, and what a station sees.
struct WherePlace {
  std::string given;  // as on the command line
  Geodetic place;
};
struct WhereRow {
  std::string name;
  std::int32_t catalog = 0;
  Geodetic subpoint;
  std::optional<LookAngles> look;  // with a station
};
struct WhereReport {
  UnixTime time = 0.0;
  std::optional<WherePlace> station;
  std::vector<WhereRow> rows;  // in the data base's order
  SkyNotes notes;
};

WhereReport where_report(std::vector<SkySet>& sets, UnixTime time,
                         const std::optional<WherePlace>& station);

std::string where_text(const WhereReport& report, const ListerTexts& texts);
std::string where_json(const WhereReport& report);

// "JN18du (48.8750, 2.2917, 0 m)"
std::string place_text(const WherePlace& station);
