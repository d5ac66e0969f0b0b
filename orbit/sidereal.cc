/*
 * Evaluates a cubic in Julian centuries from 2451545.0 as seconds of time, then turns that into an
 * angle within one turn.
 */
#include "orbit/sidereal.h"

#include <cmath>

#include "orbit/gravity.h"

double greenwich_sidereal_time(double jd_ut1) {
  const double centuries = (jd_ut1 - 2451545.0) / 36525.0;
  double seconds = -6.2e-6 * centuries * centuries * centuries +
                   0.093104 * centuries * centuries +
                   (876600.0 * 3600 + 8640184.812866) * centuries + 67310.54841;
  double angle = std::fmod(seconds * DEGREES / 240.0, TWO_PI);  // 240 s of time to a degree
  // fmod keeps the sign of its dividend, so early dates can give a negative angle.
  if (angle < 0.0) angle += TWO_PI;
  return angle;
}
