#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "texts/lister_texts.h"
#include "updater/sat_record.h"

// One row of the table, code page 437: name, catalog number, epoch (UTC), age in days at
// `now`, inclination, eccentricity, mean motion and revolution number.
std::string listing_row(const SatRecord& record, std::int64_t now, const ListerTexts& texts);

// The age of the set in days at `now`; nothing when its epoch is not a date.
std::optional<double> age_in_days(const SatRecord& record, std::int64_t now);
