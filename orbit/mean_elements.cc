/*
 * Splits a UTC calendar time into the Julian day at 0 h and its fraction; a two-line epoch is
 * first taken apart into month, day, hour, minute and second and then goes the same way.
 */
#include "orbit/mean_elements.h"

#include <cmath>

#include "elements/calendar.h"

JulianDate julian_date(int year, int month, int day, int hour, int minute, double second) {
  JulianDate date;
  // 1 January 2000 gives 734000 - 3500 + 30 + 1 + 1721013.5 = 2451544.5.
  date.day = 367.0 * year - std::floor(7 * (year + std::floor((month + 9) / 12.0)) * 0.25) +
             std::floor(275 * month / 9.0) + day + 1721013.5;
  date.fraction = (second + minute * 60.0 + hour * 3600.0) / 86400.0;
  // 23:59:60 makes the fraction 1.0, which moves into the day and leaves 0.
  if (std::fabs(date.fraction) >= 1.0) {
    const double whole = std::floor(date.fraction);
    date.day += whole;
    date.fraction -= whole;
  }
  return date;
}

JulianDate two_line_epoch(int year, double day_of_year) {
  const int whole_day = static_cast<int>(std::floor(day_of_year));
  const MonthDay date = month_day(year, whole_day);
  double rest = (day_of_year - whole_day) * 24.0;
  const int hour = static_cast<int>(std::floor(rest));
  rest = (rest - hour) * 60.0;
  const int minute = static_cast<int>(std::floor(rest));
  const double second = (rest - minute) * 60.0;
  return julian_date(year, date.month, date.day, hour, minute, second);
}
