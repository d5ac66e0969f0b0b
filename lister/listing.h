#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "lister/record_epoch.h"
#include "texts/lister_texts.h"
#include "updater/sat_record.h"

// Appends one row of the table, code page 437: name, catalog number, epoch (UTC), age in
// days at `now`, inclination, eccentricity, mean motion and revolution number. `epoch` is
// the record's, from record_epoch_to_the_second, worked out once for the row and its age.
void append_listing_row(std::string& out, const SatRecord& record,
                        const std::optional<RecordEpoch>& epoch, std::int64_t now,
                        const ListerTexts& texts);

// The age of the set in days at `now`; nothing when its epoch is not a date.
std::optional<double> age_in_days(const std::optional<RecordEpoch>& epoch, std::int64_t now);
