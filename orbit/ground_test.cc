#include "orbit/ground.h"

#include <gtest/gtest.h>

#include <cmath>

#include "orbit/gravity.h"
#include "orbit/sidereal.h"

namespace {

TEST(Geodetic, PlacesComeBackFromTheirEarthFixedPosition) {
  const Geodetic places[] = {{48.875, 2.2917, 0.035}, {-33.9, 151.2, 0.0},  {89.9999, 10.0, 2.0},
                             {-90.0, 0.0, 0.0},       {0.0, -179.99, 400.0}, {65.0, -147.5, 36000.0}};
  for (const Geodetic& place : places) {
    const Geodetic back = geodetic_of(earth_fixed_of(place));
    EXPECT_NEAR(back.latitude, place.latitude, 1e-9) << place.latitude;
    if (std::fabs(place.latitude) < 89.9) {
      EXPECT_NEAR(back.longitude, place.longitude, 1e-9);
    }
    EXPECT_NEAR(back.altitude, place.altitude, 1e-6) << place.latitude;
  }
}

TEST(LookAngles, OverheadNorthAndEastAreWhereTheyShouldBe) {
  const Station station(Geodetic{45.0, 5.0, 0.0});
  // Straight up, then a point further north and one further east, both at 500 km.
  const Vector3 up = earth_fixed_of(Geodetic{45.0, 5.0, 500.0});
  const LookAngles zenith = station.look_at(EarthFixed{up, {}});
  EXPECT_NEAR(zenith.elevation, 90.0, 1e-9);
  EXPECT_NEAR(zenith.range, 500.0, 1e-6);
  EXPECT_NEAR(station.look_at(EarthFixed{earth_fixed_of({47.0, 5.0, 500.0}), {}}).azimuth, 0.0,
              1e-9);
  const LookAngles east = station.look_at(EarthFixed{earth_fixed_of({45.0, 8.0, 500.0}), {}});
  EXPECT_NEAR(east.azimuth, 90.0, 1.5);  // east on a sphere is not quite along the parallel
  EXPECT_NEAR(station.elevation_of(up), 90.0, 1e-6);
  // Going straight up at 1 km/s is a range rate of +1 km/s.
  const Vector3 ground = earth_fixed_of(Geodetic{45.0, 5.0, 0.0});
  const Vector3 away{(up[0] - ground[0]) / 500.0, (up[1] - ground[1]) / 500.0,
                     (up[2] - ground[2]) / 500.0};
  EXPECT_NEAR(station.look_at(EarthFixed{up, away}).range_rate, 1.0, 1e-9);
}

TEST(SiderealTime, KnownValueAtJ2000) {
  // 2000-01-01 12:00 UT1: 280.46061837 degrees.
  EXPECT_NEAR(greenwich_sidereal_time(2451545.0) / DEGREES, 280.46061837, 1e-6);
}

}  // namespace
