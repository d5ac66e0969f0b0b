#pragma once

#include <cstdint>

// The Gregorian calendar, in UTC, as element sets count their epochs.

bool is_leap_year(int year);
int days_in_year(int year);
int days_in_month(int year, int month);      // month 1 to 12
int days_before_month(int year, int month);  // in the year, before the 1st of `month`

// Days from 1970-01-01 to the 1st of January of `year` (negative before 1970).
std::int64_t days_to_year(int year);

// A day of the year (1 to 366) as its month and day of the month.
struct MonthDay {
  int month = 1;
  int day = 1;
};
MonthDay month_day(int year, int day_of_year);

// Two-digit years on the two-line format's century rule: 57-99 are 1957-1999, 00-56 are
// 2000-2056, so that a 2026 set is newer than a 1999 set. Anything else is taken as it stands.
int full_epoch_year(int two_digit_year);
