#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct LocalTime {
  int year = 1970;  // four digits
  int month = 1;    // 1 to 12
  int day = 1;      // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t now() = 0;  // seconds since 1 January 1970
  virtual LocalTime local_time() = 0;
};

inline constexpr std::string_view CLOCK_OVERRIDE_VARIABLE = "VOK_NOW";
inline constexpr std::int64_t LATEST_PINNED_TIME = 2'147'483'647;  // update_time is 32-bit

// The time a VOK_NOW value pins: a plain decimal number of seconds from 0 to
// LATEST_PINNED_TIME, else nothing.
std::optional<std::int64_t> pinned_time(std::string_view value);

// The system clock, or the time VOK_NOW pins, so that whole runs can be compared to the
// byte. The variable is read once, here; a value that pins nothing is ignored, and
// `ignored_warning` (one line) says so on standard error. Local time follows TZ.
class SystemClock : public Clock {
 public:
  explicit SystemClock(std::string_view ignored_warning);
  std::int64_t now() override;
  LocalTime local_time() override;

 private:
  std::optional<std::int64_t> pinned_;
};

LocalTime local_time_of(std::int64_t seconds);
