#include "lister/utc_time.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/ascii.h"

namespace {

constexpr double SECONDS_PER_DAY = 86400.0;
constexpr double UNIX_EPOCH_JD = 2440587.5;

// Days from 1970-01-01 to a date of the Gregorian calendar, and back.
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  std::int64_t year;
  int month, day;
};
Civil civil_from_days(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {era * 400 + yoe + (m <= 2), m, d};
}

bool is_leap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int month_length(std::int64_t y, int m) {
  static constexpr int LENGTHS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return LENGTHS[m - 1] + (m == 2 && is_leap(y) ? 1 : 0);
}

// Exactly `count` digits at `at`.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!is_ascii_digit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<UnixTime> parse_utc_time(std::string_view text) {
  if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) text.remove_suffix(1);
  // YYYY-MM-DDThh:mm, then :ss and decimals optionally.
  if (text.size() < 16 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != 't') ||
      text[13] != ':')
    return std::nullopt;
  const auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
  const auto hour = digits(text, 11, 2), minute = digits(text, 14, 2);
  if (!year || !month || !day || !hour || !minute) return std::nullopt;
  double second = 0.0;
  if (text.size() > 16) {
    if (text[16] != ':' || !digits(text, 17, 2)) return std::nullopt;
    second = *digits(text, 17, 2);
    if (text.size() > 19) {
      if (text[19] != '.' || text.size() == 20) return std::nullopt;
      for (std::size_t i = 20; i < text.size(); ++i)
        if (!is_ascii_digit(text[i])) return std::nullopt;
      double fraction = 0.0;
      std::from_chars(text.data() + 19, text.data() + text.size(), fraction);
      second += fraction;
    }
  }
  if (*year < 1957 || *year > 2056 || *month < 1 || *month > 12 || *day < 1 ||
      *day > month_length(*year, *month) || *hour > 23 || *minute > 59 || second >= 60.0)
    return std::nullopt;
  return static_cast<double>(days_from_civil(*year, *month, *day)) * SECONDS_PER_DAY +
         *hour * 3600.0 + *minute * 60.0 + second;
}

namespace {

std::string calendar_text(std::int64_t whole_seconds, const char* between) {
  const std::int64_t days =
      whole_seconds >= 0 ? whole_seconds / 86400 : -((-whole_seconds + 86399) / 86400);
  const std::int64_t in_day = whole_seconds - days * 86400;
  const Civil c = civil_from_days(days);
  char text[64];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02d%s%02d:%02d:%02d",
                static_cast<long long>(c.year), c.month, c.day, between,
                static_cast<int>(in_day / 3600), static_cast<int>(in_day / 60 % 60),
                static_cast<int>(in_day % 60));
  return text;
}

}  // namespace

std::string utc_text(UnixTime time) {
  return calendar_text(static_cast<std::int64_t>(std::floor(time)), " ");
}

std::string utc_iso_millis(UnixTime time) {
  const auto millis = static_cast<std::int64_t>(std::llround(time * 1000.0));
  const std::int64_t whole = millis >= 0 ? millis / 1000 : -((-millis + 999) / 1000);
  char rest[16];
  std::snprintf(rest, sizeof rest, ".%03dZ", static_cast<int>(millis - whole * 1000));
  return calendar_text(whole, "T") + rest;
}

JulianDate julian_date_of(UnixTime time) {
  const double days = std::floor(time / SECONDS_PER_DAY);
  return JulianDate{UNIX_EPOCH_JD + days, (time - days * SECONDS_PER_DAY) / SECONDS_PER_DAY};
}
