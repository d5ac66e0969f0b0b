#pragma once

#include <cmath>
#include <numbers>

// The earth of the model: the WGS-72 constants its reference uses.
namespace wgs72 {
inline constexpr double MU = 398600.8;            // km^3 / s^2
inline constexpr double EARTH_RADIUS = 6378.135;  // km
inline const double XKE = 60.0 / std::sqrt(EARTH_RADIUS * EARTH_RADIUS * EARTH_RADIUS / MU);
inline const double MINUTES_PER_TIME_UNIT = 1.0 / XKE;
inline constexpr double J2 = 0.001082616;
inline constexpr double J3 = -0.00000253881;
inline constexpr double J4 = -0.00000165597;
inline constexpr double J3_OVER_J2 = J3 / J2;
}  // namespace wgs72

inline constexpr double TWO_PI = 2.0 * std::numbers::pi;
inline constexpr double DEGREES = std::numbers::pi / 180.0;  // radians in a degree
