#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "elements/full_set.h"
#include "lister/utc_time.h"
#include "orbit/sgp4.h"
#include "updater/sat_record.h"

// A set of the data base ready to propagate.
struct SkySet {
  std::string name;  // code page 437, as the table shows it
  std::int32_t catalog = 0;
  std::optional<Sgp4> model;  // nothing when the record's epoch is not a date
  bool drag_term = false;     // false: BSTAR unknown, propagated with 0
  UnixTime epoch = 0.0;
};

// From the record's paired row of the full-set file when it has one (the values as published,
// BSTAR among them), else from its 138 bytes, without drag.
SkySet sky_set(const SatRecord& record, const std::optional<FullSetView>& row);

// --only: a catalog number, or a name (case-blind) as the record or its row holds it.
bool is_chosen(const SatRecord& record, const std::optional<FullSetView>& row,
               const std::vector<std::string>& wanted);

// Sets whose elements are this much older than the time looked at are marked as old.
inline constexpr double OLD_ELEMENTS_DAYS = 14.0;
