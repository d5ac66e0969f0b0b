/*
 * Checks the conversions between years, months and days of the year against known dates and
 * against one another over whole ranges, then the cutting and writing of fixed text columns.
 */
#include <gtest/gtest.h>

#include "elements/calendar.h"
#include "elements/tle_columns.h"

TEST(Calendar, CountsDaysOverCenturiesAndLeapYears) {
  EXPECT_EQ(days_to_year(1970), 0);
  EXPECT_EQ(days_to_year(2000), 10957);
  EXPECT_EQ(days_to_year(1957), -4748);  // 13 years, 3 of them leap
  // Starting below year 0 covers the years where days_to_year must round its era down, not toward
  // zero.
  for (int year = -800; year < 3000; ++year)
    ASSERT_EQ(days_to_year(year + 1) - days_to_year(year), days_in_year(year)) << year;
  EXPECT_EQ(days_in_year(1900), 365);
  EXPECT_EQ(days_in_year(2000), 366);
  EXPECT_EQ(month_day(2024, 60).month, 2);
  EXPECT_EQ(month_day(2024, 60).day, 29);
  EXPECT_EQ(month_day(2023, 60).month, 3);
  EXPECT_EQ(month_day(2023, 365).day, 31);
  for (const int year : {1900, 2000, 2023, 2024}) {
    for (int month = 1; month <= 12; ++month) {
      // For March 2024 this is day 61: month_day first guesses 60 / 31 + 1 = 2, finds 61 past the
      // 60 days before March, and moves on to month 3.
      const MonthDay first = month_day(year, days_before_month(year, month) + 1);
      EXPECT_EQ(first.month, month) << year;
      EXPECT_EQ(first.day, 1) << year << "-" << month;
    }
  }
  // Every day of the year, and days on either side of it (January and December take them).
  for (const int year : {1900, 2000, 2023, 2024}) {
    for (int day = -40; day <= 420; ++day) {
      const MonthDay date = month_day(year, day);
      const int month = day <= 0 ? 1 : day > days_in_year(year) ? 12 : date.month;
      ASSERT_EQ(date.month, month) << year << " day " << day;
      // The sum holds outside the year too: day 420 of 2023 gives December and 420 - 334 = 86, day
      // -40 gives January and -40.
      ASSERT_EQ(days_before_month(year, date.month) + date.day, day) << year << " day " << day;
      if (day >= 1 && day <= days_in_year(year)) {
        ASSERT_TRUE(date.day >= 1 && date.day <= days_in_month(year, date.month)) << day;
      }
    }
  }
  EXPECT_EQ(full_epoch_year(57), 1957);
  EXPECT_EQ(full_epoch_year(56), 2056);
  EXPECT_EQ(full_epoch_year(100), 100);
}

TEST(TleColumns, CutAndWriteTheFormatsColumns) {
  const std::string_view line =
      "1 25544U 98067A   26279.53064673  .00004741  00000+0  90415-4 0  9990";
  EXPECT_EQ(columns(line, TLE_CATALOG_NUMBER), "25544");
  EXPECT_EQ(columns(line, TLE_DESIGNATOR), "98067A  ");
  EXPECT_EQ(columns(line, TLE_BSTAR), " 90415-4");
  EXPECT_EQ(columns(line, TLE_CHECK_DIGIT), "0");
  EXPECT_EQ(columns("1 255", TLE_CATALOG_NUMBER), "255");  // never past the line
  EXPECT_EQ(columns("1", TLE_CATALOG_NUMBER), "");
  std::string built;
  EXPECT_TRUE(put_columns(built, TLE_CATALOG_NUMBER, "25544"));
  EXPECT_EQ(built, "  25544");
  // Four characters do not fill the five-column field, so the write is refused and the text must
  // stay unchanged.
  EXPECT_FALSE(put_columns(built, TLE_CATALOG_NUMBER, "2554"));
  EXPECT_EQ(built, "  25544");
}
