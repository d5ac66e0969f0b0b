/*
 * Corrects the mean elements of a slow orbit for the sun, the moon and the unevenness of the
 * earth's gravity field. deep_space_setup comes first: it places both bodies at the epoch, puts
 * each through the same algebra, and leaves periodic coefficients, secular rates and, for two
 * bands of period, resonance terms in a DeepSpace. deep_space_secular then carries the elements to
 * a time by those rates and steps the resonance towards it, reading and updating the caller's
 * ResonanceState. deep_space_periodics adds the swings at a time from the coefficients alone.
 * Angles are in radians, times in minutes from the epoch.
 */
#include "orbit/deep_space.h"

#include <cmath>
#include <numbers>

#include "orbit/gravity.h"

namespace {

constexpr double PI = std::numbers::pi;
constexpr double ZES = 0.01675;  // the sun's and the moon's eccentricities
constexpr double ZEL = 0.05490;
// A full turn at these rates takes 2 pi / 1.19459e-5 = 525970 minutes, about 365.26 days, for the
// sun and about 27.55 days for the moon. The setup scales its secular rates by them, and the
// periodics carry each body's mean anomaly forward with them.
constexpr double ZNS = 1.19459e-5;  // their mean motions, radians per minute
constexpr double ZNL = 1.5835218e-4;
// One turn takes 2 pi / 0.00437527 = 1436.07 minutes, a sidereal day and not a solar one.
constexpr double RPTIM = 4.37526908801129966e-3;  // the earth's rotation, radians per minute
constexpr double TWO_THIRDS = 2.0 / 3.0;

// An angle by its sine and cosine, added and taken away without more of either.
struct Turn {
  double sin, cos;
  static Turn of(double angle) { return {std::sin(angle), std::cos(angle)}; }
  Turn operator+(const Turn& o) const {
    return {sin * o.cos + cos * o.sin, cos * o.cos - sin * o.sin};
  }
  // Same products as the sum with the signs of o's sine turned over. There is no unary minus, so
  // an angle such as -omi + li has to be written li - omi.
  Turn operator-(const Turn& o) const {
    return {sin * o.cos - cos * o.sin, cos * o.cos + sin * o.sin};
  }
};

// One body's coefficients, the same algebra for the sun and the moon.
struct BodyTerms {
  double s1, s2, s3, s4, s5, s6, s7;
  double z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33;
};

// The z arguments are sines and cosines of the body's own orbit: argument of perigee (g),
// inclination (i) and the satellite's node measured from the body's node (h). cc is the body's
// strength. nm must not be zero and em must be below 1, since both end up in divisors.
BodyTerms body_terms(double zcosg, double zsing, double zcosi, double zsini, double zcosh,
                     double zsinh, double cc, double nm, double em, double sinim, double cosim,
                     double sinomm, double cosomm) {
  const double emsq = em * em;
  const double betasq = 1.0 - emsq;
  const double rtemsq = std::sqrt(betasq);
  // a1 to a10 turn the body's orbit into the satellite's node and inclination; the x values then
  // turn the result by the argument of perigee. Only products of the given sines and cosines are
  // used, so no angle has to be recovered.
  const double a1 = zcosg * zcosh + zsing * zcosi * zsinh;
  const double a3 = -zsing * zcosh + zcosg * zcosi * zsinh;
  const double a7 = -zcosg * zsinh + zsing * zcosi * zcosh;
  const double a8 = zsing * zsini;
  const double a9 = zsing * zsinh + zcosg * zcosi * zcosh;
  const double a10 = zcosg * zsini;
  const double a2 = cosim * a7 + sinim * a8;
  const double a4 = cosim * a9 + sinim * a10;
  const double a5 = -sinim * a7 + cosim * a8;
  const double a6 = -sinim * a9 + cosim * a10;
  const double x1 = a1 * cosomm + a2 * sinomm;
  const double x2 = a3 * cosomm + a4 * sinomm;
  const double x3 = -a1 * sinomm + a2 * cosomm;
  const double x4 = -a3 * sinomm + a4 * cosomm;
  const double x5 = a5 * sinomm;
  const double x6 = a6 * sinomm;
  const double x7 = a5 * cosomm;
  const double x8 = a6 * cosomm;
  BodyTerms b{};
  // z31 to z33 come first because z1 to z3 are built on them, here and again further down.
  b.z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
  b.z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
  b.z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
  b.z1 = 3.0 * (a1 * a1 + a2 * a2) + b.z31 * emsq;
  b.z2 = 6.0 * (a1 * a3 + a2 * a4) + b.z32 * emsq;
  b.z3 = 3.0 * (a3 * a3 + a4 * a4) + b.z33 * emsq;
  b.z11 = -6.0 * a1 * a5 + emsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
  b.z12 = -6.0 * (a1 * a6 + a3 * a5) +
          emsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
  b.z13 = -6.0 * a3 * a6 + emsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
  b.z21 = 6.0 * a2 * a5 + emsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
  b.z22 = 6.0 * (a4 * a5 + a2 * a6) +
          emsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
  b.z23 = 6.0 * a4 * a6 + emsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
  // Second stage of z1 to z3: the first values are doubled and a betasq share of z31 to z33 is
  // added. The lines overwrite their own input, so each may run only once, and nothing in between
  // may take z1 to z3 as final.
  b.z1 = b.z1 + b.z1 + betasq * b.z31;
  b.z2 = b.z2 + b.z2 + betasq * b.z32;
  b.z3 = b.z3 + b.z3 + betasq * b.z33;
  // s3 is the base of this group: s2 and s4 scale it by the root of 1 - e^2, and s1 needs s4. For
  // a circular orbit s1 is zero, so the eccentricity terms built on it vanish.
  b.s3 = cc / nm;
  b.s2 = -0.5 * b.s3 / rtemsq;
  b.s4 = b.s3 * rtemsq;
  b.s1 = -15.0 * em * b.s4;
  b.s5 = x1 * x3 + x2 * x4;
  b.s6 = x2 * x3 + x1 * x4;
  b.s7 = x2 * x4 - x1 * x3;
  return b;
}

// Fills the ten d coefficients, xlamo and xfact. It reads d.orbit, d.dmdt and d.dnodt, so those
// must be set before the call.
void set_half_day_resonance(DeepSpace& d, double nm, double em, double sinim, double cosim,
                            double theta) {
  const DeepSpaceInputs& o = d.orbit;
  // By Kepler's third law this is one over the semi-major axis in earth radii: a 718 minute orbit
  // has nm near 0.00875, which gives about 0.24, or 4.2 radii.
  const double aonv = std::pow(nm / wgs72::XKE, TWO_THIRDS);
  const double cosisq = cosim * cosim;
  const double emsq = em * em;
  const double eoc = em * emsq;
  const double g201 = -0.306 - (em - 0.64) * 0.440;
  double g211, g310, g322, g410, g422, g520, g521, g532, g533;
  // The g values are polynomial fits in the eccentricity, each good only in its own range, and the
  // ranges do not break at the same places. At e = 0.7, g211 to g422 take the upper fit, g520 the
  // quadratic one for 0.65 to 0.715, and g533, g521 and g532 the upper fit, because 0.7 < 0.7 is
  // false.
  if (em <= 0.65) {
    g211 = 3.616 - 13.2470 * em + 16.2900 * emsq;
    g310 = -19.302 + 117.3900 * em - 228.4190 * emsq + 156.5910 * eoc;
    g322 = -18.9068 + 109.7927 * em - 214.6334 * emsq + 146.5816 * eoc;
    g410 = -41.122 + 242.6940 * em - 471.0940 * emsq + 313.9530 * eoc;
    g422 = -146.407 + 841.8800 * em - 1629.014 * emsq + 1083.4350 * eoc;
    g520 = -532.114 + 3017.977 * em - 5740.032 * emsq + 3708.2760 * eoc;
  } else {
    g211 = -72.099 + 331.819 * em - 508.738 * emsq + 266.724 * eoc;
    g310 = -346.844 + 1582.851 * em - 2415.925 * emsq + 1246.113 * eoc;
    g322 = -342.585 + 1554.908 * em - 2366.899 * emsq + 1215.972 * eoc;
    g410 = -1052.797 + 4758.686 * em - 7193.992 * emsq + 3651.957 * eoc;
    g422 = -3581.690 + 16178.110 * em - 24462.770 * emsq + 12422.520 * eoc;
    if (em > 0.715)
      g520 = -5149.66 + 29936.92 * em - 54087.36 * emsq + 31324.56 * eoc;
    else
      g520 = 1464.74 - 4664.75 * em + 3763.64 * emsq;
  }
  if (em < 0.7) {
    g533 = -919.22770 + 4988.6100 * em - 9064.7700 * emsq + 5542.21 * eoc;
    g521 = -822.71072 + 4568.6173 * em - 8491.4146 * emsq + 5337.524 * eoc;
    g532 = -853.66600 + 4690.2500 * em - 8624.7700 * emsq + 5341.4 * eoc;
  } else {
    g533 = -37995.780 + 161616.52 * em - 229838.20 * emsq + 109377.94 * eoc;
    g521 = -51752.104 + 218913.95 * em - 309468.16 * emsq + 146349.42 * eoc;
    g532 = -40023.880 + 170470.89 * em - 242699.48 * emsq + 115605.82 * eoc;
  }
  const double sini2 = sinim * sinim;
  const double f220 = 0.75 * (1.0 + 2.0 * cosim + cosisq);
  const double f221 = 1.5 * sini2;
  const double f321 = 1.875 * sinim * (1.0 - 2.0 * cosim - 3.0 * cosisq);
  const double f322 = -1.875 * sinim * (1.0 + 2.0 * cosim - 3.0 * cosisq);
  const double f441 = 35.0 * sini2 * f220;
  const double f442 = 39.3750 * sini2 * sini2;
  const double f522 = 9.84375 * sinim *
                      (sini2 * (1.0 - 2.0 * cosim - 5.0 * cosisq) +
                       0.33333333 * (-2.0 + 4.0 * cosim + 6.0 * cosisq));
  const double f523 = sinim * (4.92187512 * sini2 * (-2.0 - 4.0 * cosim + 10.0 * cosisq) +
                               6.56250012 * (1.0 + 2.0 * cosim - 3.0 * cosisq));
  const double f542 = 29.53125 * sinim *
                      (2.0 - 8.0 * cosim + cosisq * (-12.0 + 8.0 * cosim + 10.0 * cosisq));
  const double f543 = 29.53125 * sinim *
                      (-2.0 - 8.0 * cosim + cosisq * (12.0 + 8.0 * cosim - 10.0 * cosisq));
  constexpr double ROOT22 = 1.7891679e-6, ROOT32 = 3.7393792e-7, ROOT44 = 7.3636953e-9;
  constexpr double ROOT52 = 1.1428639e-7, ROOT54 = 2.1765803e-9;
  const double xno2 = nm * nm;
  const double ainv2 = aonv * aonv;
  // temp1 gains one factor of aonv before each new group, so the first digit of a d name is the
  // power of aonv in it: 2 for d2201, 5 for d5433. The groups must stay in this order. Those with
  // ROOT44 and ROOT54 carry an extra factor of 2.
  double temp1 = 3.0 * xno2 * ainv2;
  double temp = temp1 * ROOT22;
  d.d2201 = temp * f220 * g201;
  d.d2211 = temp * f221 * g211;
  temp1 = temp1 * aonv;
  temp = temp1 * ROOT32;
  d.d3210 = temp * f321 * g310;
  d.d3222 = temp * f322 * g322;
  temp1 = temp1 * aonv;
  temp = 2.0 * temp1 * ROOT44;
  d.d4410 = temp * f441 * g410;
  d.d4422 = temp * f442 * g422;
  temp1 = temp1 * aonv;
  temp = temp1 * ROOT52;
  d.d5220 = temp * f522 * g520;
  d.d5232 = temp * f523 * g532;
  temp = 2.0 * temp1 * ROOT54;
  d.d5421 = temp * f542 * g521;
  d.d5433 = temp * f543 * g533;
  // The resonant angle at the epoch, M + 2 node - 2 theta. It drifts slowly because a 12-hour
  // orbit makes two turns while the earth makes one: 0.00875 - 2 * 0.004375 is nearly zero.
  d.xlamo = std::fmod(o.mean_anomaly + o.ra_of_node + o.ra_of_node - theta - theta, TWO_PI);
  // The rate of that angle with nm taken out. The integrator adds the current mean motion back at
  // each step, so a change in mean motion feeds into the angle.
  d.xfact = o.mdot + d.dmdt + 2.0 * (o.nodedot + d.dnodt - RPTIM) - nm;
}

// The one-day counterpart of set_half_day_resonance, with three terms in place of ten. It also
// needs d.domdt to be set, as perigee is part of its angle.
void set_synchronous_resonance(DeepSpace& d, double nm, double em, double sinim, double cosim,
                               double theta) {
  const DeepSpaceInputs& o = d.orbit;
  constexpr double Q22 = 1.7891679e-6, Q31 = 2.1460748e-6, Q33 = 2.2123015e-7;
  const double aonv = std::pow(nm / wgs72::XKE, TWO_THIRDS);
  const double emsq = em * em;
  const double g200 = 1.0 + emsq * (-2.5 + 0.8125 * emsq);
  const double g310 = 1.0 + 2.0 * emsq;
  const double g300 = 1.0 + emsq * (-6.0 + 6.60937 * emsq);
  // For an equatorial orbit cosim is 1 and sinim 0, which gives f220 = 3, f311 = -1.5 and f330 =
  // 1.875 * 8 = 15.
  const double f220 = 0.75 * (1.0 + cosim) * (1.0 + cosim);
  const double f311 = 0.9375 * sinim * sinim * (1.0 + 3.0 * cosim) - 0.75 * (1.0 + cosim);
  double f330 = 1.0 + cosim;
  f330 = 1.875 * f330 * f330 * f330;
  // This local is the factor common to all three terms, not the coefficient stored in d.del1,
  // which multiplies it by its own f, g and Q.
  const double del1 = 3.0 * nm * nm * aonv * aonv;
  d.del2 = 2.0 * del1 * f220 * g200 * Q22;
  d.del3 = 3.0 * del1 * f330 * g300 * Q33 * aonv;
  d.del1 = del1 * f311 * g310 * Q31 * aonv;
  // Here the angle is M + node + perigee - theta, the mean longitude measured from Greenwich,
  // which hardly moves for a satellite that keeps pace with the earth. deep_space_secular must
  // undo exactly this combination to get the mean anomaly back.
  d.xlamo = std::fmod(o.mean_anomaly + o.ra_of_node + o.arg_of_perigee - theta, TWO_PI);
  const double xpidot = o.argpdot + o.nodedot;
  d.xfact = o.mdot + xpidot - RPTIM + d.dmdt + d.domdt + d.dnodt - nm;
}

}  // namespace

DeepSpace deep_space_setup(const DeepSpaceInputs& orbit) {
  DeepSpace d;
  // The copy goes in first because the resonance helpers and deep_space_secular read the epoch
  // elements through d.orbit.
  d.orbit = orbit;
  const double nm = orbit.mean_motion;
  const double em = orbit.eccentricity;
  const double snodm = std::sin(orbit.ra_of_node);
  const double cnodm = std::cos(orbit.ra_of_node);
  const double sinomm = std::sin(orbit.arg_of_perigee);
  const double cosomm = std::cos(orbit.arg_of_perigee);
  const double sinim = std::sin(orbit.inclination);
  const double cosim = std::cos(orbit.inclination);
  const double emsq = em * em;

  // The moon's node and the places of both bodies at the epoch.
  const double day = orbit.epoch + 18261.5;
  const double xnodce = std::fmod(4.5236020 - 9.2422029e-4 * day, TWO_PI);
  const double stem = std::sin(xnodce);
  const double ctem = std::cos(xnodce);
  // zcosil stays between 0.8781 and 0.9494, so zsinil is never below about 0.31 and can be divided
  // by. It also keeps zsinhl under 0.29, which leaves the next root real and its positive sign
  // right.
  const double zcosil = 0.91375164 - 0.03568096 * ctem;
  const double zsinil = std::sqrt(1.0 - zcosil * zcosil);
  const double zsinhl = 0.089683511 * stem / zsinil;
  const double zcoshl = std::sqrt(1.0 - zsinhl * zsinhl);
  const double gam = 5.8351514 + 0.0019443680 * day;
  double zx = 0.39785416 * stem / zsinil;
  const double zy = zcoshl * ctem + 0.91744867 * zsinhl * stem;
  // atan2 keeps the quadrant, which the ratio zx / zy alone would lose. zx is first a sine part,
  // then the angle, then the moon's argument of perigee.
  zx = std::atan2(zx, zy);
  zx = gam + zx - xnodce;
  const double zcosgl = std::cos(zx);
  const double zsingl = std::sin(zx);

  constexpr double C1SS = 2.9864797e-6, C1L = 4.7968065e-7;
  constexpr double ZSINIS = 0.39785416, ZCOSIS = 0.91744867;
  constexpr double ZCOSGS = 0.1945905, ZSINGS = -0.98088458;
  // The sun's node is the origin of the node angle, so the satellite's own node goes in unchanged.
  const BodyTerms s = body_terms(ZCOSGS, ZSINGS, ZCOSIS, ZSINIS, cnodm, snodm, C1SS, nm, em,
                                 sinim, cosim, sinomm, cosomm);
  // The two node arguments are the cosine and sine of the satellite's node less the moon's, by the
  // difference formulas.
  const BodyTerms l = body_terms(zcosgl, zsingl, zcosil, zsinil, zcoshl * cnodm + zsinhl * snodm,
                                 snodm * zcoshl - cnodm * zsinhl, C1L, nm, em, sinim, cosim,
                                 sinomm, cosomm);
  // Both are mean anomalies at the epoch; taking gam off turns the moon's mean longitude into one.
  d.zmol = std::fmod(4.7199672 + 0.22997150 * day - gam, TWO_PI);
  d.zmos = std::fmod(6.2565837 + 0.017201977 * day, TWO_PI);
  // Coefficients ending in 2 and 3 go with the twice-angle factors f2 and f3 in
  // deep_space_periodics, those ending in 4 with the sine of the true anomaly. Only the latter
  // carry the body's eccentricity.
  d.se2 = 2.0 * s.s1 * s.s6;
  d.se3 = 2.0 * s.s1 * s.s7;
  d.si2 = 2.0 * s.s2 * s.z12;
  d.si3 = 2.0 * s.s2 * (s.z13 - s.z11);
  d.sl2 = -2.0 * s.s3 * s.z2;
  d.sl3 = -2.0 * s.s3 * (s.z3 - s.z1);
  d.sl4 = -2.0 * s.s3 * (-21.0 - 9.0 * emsq) * ZES;
  d.sgh2 = 2.0 * s.s4 * s.z32;
  d.sgh3 = 2.0 * s.s4 * (s.z33 - s.z31);
  d.sgh4 = -18.0 * s.s4 * ZES;
  d.sh2 = -2.0 * s.s2 * s.z22;
  d.sh3 = -2.0 * s.s2 * (s.z23 - s.z21);
  d.ee2 = 2.0 * l.s1 * l.s6;
  d.e3 = 2.0 * l.s1 * l.s7;
  d.xi2 = 2.0 * l.s2 * l.z12;
  d.xi3 = 2.0 * l.s2 * (l.z13 - l.z11);
  d.xl2 = -2.0 * l.s3 * l.z2;
  d.xl3 = -2.0 * l.s3 * (l.z3 - l.z1);
  d.xl4 = -2.0 * l.s3 * (-21.0 - 9.0 * emsq) * ZEL;
  d.xgh2 = 2.0 * l.s4 * l.z32;
  d.xgh3 = 2.0 * l.s4 * (l.z33 - l.z31);
  d.xgh4 = -18.0 * l.s4 * ZEL;
  d.xh2 = -2.0 * l.s2 * l.z22;
  d.xh3 = -2.0 * l.s2 * (l.z23 - l.z21);

  // Secular rates.
  const bool near_equatorial = orbit.inclination < 5.2359877e-2 ||
                               orbit.inclination > PI - 5.2359877e-2;
  const double ses = s.s1 * ZNS * s.s5;
  const double sis = s.s2 * ZNS * (s.z11 + s.z13);
  const double sls = -ZNS * s.s3 * (s.z1 + s.z3 - 14.0 - 6.0 * emsq);
  const double sghs = s.s4 * ZNS * (s.z31 + s.z33 - 6.0);
  double shs = near_equatorial ? 0.0 : -ZNS * s.s2 * (s.z21 + s.z23);
  // The test covers an inclination of exactly zero, where shs is already 0 and 0 / 0 would give a
  // NaN. sgs below needs the divided value.
  if (sinim != 0.0) shs = shs / sinim;
  const double sgs = sghs - cosim * shs;
  d.dedt = ses + l.s1 * ZNL * l.s5;
  d.didt = sis + l.s2 * ZNL * (l.z11 + l.z13);
  d.dmdt = sls - ZNL * l.s3 * (l.z1 + l.z3 - 14.0 - 6.0 * emsq);
  const double sghl = l.s4 * ZNL * (l.z31 + l.z33 - 6.0);
  const double shll = near_equatorial ? 0.0 : -ZNL * l.s2 * (l.z21 + l.z23);
  d.domdt = sgs + sghl;
  d.dnodt = shs;
  // The moon's share gets the same division as the sun's, done here at the point of use.
  if (sinim != 0.0) {
    d.domdt = d.domdt - cosim / sinim * shll;
    d.dnodt = d.dnodt + shll / sinim;
  }

  // Resonance: one-day orbits, and 12-hour orbits of eccentricity 0.5 or more.
  if (nm < 0.0052359877 && nm > 0.0034906585)
    d.resonance = Resonance::SYNCHRONOUS;
  else if (nm >= 8.26e-3 && nm <= 9.24e-3 && em >= 0.5)
    d.resonance = Resonance::HALF_DAY;
  const double theta = std::fmod(orbit.gsto, TWO_PI);
  // Must come after the secular rates, which go into xfact.
  if (d.resonance == Resonance::HALF_DAY) set_half_day_resonance(d, nm, em, sinim, cosim, theta);
  if (d.resonance == Resonance::SYNCHRONOUS)
    set_synchronous_resonance(d, nm, em, sinim, cosim, theta);
  return d;
}

// Adds only the lunar-solar part, so node and perigee must come in already carried to t by the
// orbit's own rates: the resonant angle includes nodedot and argpdot, and it is turned back into a
// mean anomaly with the values in m. The state must be used with one orbit only, as its steps hold
// that orbit's angle and mean motion.
void deep_space_secular(const DeepSpace& d, ResonanceState& state, double t, MeanState& m) {
  const DeepSpaceInputs& o = d.orbit;
  m.eccentricity += d.dedt * t;
  m.inclination += d.didt * t;
  m.arg_of_perigee += d.domdt * t;
  m.ra_of_node += d.dnodt * t;
  m.mean_anomaly += d.dmdt * t;
  if (d.resonance == Resonance::NONE) return;

  constexpr double FASX2 = 0.13130908, FASX4 = 2.8843198, FASX6 = 0.37448087;
  constexpr double G22 = 5.7686396, G32 = 0.95240898, G44 = 1.8014998, G52 = 1.0508330;
  constexpr double G54 = 4.4108898;
  // STEP2 is half the square of the step, 720 * 720 / 2, for the second-order term. It is the same
  // for either sign of the step.
  constexpr double STEP = 720.0, STEP2 = 259200.0;
  const double theta = std::fmod(o.gsto + t * RPTIM, TWO_PI);
  // Start again unless the last step lies between the epoch and t: from the checkpoint when
  // it does, else from the epoch. Either way the steps are those from the epoch.
  const auto lies_before_t = [t](const ResonanceStep& step) {
    // A time of zero marks an empty step, whose angle and mean motion mean nothing. The product
    // rejects a step on the other side of the epoch. With t = 1000, a step at 720 passes, while
    // one at 1440 or at -720 does not.
    return step.atime != 0.0 && t * step.atime > 0.0 && std::fabs(t) >= std::fabs(step.atime);
  };
  if (!lies_before_t(state.current)) {
    state.current = lies_before_t(state.checkpoint)
                        ? state.checkpoint
                        : ResonanceStep{0.0, d.xlamo, o.mean_motion};
  }
  ResonanceStep& step = state.current;
  ResonanceStep before_last = step;
  const double delt = t > 0.0 ? STEP : -STEP;
  // xndt is the rate of the mean motion, xldot that of the angle and xnddt that of xndt. They are
  // worked out before the exit test, so after the loop they belong to the last step reached.
  double xndt = 0, xldot = 0, xnddt = 0, ft = 0;
  for (;;) {
    // The sines and cosines of the multiples of the angles from one of each: a set years old
    // takes thousands of steps to reach t.
    const Turn li = Turn::of(step.xli);
    const Turn li2 = li + li;
    if (d.resonance == Resonance::SYNCHRONOUS) {
      static const Turn F2 = Turn::of(FASX2), F4 = Turn::of(2.0 * FASX4),
                        F6 = Turn::of(3.0 * FASX6);
      // b is twice li - FASX4 and c three times li - FASX6, which is why the stored phases are
      // already multiplied.
      const Turn a = li - F2, b = li2 - F4, c = li2 + li - F6;
      xndt = d.del1 * a.sin + d.del2 * b.sin + d.del3 * c.sin;
      xldot = step.xni + d.xfact;
      // The factors 2 and 3 come from differentiating the sines of the double and triple angle;
      // xldot completes the chain rule.
      xnddt = d.del1 * a.cos + 2.0 * d.del2 * b.cos + 3.0 * d.del3 * c.cos;
      xnddt = xnddt * xldot;
    } else {
      static const Turn T22 = Turn::of(G22), T32 = Turn::of(G32), T44 = Turn::of(G44),
                        T52 = Turn::of(G52), T54 = Turn::of(G54);
      // Perigee is taken at the step's time and not at t, so a step depends on the one before it
      // and on nothing else. That is what lets a kept step serve a later call.
      const Turn omi = Turn::of(o.arg_of_perigee + o.argpdot * step.atime);
      const Turn omi2 = omi + omi;
      const Turn a2201 = omi2 + li - T22, a2211 = li - T22, a3210 = omi + li - T32,
                 a3222 = li - omi - T32, a4410 = omi2 + li2 - T44, a4422 = li2 - T44,
                 a5220 = omi + li - T52, a5232 = li - omi - T52, a5421 = omi + li2 - T54,
                 a5433 = li2 - omi - T54;
      xndt = d.d2201 * a2201.sin + d.d2211 * a2211.sin + d.d3210 * a3210.sin + d.d3222 * a3222.sin +
             d.d4410 * a4410.sin + d.d4422 * a4422.sin + d.d5220 * a5220.sin + d.d5232 * a5232.sin +
             d.d5421 * a5421.sin + d.d5433 * a5433.sin;
      xldot = step.xni + d.xfact;
      xnddt = d.d2201 * a2201.cos + d.d2211 * a2211.cos + d.d3210 * a3210.cos +
              d.d3222 * a3222.cos + d.d5220 * a5220.cos + d.d5232 * a5232.cos +
              2.0 * (d.d4410 * a4410.cos + d.d4422 * a4422.cos + d.d5421 * a5421.cos +
                     d.d5433 * a5433.cos);
      xnddt = xnddt * xldot;
    }
    // Ends with less than one step left. For t = 1500 the loop steps to 720 and 1440 and leaves ft
    // = 60; for t = 1440 it still takes the second step and leaves ft = 0. Negative times mirror
    // this.
    if (std::fabs(t - step.atime) < STEP) {
      ft = t - step.atime;
      break;
    }
    before_last = step;
    step.xli = step.xli + xldot * delt + xndt * STEP2;
    step.xni = step.xni + xndt * delt + xnddt * STEP2;
    step.atime = step.atime + delt;
  }
  // Keeps the step before the last when this call has stepped, so a slightly earlier t need not
  // start from the epoch: with current at 1440 and the checkpoint at 720, t = 1400 resumes from
  // 720. The epoch itself is not stored, as it can be rebuilt from d.
  if (before_last.atime != step.atime && before_last.atime != 0.0) state.checkpoint = before_last;
  // The rest of the way is a Taylor expansion from the last step. It goes into locals, so state
  // keeps only whole steps and its values do not depend on the times asked for.
  const double nm = step.xni + xndt * ft + xnddt * ft * ft * 0.5;
  const double xl = step.xli + xldot * ft + xndt * ft * ft * 0.5;
  // Solves the resonant angle for the mean anomaly, replacing the value advanced by dmdt above;
  // that rate is already inside xfact. Node and perigee must have had their own rates added by
  // now.
  if (d.resonance == Resonance::SYNCHRONOUS)
    m.mean_anomaly = xl - m.ra_of_node - m.arg_of_perigee + theta;
  else
    m.mean_anomaly = xl - 2.0 * m.ra_of_node + 2.0 * theta;
  // In floating point this need not equal nm to the last bit, so shortening it can change results
  // slightly.
  m.mean_motion = o.mean_motion + (nm - o.mean_motion);
}

void deep_space_periodics(const DeepSpace& d, double t, MeanState& m) {
  double zm = d.zmos + ZNS * t;
  // The true anomaly to first order in the eccentricity, M + 2e sin(M), which spares solving
  // Kepler's equation.
  double zf = zm + 2.0 * ZES * std::sin(zm);
  double sinzf = std::sin(zf);
  // f2 equals -cos(2 zf) / 4 and f3 equals -sin(2 zf) / 4, so these terms swing twice in each turn
  // of the body.
  double f2 = 0.5 * sinzf * sinzf - 0.25;
  double f3 = -0.5 * sinzf * std::cos(zf);
  const double ses = d.se2 * f2 + d.se3 * f3;
  const double sis = d.si2 * f2 + d.si3 * f3;
  const double sls = d.sl2 * f2 + d.sl3 * f3 + d.sl4 * sinzf;
  const double sghs = d.sgh2 * f2 + d.sgh3 * f3 + d.sgh4 * sinzf;
  const double shs = d.sh2 * f2 + d.sh3 * f3;
  // The same working variables now serve the moon, so the sun's sums have to be complete before
  // this point.
  zm = d.zmol + ZNL * t;
  zf = zm + 2.0 * ZEL * std::sin(zm);
  sinzf = std::sin(zf);
  f2 = 0.5 * sinzf * sinzf - 0.25;
  f3 = -0.5 * sinzf * std::cos(zf);
  const double sel = d.ee2 * f2 + d.e3 * f3;
  const double sil = d.xi2 * f2 + d.xi3 * f3;
  const double sll = d.xl2 * f2 + d.xl3 * f3 + d.xl4 * sinzf;
  const double sghl = d.xgh2 * f2 + d.xgh3 * f3 + d.xgh4 * sinzf;
  const double shll = d.xh2 * f2 + d.xh3 * f3;
  // The values at the epoch are zero in this revision, so nothing is taken off.
  const double pe = ses + sel;
  const double pinc = sis + sil;
  const double pl = sls + sll;
  double pgh = sghs + sghl;
  double ph = shs + shll;

  // Inclination is changed before its sine and cosine are taken, so the choice of branch and both
  // forms rest on the perturbed value.
  m.inclination += pinc;
  m.eccentricity += pe;
  const double sinip = std::sin(m.inclination);
  const double cosip = std::cos(m.inclination);
  // 0.2 radians is about 11.5 degrees. Up to here ph is the node's change times sin(i): this
  // branch divides it out and then uses the result for perigee, while the branch below needs it
  // undivided.
  if (m.inclination >= 0.2) {
    ph = ph / sinip;
    pgh = pgh - cosip * ph;
    m.arg_of_perigee += pgh;
    m.ra_of_node += ph;
    m.mean_anomaly += pl;
    return;
  }
  // Low inclination: the node and perigee through the Lyddane form, which has no 1/sin(i).
  const double sinop = std::sin(m.ra_of_node);
  const double cosop = std::cos(m.ra_of_node);
  // alfdp and betdp are sin(i) times the sine and cosine of the node. They stay smooth as i goes
  // to zero, where the node itself loses its meaning.
  double alfdp = sinip * sinop;
  double betdp = sinip * cosop;
  const double dalf = ph * cosop + pinc * cosip * sinop;
  const double dbet = -ph * sinop + pinc * cosip * cosop;
  alfdp = alfdp + dalf;
  betdp = betdp + dbet;
  // Reduced to one turn because the node is multiplied by cosip and sinip below, where whole turns
  // would not cancel.
  double nodep = std::fmod(m.ra_of_node, TWO_PI);
  double xls = m.mean_anomaly + m.arg_of_perigee + cosip * nodep;
  const double dls = pl + pgh - pinc * nodep * sinip;
  xls = xls + dls;
  const double xnoh = nodep;
  nodep = std::atan2(alfdp, betdp);
  // The node keeps to the turn it was on.
  if (std::fabs(xnoh - nodep) > PI) {
    if (nodep < xnoh)
      nodep = nodep + TWO_PI;
    else
      nodep = nodep - TWO_PI;
  }
  m.mean_anomaly += pl;
  m.ra_of_node = nodep;
  // Perigee takes what remains, so that M + perigee + cos(i) * node equals xls. The mean anomaly
  // and node must be final first.
  m.arg_of_perigee = xls - m.mean_anomaly - cosip * nodep;
}
