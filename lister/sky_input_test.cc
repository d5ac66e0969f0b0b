/*
 * Checks the readers of typed input, parse_place for a station and parse_utc_time for a moment,
 * and the functions that turn a time into text or a Julian date. Both readers get a table of good
 * texts with their values, then bad ones that must give nothing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lister/station_place.h"
#include "lister/utc_time.h"

namespace {

TEST(StationPlace, LocatorsGiveTheCentreOfTheirSquareAndCoordinatesTheirValues) {
  struct Case {
    const char* text;
    double latitude, longitude, altitude_km;
  };
  // JN18 by hand: J is 9, so 9 x 20 - 180 = 0 degrees east, plus 1 x 2 and half a square of 2
  // degrees makes 3.0; N is 13, so 13 x 10 - 90 = 40, plus 8 and a half makes 48.5. A third number
  // is metres: 35 becomes 0.035 km.
  const Case cases[] = {
      {"JN18", 48.5, 3.0, 0.0},
      {"JN18du", 48.854167, 2.291667, 0.0},
      {"jn18DU", 48.854167, 2.291667, 0.0},
      {"JN18du45", 48.856250, 2.287500, 0.0},
      {"AA00", -89.5, -179.0, 0.0},
      {"RR99xx99", 89.997917, 179.995833, 0.0},
      {"-33.9,151.2", -33.9, 151.2, 0.0},
      {"48.8,+2.3,35", 48.8, 2.3, 0.035},
      {"-90,-180,-12.5", -90.0, -180.0, -0.0125},
  };
  for (const Case& c : cases) {
    const std::optional<Geodetic> place = parse_place(c.text);
    ASSERT_TRUE(place) << c.text;
    EXPECT_NEAR(place->latitude, c.latitude, 1e-6) << c.text;
    EXPECT_NEAR(place->longitude, c.longitude, 1e-6) << c.text;
    EXPECT_NEAR(place->altitude, c.altitude_km, 1e-9) << c.text;
  }
  // JS18 fails because field letters end at R, JN18dz because sub-square letters end at X.
  for (const char* bad : {"", "JN1", "JN18d", "JS18", "JN18dz", "JN18du4x", "JN18du45aa", "91,0",
                          "0,181", "1,2,3,4", "a,b", ",", "48.8,", "1e1,0", "nan,0", "inf,0",
                          " 48,2", "48,2,200000"})
    EXPECT_FALSE(parse_place(bad)) << bad;
}

TEST(UtcTime, ReadsIsoTimesInUtcOnly) {
  constexpr double T = 1797789600.0;  // 2026-12-20 18:00:00 UTC
  struct Case {
    const char* text;
    double seconds;
  };
  const Case cases[] = {{"2026-12-20T18:00Z", T},         {"2026-12-20T18:00", T},
                        {"2026-12-20T18:00:30Z", T + 30}, {"2026-12-20T18:00:30.25Z", T + 30.25},
                        {"2024-02-29T00:00Z", 1709164800}, {"1957-01-01T00:00Z", -410227200}};
  for (const Case& c : cases) {
    const std::optional<UnixTime> time = parse_utc_time(c.text);
    ASSERT_TRUE(time) << c.text;
    EXPECT_DOUBLE_EQ(*time, c.seconds) << c.text;
  }
  // An offset such as +01:00 is refused, not converted.
  for (const char* bad :
       {"2026-12-20", "2026-12-20 18:00Z", "2026-13-01T00:00Z", "2026-02-29T00:00Z",
        "2026-12-20T24:00Z", "2026-12-20T18:60Z", 
        "2026-12-20T18:00+01:00", "2060-01-01T00:00Z", "2026-12-20T18:00:0Z", "2026-1-20T18:00Z"})
    EXPECT_FALSE(parse_utc_time(bad)) << bad;
}

TEST(UtcTime, WritesToTheMillisecondRoundingAcrossTheMinute) {
  EXPECT_EQ(utc_iso_millis(1797789600.1235), "2026-12-20T18:00:00.124Z");
  EXPECT_EQ(utc_iso_millis(1797789659.9996), "2026-12-20T18:01:00.000Z");
  EXPECT_EQ(utc_text(1797789659.9996), "2026-12-20 18:00:59");
  // Times before 1970 are cut downwards: -1.5 becomes second 58, where cutting towards zero would
  // show 59.
  EXPECT_EQ(utc_text(-1.5), "1969-12-31 23:59:58");
  const JulianDate jd = julian_date_of(1797789600.0);
  EXPECT_EQ(jd.day, 2461394.5);
  EXPECT_DOUBLE_EQ(jd.fraction, 0.75);
}

}  // namespace
