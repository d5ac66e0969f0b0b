#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The values of an OMM element set, as text, turned into what a SatRecord holds.

// The text without blanks, tabs and line ends at either end.
std::string_view without_blanks(std::string_view text);

// The Gregorian calendar, for epochs.
bool is_leap_year(int year);
int days_in_month(int year, int month);  // month 1 to 12

// A decimal number with optional sign, digits with an optional point (a digit on at least one
// side, so ".0007096" is one), and an optional exponent; blanks around it are allowed. No
// "nan", "inf" or hexadecimal forms. The nearest double to the decimal value.
std::optional<double> omm_real(std::string_view text);

// An optional sign and decimal digits only, blanks around it allowed; nothing when the value
// does not fit in 64 bits.
std::optional<std::int64_t> omm_integer(std::string_view text);

// An epoch in UTC, calendar form "2026-07-30T20:40:53.573952" or day-of-year form
// "2007-064T10:34:41.4264", seconds with any number of decimals, an optional trailing "Z".
struct OmmEpoch {
  int year = 0;      // four digits
  double day = 0.0;  // day of the year from 1, plus the fraction of the day
};
enum class EpochFault { none, not_a_date, out_of_range };
struct EpochResult {
  OmmEpoch epoch;
  EpochFault fault = EpochFault::none;
};
// The years two digits and the century rule can hold.
inline constexpr int FIRST_EPOCH_YEAR = 1957;
inline constexpr int LAST_EPOCH_YEAR = 2056;
EpochResult omm_epoch(std::string_view text);

// The nearest double to day + seconds / 86400, computed from the decimal digits of the
// seconds exactly (no sum of rounded doubles), so that an epoch written to the microsecond
// gives the same double as the eight-decimal day of a two-line set.
double day_with_fraction(int day, std::int64_t whole_seconds, std::string_view second_decimals);
