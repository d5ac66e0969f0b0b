/*
 * Turns a satellite's state from the propagator's inertial frame into one fixed to the earth, and
 * relates that frame to places on the WGS-84 ellipsoid. earth_fixed_at runs the model and rotates
 * its result by the sidereal angle; the position can then go to geodetic_of for the point below,
 * or the whole state to a Station for look angles. Distances are in kilometres, and angles in
 * Geodetic and LookAngles are in degrees.
 */
#include "orbit/ground.h"

#include <cmath>

#include "orbit/gravity.h"
#include "orbit/sidereal.h"

namespace {

// WGS-84, for places on the ground.
constexpr double EQUATORIAL_RADIUS = 6378.137;  // km
constexpr double FLATTENING = 1.0 / 298.257223563;
constexpr double E2 = FLATTENING * (2.0 - FLATTENING);  // first eccentricity squared
constexpr double EARTH_ROTATION = 7.292115e-5;          // radians per second

double dot(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

// Rotates about the earth's axis by angle, in radians, so the z components pass through unchanged.
EarthFixed earth_fixed(const StateVector& teme, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  EarthFixed out;
  const Vector3& r = teme.position;
  const Vector3& v = teme.velocity;
  out.position = {c * r[0] + s * r[1], -s * r[0] + c * r[1], r[2]};
  // The frame turns: take off the earth's rotation times the position.
  out.velocity = {c * v[0] + s * v[1] + EARTH_ROTATION * out.position[1],
                  -s * v[0] + c * v[1] - EARTH_ROTATION * out.position[0], v[2]};
  return out;
}

Geodetic geodetic_of(const Vector3& r) {
  const double p = std::hypot(r[0], r[1]);
  Geodetic place;
  place.longitude = std::atan2(r[1], r[0]) / DEGREES;
  // Fixed-point iteration on the latitude; converges to well below a millimetre in a few turns.
  double latitude = std::atan2(r[2], p * (1.0 - E2));
  double n = EQUATORIAL_RADIUS;
  for (int i = 0; i < 10; ++i) {
    const double s = std::sin(latitude);
    n = EQUATORIAL_RADIUS / std::sqrt(1.0 - E2 * s * s);
    const double next = std::atan2(r[2] + n * E2 * s, p);
    const bool settled = std::fabs(next - latitude) < 1e-14;
    latitude = next;
    if (settled) break;
  }
  const double s = std::sin(latitude);
  const double c = std::cos(latitude);
  // Taken again because the loop's last n belongs to the latitude before the final update.
  n = EQUATORIAL_RADIUS / std::sqrt(1.0 - E2 * s * s);
  // Away from the poles through the horizontal distance, near them through the vertical one.
  place.altitude = std::fabs(c) > 1e-3 ? p / c - n : r[2] / s - n * (1.0 - E2);
  place.latitude = latitude / DEGREES;
  return place;
}

// The closed-form inverse of geodetic_of. The factor 1 - E2 shortens the vertical part for the
// flattening.
Vector3 earth_fixed_of(const Geodetic& place) {
  const double lat = place.latitude * DEGREES;
  const double lon = place.longitude * DEGREES;
  const double s = std::sin(lat);
  const double n = EQUATORIAL_RADIUS / std::sqrt(1.0 - E2 * s * s);
  const double h = place.altitude;
  return {(n + h) * std::cos(lat) * std::cos(lon), (n + h) * std::cos(lat) * std::sin(lon),
          (n * (1.0 - E2) + h) * s};
}

Station::Station(const Geodetic& place) : place_(place), position_(earth_fixed_of(place)) {
  const double lat = place.latitude * DEGREES;
  const double lon = place.longitude * DEGREES;
  // The three axes are unit vectors at right angles; up_ is normal to the ellipsoid and does not
  // in general point away from the earth's centre.
  east_ = {-std::sin(lon), std::cos(lon), 0.0};
  north_ = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
  up_ = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

// Gives the same angle as look_at but needs only the up component. r must differ from the
// station's position, as the distance is a divisor.
double Station::elevation_of(const Vector3& r) const {
  const Vector3 d{r[0] - position_[0], r[1] - position_[1], r[2] - position_[2]};
  return std::asin(dot(d, up_) / std::sqrt(dot(d, d))) / DEGREES;
}

LookAngles Station::look_at(const EarthFixed& satellite) const {
  const Vector3& r = satellite.position;
  const Vector3 d{r[0] - position_[0], r[1] - position_[1], r[2] - position_[2]};
  LookAngles look;
  look.range = std::sqrt(dot(d, d));
  const double e = dot(d, east_);
  const double n = dot(d, north_);
  const double u = dot(d, up_);
  look.elevation = std::atan2(u, std::hypot(e, n)) / DEGREES;
  look.azimuth = std::atan2(e, n) / DEGREES;
  // atan2(e, n) counts clockwise from north, from -180 to 180; due west comes out as -90 and
  // becomes 270.
  if (look.azimuth < 0.0) look.azimuth += 360.0;
  // The station is at rest in this frame, so the satellite's velocity is the relative one.
  // Positive means moving away.
  look.range_rate = dot(d, satellite.velocity) / look.range;
  return look;
}

GroundState earth_fixed_at(Sgp4& model, const JulianDate& when) {
  const Propagation p = model.at(minutes_since_epoch(model.elements(), when.day, when.fraction));
  GroundState out;
  out.error = p.error;
  // After an error the state keeps its initial value, so callers must look at error first.
  if (p.error == Sgp4Error::NONE)
    out.state = earth_fixed(p.state, greenwich_sidereal_time(when.day + when.fraction));
  return out;
}
