#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Epochs in UTC: ISO texts, the two-digit year and fractional day of the two-line format and
// of SatRecord, and microseconds since 1970, by which epochs of any form are compared.

// An epoch in calendar form "2026-07-30T20:40:53.573952" or day-of-year form
// "2007-064T10:34:41.4264", seconds with any number of decimals, an optional trailing "Z".
struct YearDay {
  int year = 0;      // four digits
  double day = 0.0;  // day of the year from 1, plus the fraction of the day
};
enum class EpochFault { NONE, NOT_A_DATE, OUT_OF_RANGE };
struct EpochResult {
  YearDay epoch;
  EpochFault fault = EpochFault::NONE;
};
// The years two digits and the century rule can hold.
inline constexpr int FIRST_EPOCH_YEAR = 1957;
inline constexpr int LAST_EPOCH_YEAR = 2056;
EpochResult iso_epoch(std::string_view text);

// The nearest double to day + seconds / 86400, computed from the decimal digits of the
// seconds exactly (no sum of rounded doubles), so that an epoch written to the microsecond
// gives the same double as the eight-decimal day of a two-line set.
double day_with_fraction(int day, std::int64_t whole_seconds, std::string_view second_decimals);

// Microseconds since 1970, rounded to the nearest; nothing when the day is not within the
// year (or not finite).
std::optional<std::int64_t> epoch_microseconds(const YearDay& epoch);
// The same for an ISO text that iso_epoch accepts.
std::optional<std::int64_t> iso_epoch_microseconds(std::string_view text);

// "2024-06-23T12:20:28.329792": calendar form, one to six decimals of a second, no zone
// letter (some readers refuse the day-of-year form, a "Z" or more decimals).
std::string iso_epoch_text(std::int64_t unix_microseconds);
// An ISO epoch in that form: the text itself when it is so already (the provider's digits),
// else converted exactly, rounded to the microsecond past six decimals.
std::optional<std::string> calendar_epoch_text(std::string_view text);
// The epoch columns of a two-line set (year 19-20, day 21-32) in that form, exactly: eight
// decimals of a day are a whole number of microseconds.
std::optional<std::string> two_line_epoch_text(std::string_view year, std::string_view day);
