/*
 * Checks the decimal readers and the epoch conversions in two ways: tables of texts with exact
 * results, refusals included, and seeded random runs in which two routes to one value must agree.
 * The random runs tie the double day, the calendar text and the microsecond count to one another,
 * so a change in the rounding of one conversion shows up as a mismatch with another. Doubles are
 * compared with plain equality, because the conversions promise the nearest double and not just a
 * close one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "elements/decimal.h"
#include "elements/epoch.h"

TEST(DecimalReal, TakesDecimalNumbersOnly) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  // The readers must take the whole text or nothing: a second sign, an unfinished exponent or a
  // decimal comma voids it, while outer blanks and line ends do not. "1e400" is well formed but
  // beyond the range of a double, and must give nothing rather than infinity.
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
  for (const Case& c : cases) EXPECT_EQ(decimal_real(c.text), c.expected) << c.text;
}

TEST(DecimalInteger, TakesDigitsWithAnOptionalSign) {
  EXPECT_EQ(decimal_integer("07646"), 7646);
  EXPECT_EQ(decimal_integer(" +25544 "), 25544);
  EXPECT_EQ(decimal_integer("-3"), -3);
  // 2147483648 is one more than a signed 32-bit integer holds, so the result has to be wider than
  // that.
  EXPECT_EQ(decimal_integer("2147483648"), 2147483648);
  EXPECT_EQ(decimal_integer("7646.0"), std::nullopt);
  EXPECT_EQ(decimal_integer("1e3"), std::nullopt);
  EXPECT_EQ(decimal_integer("+-3"), std::nullopt);
  // Twenty digits overflow 64 bits too; the reader must refuse them, not wrap or clamp.
  EXPECT_EQ(decimal_integer("99999999999999999999"), std::nullopt);
  EXPECT_EQ(decimal_integer(""), std::nullopt);
}

TEST(IsoEpoch, ReadsBothFormsAndChecksTheDate) {
  struct Case {
    const char* text;
    EpochFault fault;
    int year;
    double day;
  };
  // Days count from 1: 22 March 2021 is 31 + 28 + 22 = 81. The fraction is the time over 86400 s:
  // 10:34:41.4264 is 38081.4264 s, or 0.44075725. A 60th second is taken only at 23:59, and it
  // fills the day: on 2026-12-31 it gives 365 + 1 = 366, past a 365-day year, hence day 1 of 2027.
  // At the end of 2056 the same step leaves the allowed years, so it is out of range.
  const Case cases[] = {
      {"2021-03-22T13:21:09.224928", EpochFault::NONE, 2021, 81.55635677},
      {"2007-064T10:34:41.4264", EpochFault::NONE, 2007, 64.44075725},
      {"2020-10-13T04:52:48.472320Z", EpochFault::NONE, 2020, 287.2033388},
      {"2020-02-29T00:00:00", EpochFault::NONE, 2020, 60.0},
      {"2020-366T12:00:00", EpochFault::NONE, 2020, 366.5},
      {"1957-001T00:00:00", EpochFault::NONE, 1957, 1.0},
      {"2056-12-31T18:00:00.000000", EpochFault::NONE, 2056, 366.75},
      {"1956-12-31T23:59:59", EpochFault::OUT_OF_RANGE, 0, 0.0},
      {"2057-01-01T00:00:00", EpochFault::OUT_OF_RANGE, 0, 0.0},
      {"2021-02-29T00:00:00", EpochFault::NOT_A_DATE, 0, 0.0},
      {"2021-366T00:00:00", EpochFault::NOT_A_DATE, 0, 0.0},
      {"2021-000T00:00:00", EpochFault::NOT_A_DATE, 0, 0.0},
      {"2021-13-01T00:00:00", EpochFault::NOT_A_DATE, 0, 0.0},
      {"2021-03-22T24:00:00", EpochFault::NOT_A_DATE, 0, 0.0},
      {"2021-03-22T13:60:00", EpochFault::NOT_A_DATE, 0, 0.0},
      {"2021-03-22 13:21:09", EpochFault::NOT_A_DATE, 0, 0.0},
      {"2021-03-22T13:21", EpochFault::NOT_A_DATE, 0, 0.0},
      {"2021-03-22T12:00:00.", EpochFault::NONE, 2021, 81.5},
      {"2021-03-22T13:21:09.5x", EpochFault::NOT_A_DATE, 0, 0.0},
      {"21-03-22T13:21:09", EpochFault::NOT_A_DATE, 0, 0.0},
      {"", EpochFault::NOT_A_DATE, 0, 0.0},
      // The 60th second of a leap second, and the epochs that round past the year's end.
      {"2026-06-30T23:59:60", EpochFault::NONE, 2026, 182.0},
      {"2026-12-31T23:59:60", EpochFault::NONE, 2027, 1.0},
      {"2026-365T23:59:60.5Z", EpochFault::NONE, 2027, 1.0000057870370370370},
      {"2024-12-31T23:59:60", EpochFault::NONE, 2025, 1.0},
      {"2026-12-31T23:59:59.99999999999", EpochFault::NONE, 2027, 1.0},
      {"2026-12-31T23:59:59.999999", EpochFault::NONE, 2026, 365.99999999998842593},
      {"2026-12-31T11:58:60", EpochFault::NOT_A_DATE, 0, 0.0},
      {"2026-12-31T23:58:60", EpochFault::NOT_A_DATE, 0, 0.0},
      {"2056-12-31T23:59:60", EpochFault::OUT_OF_RANGE, 0, 0.0},
  };
  for (const Case& c : cases) {
    const EpochResult result = iso_epoch(c.text);
    EXPECT_EQ(result.fault, c.fault) << c.text;
    // Rejected rows carry zeros only to fill the struct; the epoch beside a fault is not compared.
    if (c.fault != EpochFault::NONE) continue;
    EXPECT_EQ(result.epoch.year, c.year) << c.text;
    EXPECT_EQ(result.epoch.day, c.day) << c.text;
  }
}

// A two-line epoch has eight decimals of a day, a whole number of microseconds; the day built
// from those microseconds must be the very double the two-line reader gets from the text.
TEST(IsoEpoch, MicrosecondsGiveTheDoubleOfTheEightDecimalDay) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> days(1, 366);
  std::uniform_int_distribution<long> fractions(0, 99999999);
  for (int i = 0; i < 200000; ++i) {
    const int day = days(random);
    const long fraction = fractions(random);
    char text[32];
    // Padding gives the column's form, three digits, a point and eight decimals: day 5 with
    // fraction 1234 is "005.00001234".
    std::snprintf(text, sizeof text, "%03d.%08ld", day, fraction);
    // The largest fraction, 99999999, gives 86399999136 microseconds, too many for 32 bits, hence
    // the LL factor. It splits into 86399 whole seconds and the decimals "999136".
    const long long microseconds = fraction * 864LL;  // 1e-8 day = 864 microseconds
    char decimals[8];
    // The zeros in front must stay: 1234 microseconds are the decimals "001234", whereas "1234"
    // would mean 0.1234 s.
    std::snprintf(decimals, sizeof decimals, "%06lld", microseconds % 1000000);
    ASSERT_EQ(day_with_fraction(day, microseconds / 1000000, decimals), std::strtod(text, nullptr))
        << text;
  }
}

TEST(EpochText, GivesTheCalendarFormWithOneToSixDecimals) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // A text already in the wanted form keeps its trailing zeros, as ".200" does, but a converted
  // one loses them: the "Z" forces a conversion, and ".472320" comes back as ".47232". A whole
  // second still gets one decimal, ".0".
  const Case cases[] = {
      {"2021-03-22T13:21:09.224928", "2021-03-22T13:21:09.224928"},  // kept as given
      {"2021-03-22T13:21:09.2", "2021-03-22T13:21:09.2"},
      {"2021-03-22T13:21:09.200", "2021-03-22T13:21:09.200"},
      {"2007-064T10:34:41.4264", "2007-03-05T10:34:41.4264"},
      {"2020-366T00:00:00", "2020-12-31T00:00:00.0"},
      {"2020-10-13T04:52:48.472320Z", "2020-10-13T04:52:48.47232"},
      {"2021-03-22T13:21:09.2249285", "2021-03-22T13:21:09.224929"},  // to the microsecond
      {"2021-12-31T23:59:59.9999996", "2022-01-01T00:00:00.0"},       // and into the next year
  };
  for (const Case& c : cases) EXPECT_EQ(calendar_epoch_text(c.text), c.expected) << c.text;
  EXPECT_EQ(calendar_epoch_text("2021-02-29T00:00:00"), std::nullopt);
}

TEST(EpochText, TurnsTwoLineEpochsExactly) {
  // 0.51421678 of a day is 51421678 * 864 = 44428329792 microseconds, that is 12:20:28.329792; day
  // 175 of a leap year is 152 days to the end of May plus 23, so 23 June.
  EXPECT_EQ(two_line_epoch_text("24", "175.51421678"), "2024-06-23T12:20:28.329792");
  EXPECT_EQ(two_line_epoch_text("99", "001.00000000"), "1999-01-01T00:00:00.0");
  EXPECT_EQ(two_line_epoch_text("20", "366.99999999"), "2020-12-31T23:59:59.999136");
  EXPECT_EQ(two_line_epoch_text("21", "366.5"), std::nullopt);
  EXPECT_EQ(two_line_epoch_text(" 1", "001.5"), std::nullopt);
}

// Every eight-decimal day, read as the two-line reader reads it, rounds back to the very
// microsecond that its text gives: the pairing of a record with its full set rests on it.
TEST(EpochMicroseconds, AgreeBetweenTheDoubleAndTheText) {
  std::mt19937 random(5);
  // The year below is 2023, which has no day 366.
  std::uniform_int_distribution<int> days(1, 365);
  std::uniform_int_distribution<long> fractions(0, 99999999);
  for (int i = 0; i < 100000; ++i) {
    char day[32];
    std::snprintf(day, sizeof day, "%03d.%08ld", days(random), fractions(random));
    const std::optional<std::string> text = two_line_epoch_text("23", day);
    // The next check dereferences the text, so the test must stop here when there is none.
    ASSERT_TRUE(text) << day;
    ASSERT_EQ(epoch_microseconds({2023, std::strtod(day, nullptr)}), iso_epoch_microseconds(*text))
        << day;
  }
  // Day 366.0 of 2023 is already midnight of the next year, which is outside the year and refused;
  // 2024 is a leap year and holds day 366.5.
  EXPECT_EQ(epoch_microseconds({2023, 366.0}), std::nullopt);
  EXPECT_EQ(epoch_microseconds({2024, 366.5}), iso_epoch_microseconds("2024-12-31T12:00:00"));
  // Epochs before 1970 have negative counts, and these must turn back into the right date as well.
  EXPECT_EQ(iso_epoch_text(*epoch_microseconds({1957, 1.0})), "1957-01-01T00:00:00.0");
}

// The provider's calendar form is read at once; a zone letter sends the same text the general
// way. Both agree on every text, dates and times out of range and cut decimals included.
TEST(IsoEpochMicroseconds, PlainCalendarFormReadsAsTheGeneralForm) {
  std::mt19937 random(9);
  // A zero-padded number from 0 to `most`, both included. The callers pass limits just past the
  // valid ones, so month 00 and 13, day 00 and 32, hour 24, minute 60 and second 61 all turn up.
  const auto field = [&](int most, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, static_cast<int>(random() % (most + 1)));
    return std::string(text);
  };
  int read = 0;
  for (int i = 0; i < 50000; ++i) {
    // One year in four is drawn from 0000 to 9999; the rest lie between 1955 and 2058, two years
    // beyond each end of the accepted range.
    std::string text =
        (random() % 4 == 0 ? field(9999, 4) : std::to_string(1955 + random() % 104)) + "-" +
        field(13, 2) + "-" + field(32, 2) + "T" + field(24, 2) + ":" + field(60, 2) + ":" +
        field(61, 2);
    const int decimals = static_cast<int>(random() % 9) - 1;  // none, ".", up to 7 digits
    if (decimals >= 0)
      text += "." + field(9999999, 7).substr(0, static_cast<std::size_t>(decimals));
    const std::optional<std::int64_t> plain = iso_epoch_microseconds(text);
    // Two empty results are equal too, so this also demands that both ways refuse the same texts.
    ASSERT_EQ(plain, iso_epoch_microseconds(text + "Z")) << text;
    if (plain) ++read;
  }
  // Guards against an empty success: if both ways refused nearly everything, the comparisons above
  // would still pass.
  EXPECT_GT(read, 5000);
  // Half a second into the leap second counts as the same instant as half a second into the new
  // year.
  EXPECT_EQ(iso_epoch_microseconds("2016-12-31T23:59:60.5"),
            iso_epoch_microseconds("2017-01-01T00:00:00.5"));
}
