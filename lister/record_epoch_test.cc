#include "lister/record_epoch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

SatRecord at_day(std::int16_t year, double day) {
  SatRecord record;
  record.epoch_year = year;
  record.epoch_day = day;
  return record;
}

}  // namespace

// The table's cheap epoch must show the very second of the exact conversion, most of all
// where the rounded product of the fraction and 86400 reaches the next second.
TEST(RecordEpochToTheSecond, CutsTheSecondAsTheExactConversionDoes) {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> days(1.0, 366.0);
  for (int i = 0; i < 100'000; ++i) {
    double day = days(random);
    if (i % 2 == 1) {  // just below a whole second
      day = std::floor(day) + std::round((day - std::floor(day)) * 86400.0) / 86400.0;
      for (int step = 0; step < i % 7; ++step) day = std::nextafter(day, 0.0);
    }
    const SatRecord record = at_day(static_cast<std::int16_t>(i % 100), day);
    const std::optional<RecordEpoch> exact = record_epoch(record);
    const std::optional<RecordEpoch> cheap = record_epoch_to_the_second(record);
    ASSERT_EQ(exact.has_value(), cheap.has_value()) << day;
    if (!exact) continue;
    ASSERT_EQ(std::make_tuple(cheap->year, cheap->month, cheap->day, cheap->hour, cheap->minute,
                              cheap->second, cheap->unix_seconds),
              std::make_tuple(exact->year, exact->month, exact->day, exact->hour, exact->minute,
                              exact->second, exact->unix_seconds))
        << std::hexfloat << day;
  }
  EXPECT_FALSE(record_epoch_to_the_second(at_day(25, 366.0)));
  EXPECT_FALSE(record_epoch_to_the_second(at_day(24, 367.0)));
  EXPECT_FALSE(record_epoch_to_the_second(at_day(24, NAN)));
}
