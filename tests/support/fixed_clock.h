/*
 * Gives tests a clock that stands still; the seconds and the local time are held apart, and
 * setting one leaves the other unchanged.
 */
#pragma once

#include <cstdint>

#include "platform/clock.h"

class FixedClock : public Clock {
 public:
  explicit FixedClock(std::int64_t seconds = 677'326'530) : seconds_(seconds) {}
  std::int64_t now() override { return seconds_; }
  LocalTime local_time() override { return local_; }
  void set_local_time(LocalTime local) { local_ = local; }

 private:
  std::int64_t seconds_;
  LocalTime local_{1991, 6, 19, 9, 5, 30};
};
