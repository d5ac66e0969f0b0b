/*
 * Checks the OMM value parsers on texts with known results, refused forms among them. Accepted
 * values are compared exactly, without tolerance, because the parsers promise the nearest double.
 * The last test draws random days instead and holds day_with_fraction against strtod on the same
 * day written as text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "updater/omm_values.h"

TEST(OmmReal, TakesDecimalNumbersOnly) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {".0007096", 0.0007096},
      {"-.22483E-4", -.22483E-4},
      {"+1", 1.0},
      {" 5 \r\n", 5.0},
      {"1.", 1.0},
      {"2.64e-6", 2.64e-6},
      {"-0", -0.0},
      {".", std::nullopt},
      {"", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"0x10", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1 2", std::nullopt},
      {"1e400", std::nullopt},
      {"--1", std::nullopt},
      {"1,5", std::nullopt},
      {"+-.5", std::nullopt},
      {"-+1", std::nullopt},
      {"++1", std::nullopt},
  };
  // The comparison treats -0.0 and 0.0 as equal, so the "-0" row does not tell which zero came
  // back. The "1e400" row wants nothing rather than infinity.
  for (const Case& c : cases) EXPECT_EQ(omm_real(c.text), c.expected) << c.text;
}

TEST(OmmInteger, TakesDigitsWithAnOptionalSign) {
  EXPECT_EQ(omm_integer("07646"), 7646);
  EXPECT_EQ(omm_integer(" +25544 "), 25544);
  EXPECT_EQ(omm_integer("-3"), -3);
  // One more than the largest 32-bit signed integer, so a value narrowed on the way would show.
  EXPECT_EQ(omm_integer("2147483648"), 2147483648);
  EXPECT_EQ(omm_integer("7646.0"), std::nullopt);
  EXPECT_EQ(omm_integer("1e3"), std::nullopt);
  EXPECT_EQ(omm_integer("+-3"), std::nullopt);
  // Above the 64-bit limit of 9223372036854775807: nothing comes back, rather than a wrapped or
  // clamped value.
  EXPECT_EQ(omm_integer("99999999999999999999"), std::nullopt);
  EXPECT_EQ(omm_integer(""), std::nullopt);
}

TEST(OmmEpoch, ReadsBothFormsAndChecksTheDate) {
  struct Case {
    const char* text;
    EpochFault fault;
    int year;
    double day;
  };
  // 2007-064T10:34:41.4264 is 38081.4264 seconds into day 64; divided by 86400 that is 0.44075725.
  // Second 60 is taken only at 23:59 and carries into the next day, so 2026-12-31T23:59:60 gives
  // day 366 of a 365-day year, hence day 1 of 2027. The year range holds for the result of that
  // carry: the leap second ending 1956 passes as 1957, the one ending 2056 is refused.
  const Case cases[] = {
      {"2021-03-22T13:21:09.224928", EpochFault::none, 2021, 81.55635677},
      {"2007-064T10:34:41.4264", EpochFault::none, 2007, 64.44075725},
      {"2020-10-13T04:52:48.472320Z", EpochFault::none, 2020, 287.2033388},
      {"2020-02-29T00:00:00", EpochFault::none, 2020, 60.0},
      {"2020-366T12:00:00", EpochFault::none, 2020, 366.5},
      {"1957-001T00:00:00", EpochFault::none, 1957, 1.0},
      {"2056-12-31T18:00:00.000000", EpochFault::none, 2056, 366.75},
      {"1956-12-31T23:59:59", EpochFault::out_of_range, 0, 0.0},
      {"2057-01-01T00:00:00", EpochFault::out_of_range, 0, 0.0},
      {"2021-02-29T00:00:00", EpochFault::not_a_date, 0, 0.0},
      {"2021-366T00:00:00", EpochFault::not_a_date, 0, 0.0},
      {"2021-000T00:00:00", EpochFault::not_a_date, 0, 0.0},
      {"2021-13-01T00:00:00", EpochFault::not_a_date, 0, 0.0},
      {"2021-03-22T24:00:00", EpochFault::not_a_date, 0, 0.0},
      {"2021-03-22T13:60:00", EpochFault::not_a_date, 0, 0.0},
      {"2021-03-22 13:21:09", EpochFault::not_a_date, 0, 0.0},
      {"2021-03-22T13:21", EpochFault::not_a_date, 0, 0.0},
      {"2021-03-22T12:00:00.", EpochFault::none, 2021, 81.5},
      {"2021-03-22T13:21:09.5x", EpochFault::not_a_date, 0, 0.0},
      {"21-03-22T13:21:09", EpochFault::not_a_date, 0, 0.0},
      {"", EpochFault::not_a_date, 0, 0.0},
      // The 60th second of a leap second, and the epochs that round past the year's end.
      {"2026-06-30T23:59:60", EpochFault::none, 2026, 182.0},
      {"2026-12-31T23:59:60", EpochFault::none, 2027, 1.0},
      {"2026-365T23:59:60.5Z", EpochFault::none, 2027, 1.0000057870370370370},
      {"2024-12-31T23:59:60", EpochFault::none, 2025, 1.0},
      {"2026-12-31T23:59:59.99999999999", EpochFault::none, 2027, 1.0},
      {"2026-12-31T23:59:59.999999", EpochFault::none, 2026, 365.99999999998842593},
      {"2026-12-31T11:58:60", EpochFault::not_a_date, 0, 0.0},
      {"2026-12-31T23:58:60", EpochFault::not_a_date, 0, 0.0},
      {"2056-12-31T23:59:60", EpochFault::out_of_range, 0, 0.0},
      {"1956-12-31T23:59:60", EpochFault::none, 1957, 1.0},
  };
  for (const Case& c : cases) {
    const EpochResult result = omm_epoch(c.text);
    EXPECT_EQ(result.fault, c.fault) << c.text;
    // A refused text has no epoch to compare; the zeros in its row are only fillers.
    if (c.fault != EpochFault::none) continue;
    EXPECT_EQ(result.epoch.year, c.year) << c.text;
    EXPECT_EQ(result.epoch.day, c.day) << c.text;
  }
}

// A two-line epoch has eight decimals of a day, a whole number of microseconds; the day built
// from those microseconds must be the very double the two-line reader gets from the text.
TEST(OmmEpoch, MicrosecondsGiveTheDoubleOfTheEightDecimalDay) {
  // The fixed seed makes a failure repeatable.
  std::mt19937 random(11);
  std::uniform_int_distribution<int> days(1, 366);
  std::uniform_int_distribution<long> fractions(0, 99999999);
  for (int i = 0; i < 200000; ++i) {
    const int day = days(random);
    const long fraction = fractions(random);
    char text[32];
    std::snprintf(text, sizeof text, "%03d.%08ld", day, fraction);
    // The product reaches 99999999 * 864 = 86399999136, which needs more than 32 bits, hence the
    // LL.
    const long long microseconds = fraction * 864LL;  // 1e-8 day = 864 microseconds
    char decimals[8];
    // The leading zeros carry the scale: a fraction of 1 is 864 microseconds, passed as 0 whole
    // seconds and "000864".
    std::snprintf(decimals, sizeof decimals, "%06lld", microseconds % 1000000);
    ASSERT_EQ(day_with_fraction(day, microseconds / 1000000, decimals), std::strtod(text, nullptr))
        << text;
  }
}
