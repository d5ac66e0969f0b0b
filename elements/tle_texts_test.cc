/*
 * Checks the column-to-text helpers on their own, then a whole set built from two lines, comparing
 * every result as text so that a lost zero or a changed digit fails.
 */
#include "elements/tle_texts.h"

#include <gtest/gtest.h>

// The provider's digits, without a detour through a double.
TEST(TleTexts, GiveTheColumnsAsOmmValues) {
  struct Case {
    const char* columns;
    const char* expected;
  };
  // Each text is eight characters wide, so the last is turned down for the "x" among its digits
  // and not for its width.
  const Case exponent_forms[] = {
      {" 94937-4", "0.94937E-4"},
      {"-11606-4", "-0.11606E-4"},
      {" 00000+0", "0.00000E+0"},
      {" 00000 0", "0.00000E+0"},  // a blank exponent sign, as some files write it
      {"+12345-5", "0.12345E-5"},
      {"        ", ""},
      {" 1234x-4", "1234x-4"},  // not the form: only trimmed
  };
  for (const Case& c : exponent_forms)
    EXPECT_EQ(assumed_point_text(c.columns), c.expected) << c.columns;
  const Case decimals[] = {{" .00004741", "0.00004741"},
                           {"-.00000032", "-0.00000032"},
                           {" 15.48752789", "15.48752789"},
                           {"+.5", "0.5"}};
  for (const Case& c : decimals) EXPECT_EQ(with_leading_zero(c.columns), c.expected) << c.columns;
}

TEST(TleTexts, FillAFullSetFromTheLines) {
  // In the second line the mean motion, revolution number and check digit touch:
  // "15.48752789589016" is 15.48752789, 58901 and 6. Only the column positions separate them, so
  // the spacing in these literals must not change.
  const FullSet set = two_line_full_set(
      "ISS (ZARYA)", "1 25544U 98067A   26279.53064673  .00004741  00000-0  94937-4 0  9992",
      "2 25544  51.6312 109.0734 0006869 229.7980 130.2407 15.48752789589016", 25544);
  EXPECT_EQ(set[FullSetField::OBJECT_ID], "1998-067A");
  // 0.53064673 of a day is 45847.877472 s, or 12:44:07.877472; day 279 is 273 days to the end of
  // September plus 6.
  EXPECT_EQ(set[FullSetField::EPOCH], "2026-10-06T12:44:07.877472");
  EXPECT_EQ(set[FullSetField::ECCENTRICITY], "0.0006869");
  EXPECT_EQ(set[FullSetField::ELEMENT_SET_NO], "999");
  EXPECT_EQ(set[FullSetField::REV_AT_EPOCH], "58901");
  EXPECT_EQ(set[FullSetField::CLASSIFICATION_TYPE], "U");
  // A designator of another century, and none at all.
  EXPECT_EQ(
      two_line_full_set("", "1 00005U 58002B   00179.78495062", "2", 5)[FullSetField::OBJECT_ID],
      "1958-002B");
  // Blank designator columns must give an empty text, not a lone dash. The second line is one
  // character long, so its columns come out empty.
  EXPECT_EQ(
      two_line_full_set("", "1 00005U          00179.78495062", "2", 5)[FullSetField::OBJECT_ID],
      "");
}
