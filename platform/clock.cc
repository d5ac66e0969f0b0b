#include "platform/clock.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>

std::int64_t SystemClock::now() {
  if (const char* pinned = std::getenv("SOURCE_DATE_EPOCH"); pinned != nullptr && *pinned) {
    std::int64_t seconds = 0;
    const char* end = pinned + std::strlen(pinned);
    const auto [stop, error] = std::from_chars(pinned, end, seconds);
    if (error == std::errc{} && stop == end) return seconds;
  }
  return static_cast<std::int64_t>(std::time(nullptr));
}

LocalTime SystemClock::local_time() { return local_time_of(now()); }

LocalTime local_time_of(std::int64_t seconds) {
  const auto value = static_cast<std::time_t>(seconds);
  std::tm parts{};
  if (localtime_r(&value, &parts) == nullptr) return LocalTime{};
  return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                   parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}
