/*
 * Gives the time as seconds and as local calendar parts, from the system clock or from a value
 * pinned through the environment at construction. Local time is converted from now(), so a pin
 * governs both.
 */
#include "platform/clock.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

std::optional<std::int64_t> pinned_time(std::string_view value) {
  std::int64_t seconds = 0;
  const char* const end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, seconds);
  // from_chars skips no spaces and takes no plus sign, and it must stop at the very end, so "+5"
  // and "12x" pin nothing.
  if (value.empty() || error != std::errc{} || stop != end) return std::nullopt;
  if (seconds < 0 || seconds > LATEST_PINNED_TIME) return std::nullopt;
  return seconds;
}

SystemClock::SystemClock(std::string_view ignored_warning) {
  // The string supplies the terminating zero that getenv needs and a string_view does not promise.
  const char* value = std::getenv(std::string(CLOCK_OVERRIDE_VARIABLE).c_str());
  if (value == nullptr || *value == '\0') return;  // an empty setting is no setting
  pinned_ = pinned_time(value);
  if (!pinned_) {
    const std::string line = std::string(ignored_warning) + "\n";
    std::fputs(line.c_str(), stderr);
  }
}

std::int64_t SystemClock::now() {
  return pinned_ ? *pinned_ : static_cast<std::int64_t>(std::time(nullptr));
}

LocalTime SystemClock::local_time() { return local_time_of(now()); }

LocalTime local_time_of(std::int64_t seconds) {
  const auto value = static_cast<std::time_t>(seconds);
  std::tm parts{};
  if (localtime_r(&value, &parts) == nullptr) return LocalTime{};
  // tm_year counts from 1900; checking first keeps the addition below from overflowing. Either
  // failure gives the default, 1 January 1970.
  if (parts.tm_year > std::numeric_limits<int>::max() - 1900) return LocalTime{};
  return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                   parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}
