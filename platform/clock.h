#pragma once

#include <cstdint>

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

// The system clock, pinned by SOURCE_DATE_EPOCH when that holds a number of seconds, so
// that whole runs can be compared to the byte. Local time follows TZ.
class SystemClock : public Clock {
 public:
  std::int64_t now() override;
  LocalTime local_time() override;
};

LocalTime local_time_of(std::int64_t seconds);
