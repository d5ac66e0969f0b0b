#pragma once

// The terms of an orbit of 225 minutes or more: the sun's and the moon's pull (secular rates
// and long periodics) and, for 12-hour and one-day orbits, the resonance with the earth's
// gravity field, integrated in steps of half a day.

// What the deep-space terms take from the near-earth setup of the same set (radians, minutes).
struct DeepSpaceInputs {
  double epoch = 0.0;        // days from 1950-01-00 0 h
  double gsto = 0.0;         // sidereal angle at the epoch
  double eccentricity = 0.0;
  double inclination = 0.0;
  double ra_of_node = 0.0;
  double arg_of_perigee = 0.0;
  double mean_anomaly = 0.0;
  double mean_motion = 0.0;  // un-Kozai'd, radians per minute
  double mdot = 0.0;         // secular rates of the mean anomaly, perigee and node
  double argpdot = 0.0;
  double nodedot = 0.0;
};

enum class Resonance { NONE, SYNCHRONOUS, HALF_DAY };

struct DeepSpace {
  // Lunar-solar periodic coefficients; the sun's start with s, the moon's with x or e.
  double e3 = 0, ee2 = 0, se2 = 0, se3 = 0, sgh2 = 0, sgh3 = 0, sgh4 = 0, sh2 = 0, sh3 = 0;
  double si2 = 0, si3 = 0, sl2 = 0, sl3 = 0, sl4 = 0, xgh2 = 0, xgh3 = 0, xgh4 = 0, xh2 = 0;
  double xh3 = 0, xi2 = 0, xi3 = 0, xl2 = 0, xl3 = 0, xl4 = 0, zmol = 0, zmos = 0;
  // Lunar-solar secular rates of e, i, M, node and perigee.
  double dedt = 0, didt = 0, dmdt = 0, dnodt = 0, domdt = 0;
  Resonance resonance = Resonance::NONE;
  double d2201 = 0, d2211 = 0, d3210 = 0, d3222 = 0, d4410 = 0, d4422 = 0, d5220 = 0;
  double d5232 = 0, d5421 = 0, d5433 = 0, del1 = 0, del2 = 0, del3 = 0;
  double xfact = 0, xlamo = 0;
  DeepSpaceInputs orbit;
};

DeepSpace deep_space_setup(const DeepSpaceInputs& orbit);

// Where the resonance integration stands; kept between calls so that a run of times going
// one way integrates only the steps in between. Any state gives the same results.
struct ResonanceState {
  double atime = 0.0;  // minutes from the epoch
  double xli = 0.0;
  double xni = 0.0;
};

// The mean elements at `t` minutes, changed in place: secular lunar-solar rates and the
// resonance.
struct MeanState {
  double eccentricity, inclination, ra_of_node, arg_of_perigee, mean_anomaly, mean_motion;
};
void deep_space_secular(const DeepSpace& deep, ResonanceState& state, double t, MeanState& mean);

// The lunar-solar long periodics at `t`, added in place to e, i, node, perigee, M.
void deep_space_periodics(const DeepSpace& deep, double t, MeanState& mean);
