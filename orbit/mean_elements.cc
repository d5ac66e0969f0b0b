#include "orbit/mean_elements.h"

#include <cmath>

JulianDate julian_date(int year, int month, int day, int hour, int minute, double second) {
  JulianDate date;
  date.day = 367.0 * year - std::floor(7 * (year + std::floor((month + 9) / 12.0)) * 0.25) +
             std::floor(275 * month / 9.0) + day + 1721013.5;
  date.fraction = (second + minute * 60.0 + hour * 3600.0) / 86400.0;
  if (std::fabs(date.fraction) >= 1.0) {
    const double whole = std::floor(date.fraction);
    date.day += whole;
    date.fraction -= whole;
  }
  return date;
}

JulianDate two_line_epoch(int year, double day_of_year) {
  static constexpr int MONTH_DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int whole_day = static_cast<int>(std::floor(day_of_year));
  int month = 1;
  int day = whole_day;
  // The reference's calendar: every fourth year is a leap year (right from 1901 to 2099).
  while (month < 12) {
    const int length = MONTH_DAYS[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0);
    if (day <= length) break;
    day -= length;
    ++month;
  }
  double rest = (day_of_year - whole_day) * 24.0;
  const int hour = static_cast<int>(std::floor(rest));
  rest = (rest - hour) * 60.0;
  const int minute = static_cast<int>(std::floor(rest));
  const double second = (rest - minute) * 60.0;
  return julian_date(year, month, day, hour, minute, second);
}
