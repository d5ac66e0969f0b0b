#pragma once

#include "orbit/sgp4.h"

// A place on the WGS-84 ellipsoid.
struct Geodetic {
  double latitude = 0.0;   // degrees, north positive
  double longitude = 0.0;  // degrees, east positive, -180 to 180
  double altitude = 0.0;   // km above the ellipsoid
};

// Earth-fixed (pseudo earth-fixed: no polar motion) position and velocity, km and km/s.
struct EarthFixed {
  Vector3 position{};
  Vector3 velocity{};  // as seen turning with the earth
};

// TEME to earth-fixed through the sidereal angle (radians) at the same instant.
EarthFixed earth_fixed(const StateVector& teme, double sidereal_angle);

Geodetic geodetic_of(const Vector3& earth_fixed_position);
Vector3 earth_fixed_of(const Geodetic& place);

// What a station sees: azimuth from north through east and elevation in degrees (no
// refraction), range in km and its rate in km/s (positive going away).
struct LookAngles {
  double azimuth = 0.0;
  double elevation = 0.0;
  double range = 0.0;
  double range_rate = 0.0;
};

// A station with its earth-fixed position and local axes worked out once.
class Station {
 public:
  explicit Station(const Geodetic& place);
  const Geodetic& place() const { return place_; }
  const Vector3& position() const { return position_; }  // earth-fixed, km
  const Vector3& up() const { return up_; }              // the unit normal of its horizon
  LookAngles look_at(const EarthFixed& satellite) const;
  // The elevation alone, in degrees, and the range; cheaper, for searches.
  double elevation_of(const Vector3& earth_fixed_position, double& range) const;

 private:
  Geodetic place_;
  Vector3 position_{};
  Vector3 east_{}, north_{}, up_{};
};

// The earth-fixed state of a set at a UTC Julian date, or the model's error.
struct GroundState {
  Sgp4Error error = Sgp4Error::NONE;
  EarthFixed state;
};
GroundState earth_fixed_at(Sgp4& model, const JulianDate& when);
