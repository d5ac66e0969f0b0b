#include "elements/calendar.h"

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_year(int year) { return is_leap_year(year) ? 366 : 365; }

int days_in_month(int year, int month) {
  static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return DAYS[month - 1] + (month == 2 && is_leap_year(year) ? 1 : 0);
}

int days_before_month(int year, int month) {
  int days = 0;
  for (int earlier = 1; earlier < month; ++earlier) days += days_in_month(year, earlier);
  return days;
}

std::int64_t days_to_year(int year) {
  std::int64_t days = 0;
  for (int y = 1970; y < year; ++y) days += days_in_year(y);
  for (int y = year; y < 1970; ++y) days -= days_in_year(y);
  return days;
}

MonthDay month_day(int year, int day_of_year) {
  MonthDay out{1, day_of_year};
  while (out.month < 12 && out.day > days_in_month(year, out.month))
    out.day -= days_in_month(year, out.month++);
  return out;
}

int full_epoch_year(int two_digit_year) {
  if (two_digit_year >= 57 && two_digit_year <= 99) return 1900 + two_digit_year;
  if (two_digit_year >= 0 && two_digit_year <= 56) return 2000 + two_digit_year;
  return two_digit_year;
}
