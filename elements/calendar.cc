#include "elements/calendar.h"

#include <algorithm>

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_year(int year) { return is_leap_year(year) ? 366 : 365; }

int days_in_month(int year, int month) {
  static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return DAYS[month - 1] + (month == 2 && is_leap_year(year) ? 1 : 0);
}

namespace {
constexpr int DAYS_BEFORE_MONTH[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
}  // namespace

int days_before_month(int year, int month) {
  if (month <= 1) return 0;
  return DAYS_BEFORE_MONTH[month - 1] + (month > 2 && is_leap_year(year) ? 1 : 0);
}

std::int64_t days_to_year(int year) {
  // Counted in whole 400-year eras of 146097 days from 1 March of year 0, so that each leap
  // day ends its year; the 1st of January is day 306 of the year that began the March before.
  const std::int64_t march_year = std::int64_t{year} - 1;
  const std::int64_t era = (march_year >= 0 ? march_year : march_year - 399) / 400;
  const std::int64_t year_of_era = march_year - era * 400;
  const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + 306;
  return era * 146097 + day_of_era - 719468;  // 719468: days from 0000-03-01 to 1970-01-01
}

MonthDay month_day(int year, int day_of_year) {
  if (day_of_year <= 31) return {1, day_of_year};
  // Months have 28 to 31 days: the month is this first guess or the one after it. A day past
  // the year's end stays in December.
  const int leap = is_leap_year(year) ? 1 : 0;
  const auto before = [&](int month) { return DAYS_BEFORE_MONTH[month - 1] + (month > 2 ? leap : 0); };
  int month = std::min((day_of_year - 1) / 31 + 1, 12);
  if (month < 12 && day_of_year > before(month + 1)) ++month;
  return {month, day_of_year - before(month)};
}

int full_epoch_year(int two_digit_year) {
  if (two_digit_year >= 57 && two_digit_year <= 99) return 1900 + two_digit_year;
  if (two_digit_year >= 0 && two_digit_year <= 56) return 2000 + two_digit_year;
  return two_digit_year;
}
