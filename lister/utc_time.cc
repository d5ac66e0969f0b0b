/*
 * Converts between UnixTime, the text forms of UTC and JulianDate. Calendar work is left to
 * iso_epoch_microseconds and iso_epoch_text; the code here settles the optional parts of the
 * grammar and how fractions are rounded.
 */
#include "lister/utc_time.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "elements/epoch.h"

namespace {

constexpr double SECONDS_PER_DAY = 86400.0;
constexpr double UNIX_EPOCH_JD = 2440587.5;

// "2026-12-20T18:03:04", the whole seconds.
std::string whole_seconds_text(std::int64_t seconds) {
  return iso_epoch_text(seconds * 1'000'000).substr(0, 19);
}

}  // namespace

std::optional<UnixTime> parse_utc_time(std::string_view text) {
  // An epoch's grammar, whose seconds are not optional.
  std::string whole(text);
  if (!whole.empty() && (whole.back() == 'Z' || whole.back() == 'z')) whole.pop_back();
  // Sixteen characters end at the minutes: "2026-12-20T18:00".
  if (whole.size() == 16 && whole[13] == ':') whole += ":00";
  const std::optional<std::int64_t> microseconds = iso_epoch_microseconds(whole);
  if (!microseconds || whole.size() < 19 || whole[10] != 'T') return std::nullopt;
  return static_cast<double>(*microseconds) / 1e6;
}

std::string utc_text(UnixTime time) {
  std::string text = whole_seconds_text(static_cast<std::int64_t>(std::floor(time)));
  text[10] = ' ';
  return text;
}

std::string utc_iso_millis(UnixTime time) {
  const auto millis = static_cast<std::int64_t>(std::llround(time * 1000.0));
  // Rounded down, where C++ division rounds towards zero: -1 ms is second -1 and .999, not second
  // 0 and -1.
  const std::int64_t whole = millis >= 0 ? millis / 1000 : -((-millis + 999) / 1000);
  char rest[16];
  std::snprintf(rest, sizeof rest, ".%03dZ", static_cast<int>(millis - whole * 1000));
  return whole_seconds_text(whole) + rest;
}

JulianDate julian_date_of(UnixTime time) {
  // Whole days and the fraction are kept apart, because a double near 2.4 million days has fewer
  // digits left for the time of day.
  const double days = std::floor(time / SECONDS_PER_DAY);
  return JulianDate{UNIX_EPOCH_JD + days, (time - days * SECONDS_PER_DAY) / SECONDS_PER_DAY};
}
