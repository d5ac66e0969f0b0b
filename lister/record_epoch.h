#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "updater/sat_record.h"

// A record's epoch as a UTC date and time, with the decimals of the second that read back,
// through the OMM reader, to the record's very epoch_day.
struct RecordEpoch {
  int year = 0;  // four digits, by the two-line century rule
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::string second_decimals;  // at least six digits
  double unix_seconds = 0.0;    // seconds since 1970, for the age of the set
};

// Nothing when the record's year is not two digits or its day is not within its year.
std::optional<RecordEpoch> record_epoch(const SatRecord& record);

// The same without decimals, the second cut as record_epoch cuts it: far cheaper, for the
// table, which shows whole seconds.
std::optional<RecordEpoch> record_epoch_to_the_second(const SatRecord& record);
