/*
 * Pins down the formatting and arithmetic rules of the report fields, mostly with tables of inputs
 * and the exact text expected. The cases concentrate on the edges: zero, values as wide as the
 * field or wider, width 0, missing divisors and products beyond 32 bits. Every test calls the
 * functions directly and needs no set-up, so they can run in any order.
 */
#include "statistics/reports/report_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace {

TEST(NumberField, PadsOrKeepsLeadingCharacters) {
  struct Case {
    std::int64_t value;
    int width;
    std::string_view expected;
  };
  // 999 in 3 is the exact fit, and 1234 in 3 the first cut. The sign counts as a character, so
  // -1234 keeps only two digits.
  const Case cases[] = {
      {0, 5, "    0"}, {1234, 3, "123"},       {-5, 3, " -5"}, {-1234, 3, "-12"},
      {999, 3, "999"}, {65536, 8, "   65536"}, {12, 0, ""},    {4294967295, 6, "429496"},
  };
  // EXPECT_EQ lets the loop go on after a failure, and the streamed values tell which case failed.
  for (const Case& c : cases)
    EXPECT_EQ(number_field(c.value, c.width), c.expected) << c.value << " in width " << c.width;
}

TEST(PaddedNumber, PadsButNeverCuts) {
  struct Case {
    std::int64_t value;
    int width;
    std::string_view expected;
  };
  // 123456 in 3 is the difference from number_field, which would give 123.
  const Case cases[] = {
      {5, 2, " 5"}, {0, 2, " 0"}, {123456, 3, "123456"}, {42, 0, "42"}, {100, 3, "100"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(padded_number(c.value, c.width), c.expected) << c.value << " in width " << c.width;
}

TEST(TextField, PadsOrCuts) {
  struct Case {
    std::string_view text;
    int width;
    std::string_view expected;
  };
  // The exact fit is missing a blank at neither end: a five-letter call gains one, a seven-letter
  // call loses its last letter.
  const Case cases[] = {
      {"F6ABC", 6, "F6ABC "},
      {"", 3, "   "},
      {"F6ABCDE", 6, "F6ABCD"},
      {"SYSOP", 8, "SYSOP   "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text_field(c.text, c.width), c.expected) << '"' << c.text << '"';
}

TEST(MinutesText, HoursInThreeMinutesInTwo) {
  struct Case {
    std::int64_t minutes;
    std::string_view expected;
  };
  // 59 and 60 stand on either side of the change from minutes to hours.
  const Case cases[] = {
      {125, "  2 H  5"}, {59, "  0 H 59"},     {60, "  1 H  0"},
      {0, "  0 H  0"},   {60000, "1000 H  0"},  // the hours take the room they need
  };
  for (const Case& c : cases) EXPECT_EQ(minutes_text(c.minutes), c.expected) << c.minutes;
}

TEST(Cells, ZeroIsADotOrLessThanAMinute) {
  EXPECT_EQ(count_cell(0, 3), "  .");
  EXPECT_EQ(count_cell(0, 4), "   .");
  EXPECT_EQ(count_cell(7, 3), "  7");
  EXPECT_EQ(count_cell(1234, 3), "123");
  EXPECT_EQ(count_cell(1234, 4), "1234");
  EXPECT_EQ(count_cell(10000, 4), "1000");
  EXPECT_EQ(user_time_cell(0), "     <1");
  EXPECT_EQ(user_time_cell(3), "      3");
  // The time cell is cut to 7 characters like any number field.
  EXPECT_EQ(user_time_cell(123456789), "1234567");
}

TEST(Arithmetic, DropsRemaindersAndNeverDividesByZero) {
  EXPECT_EQ(percentage(300, 400), 75);
  EXPECT_EQ(100 - percentage(300, 400), 25);
  EXPECT_EQ(percentage(700, 800), 87);
  // The rest to 100 is 13, while 100 of 800 computed directly would give 12; the reports rely on
  // the rest.
  EXPECT_EQ(100 - percentage(700, 800), 13);
  EXPECT_EQ(percentage(1, 3), 33);
  EXPECT_EQ(percentage(5, 0), 0);
  // 100 x part is taken in 64 bits: a 32-bit product would wrap here.
  EXPECT_EQ(percentage(4000000000, 4000000000), 100);
  EXPECT_EQ(mean(125, 4), 31);
  EXPECT_EQ(mean(125, 0), 0);
  EXPECT_EQ(minutes_of(119), 1);
  EXPECT_EQ(minutes_of(7500), 125);
}

TEST(BitRate, BitsPerSecondOrNotComputed) {
  EXPECT_EQ(bit_rate(12000, 60), std::optional<std::int64_t>(1600));
  // 8000 / 3 is 2666 with the remainder dropped.
  EXPECT_EQ(bit_rate(1000, 3), std::optional<std::int64_t>(2666));
  EXPECT_EQ(bit_rate(0, 60), std::nullopt);
  EXPECT_EQ(bit_rate(12000, 0), std::nullopt);
  // bytes x 8 is taken in 64 bits.
  EXPECT_EQ(bit_rate(400000000, 1), std::optional<std::int64_t>(3200000000));
  EXPECT_EQ(rate_field(12000, 60), "    1600");
  EXPECT_EQ(rate_field(12000, 0), "  nc");
  // The rate is 32000000000, and the field of 8 keeps its leading digits.
  EXPECT_EQ(rate_field(4000000000, 1), "32000000");
}

TEST(Dates, YearInFourDigitsAndDayBeforeMonth) {
  EXPECT_EQ(current_year_text(1991), "1991");
  EXPECT_EQ(current_year_text(2027), "2027");
  // A year below 1000 is filled with a zero in front.
  EXPECT_EQ(current_year_text(987), "0987");
  EXPECT_EQ(day_month_text("0305"), "05/03");
  EXPECT_EQ(day_month_text("1231"), "31/12");
}

}  // namespace
