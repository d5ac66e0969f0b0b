#pragma once

#include <array>
#include <optional>

#include "orbit/deep_space.h"
#include "orbit/mean_elements.h"

using Vector3 = std::array<double, 3>;

// Position and velocity in the true-equator, mean-equinox frame of the date (TEME).
struct StateVector {
  Vector3 position{};  // km
  Vector3 velocity{};  // km/s
};

// Why the model gives no position; the values are the model's own error codes.
enum class Sgp4Error {
  NONE = 0,
  ECCENTRICITY = 1,            // the mean eccentricity left 0..1
  MEAN_MOTION = 2,             // the mean motion fell to 0 or below
  PERTURBED_ECCENTRICITY = 3,  // the eccentricity with lunar-solar periodics left 0..1
  SEMI_LATUS_RECTUM = 4,       // below zero
  DECAYED = 6,                 // the satellite is below the earth's surface
};

struct Propagation {
  Sgp4Error error = Sgp4Error::NONE;
  StateVector state;  // when error is none
};

// The SGP4 model for orbits under 225 minutes and SDP4 (lunar-solar terms, resonance) above,
// with WGS-72 constants, in the improved operation mode.
class Sgp4 {
 public:
  explicit Sgp4(const MeanElements& elements);

  // The state `minutes` after the epoch (negative before it). Not const: a deep-space set
  // keeps where its resonance integration stands, which gives nothing different, only faster.
  Propagation at(double minutes);

  // The model's error at the epoch itself, where a set can already be unusable.
  Sgp4Error error_at_epoch() const { return error_at_epoch_; }
  const MeanElements& elements() const { return elements_; }
  bool is_deep_space() const { return deep_.has_value(); }

 private:
  MeanElements elements_;
  // Radians, radians per minute, earth radii.
  double ecco_, inclo_, nodeo_, argpo_, mo_, no_, bstar_;
  double gsto_ = 0.0;
  double near_earth_axis_ = 0.0;  // earth radii, from the un-Kozai'd mean motion
  bool simple_ = false;  // perigee under 220 km, or deep space: fewer drag terms
  double aycof_ = 0, con41_ = 0, cc1_ = 0, cc4_ = 0, cc5_ = 0, d2_ = 0, d3_ = 0, d4_ = 0;
  double delmo_ = 0, eta_ = 0, argpdot_ = 0, omgcof_ = 0, sinmao_ = 0, t2cof_ = 0, t3cof_ = 0;
  double t4cof_ = 0, t5cof_ = 0, x1mth2_ = 0, x7thm1_ = 0, mdot_ = 0, nodedot_ = 0;
  double xlcof_ = 0, xmcof_ = 0, nodecf_ = 0;
  std::optional<DeepSpace> deep_;
  ResonanceState resonance_;
  Sgp4Error error_at_epoch_ = Sgp4Error::NONE;
};

// Minutes from the set's epoch to the Julian date given in two parts.
double minutes_since_epoch(const MeanElements& elements, double jd, double jd_fraction);
