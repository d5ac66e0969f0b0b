/*
 * Propagates one set of mean elements with the SGP4 model, deep-space terms included. The
 * constructor converts the units, corrects the mean motion and stores the coefficients that do not
 * depend on time. From these, at() applies the secular drift and drag, the lunar-solar periodics,
 * the long periodics with Kepler's equation and the short periodics, in that order, since each
 * stage works on the elements the one before it left. Values that a later stage could not take end
 * the call with an error. The resonance state lasts from call to call, so at() changes the model.
 */
#include "orbit/sgp4.h"

#include <cmath>

#include "orbit/gravity.h"
#include "orbit/sidereal.h"

namespace {

constexpr double TWO_THIRDS = 2.0 / 3.0;
constexpr double MINUTES_PER_DAY = 1440.0;
constexpr double JD_1950 = 2433281.5;  // the model counts its epoch from 1950-01-00 0 h
constexpr double NEAR_180_DEGREES = 1.5e-12;

}  // namespace

// The whole days are subtracted first, so the large Julian numbers cancel before the fractions
// come in. Two days on, with a fraction of 0 against the epoch's 0.25, gives 1.75 days or 2520
// minutes; a time before the epoch is negative.
double minutes_since_epoch(const MeanElements& e, double jd, double jd_fraction) {
  return ((jd - e.epoch_jd) + (jd_fraction - e.epoch_jd_fraction)) * MINUTES_PER_DAY;
}

// Angles become radians and the mean motion radians per minute: 15.5 revolutions a day is 15.5 /
// 229.18 = 0.0676. The order of the body matters, as the drag, the rates and the deep-space setup
// all build on the corrected mean motion.
Sgp4::Sgp4(const MeanElements& elements)
    : elements_(elements),
      ecco_(elements.eccentricity),
      inclo_(elements.inclination * DEGREES),
      nodeo_(elements.ra_of_node * DEGREES),
      argpo_(elements.arg_of_perigee * DEGREES),
      mo_(elements.mean_anomaly * DEGREES),
      no_(elements.mean_motion / (MINUTES_PER_DAY / TWO_PI)),
      bstar_(elements.bstar) {
  using namespace wgs72;
  const double epoch = (elements.epoch_jd + elements.epoch_jd_fraction) - JD_1950;

  // The mean motion from the two-line (Kozai) form to the model's own (Brouwer) form.
  const double eccsq = ecco_ * ecco_;
  const double omeosq = 1.0 - eccsq;
  const double rteosq = std::sqrt(omeosq);
  const double cosio = std::cos(inclo_);
  const double cosio2 = cosio * cosio;
  // Kepler's third law gives the semi-major axis in earth radii. The correction takes the sign of
  // 3 cos^2 i - 1, so the mean motion falls for inclinations below about 54.7 degrees and rises
  // between there and 125.3.
  const double ak = std::pow(XKE / no_, TWO_THIRDS);
  const double d1 = 0.75 * J2 * (3.0 * cosio2 - 1.0) / (rteosq * omeosq);
  double del = d1 / (ak * ak);
  const double adel = ak * (1.0 - del * del - del * (1.0 / 3.0 + 134.0 * del * del / 81.0));
  del = d1 / (adel * adel);
  no_ = no_ / (1.0 + del);
  const double ao = std::pow(XKE / no_, TWO_THIRDS);
  near_earth_axis_ = ao;
  const double sinio = std::sin(inclo_);
  const double po = ao * omeosq;
  const double con42 = 1.0 - 5.0 * cosio2;
  // Comes to 3 cos^2 i - 1, the form at() uses when it works this out again for a deep-space set.
  con41_ = -con42 - cosio2 - cosio2;
  const double posq = po * po;
  const double rp = ao * (1.0 - ecco_);
  gsto_ = greenwich_sidereal_time(epoch + JD_1950);

  if (omeosq >= 0.0 || no_ >= 0.0) {
    // With a perigee under 220 km the higher drag terms are left out, here and in at().
    simple_ = rp < 220.0 / EARTH_RADIUS + 1.0;
    // The atmosphere's density parameter, lowered for a perigee under 156 km.
    double sfour = 78.0 / EARTH_RADIUS + 1.0;
    double qzms24 = std::pow((120.0 - 78.0) / EARTH_RADIUS, 4.0);
    const double perige = (rp - 1.0) * EARTH_RADIUS;
    if (perige < 156.0) {
      // A perigee of 120 km gives 42 km. The pieces meet without a jump: 78 at 156 km and 20 at 98
      // km. The last line below turns the height into a distance from the earth's centre, in earth
      // radii.
      sfour = perige < 98.0 ? 20.0 : perige - 78.0;
      qzms24 = std::pow((120.0 - sfour) / EARTH_RADIUS, 4.0);
      sfour = sfour / EARTH_RADIUS + 1.0;
    }
    const double pinvsq = 1.0 / posq;
    const double tsi = 1.0 / (ao - sfour);
    eta_ = ao * ecco_ * tsi;
    const double etasq = eta_ * eta_;
    const double eeta = ecco_ * eta_;
    // A perigee below the level of sfour takes eta_ past 1, and the power of 3.5 of a negative
    // number would be NaN.
    const double psisq = std::fabs(1.0 - etasq);
    const double coef = qzms24 * std::pow(tsi, 4.0);
    const double coef1 = coef / std::pow(psisq, 3.5);
    const double cc2 =
        coef1 * no_ *
        (ao * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
         0.375 * J2 * tsi / psisq * con41_ * (8.0 + 3.0 * etasq * (8.0 + etasq)));
    // With a bstar of 0 this is 0, and so are the drag coefficients built on it: the axis and
    // eccentricity then feel no drag.
    cc1_ = bstar_ * cc2;
    double cc3 = 0.0;
    // Divides by the eccentricity, as xmcof_ below does by eeta, so both are skipped for orbits
    // that are almost circular.
    if (ecco_ > 1.0e-4) cc3 = -2.0 * coef * tsi * J3_OVER_J2 * no_ * sinio / ecco_;
    x1mth2_ = 1.0 - cosio2;
    cc4_ = 2.0 * no_ * coef1 * ao * omeosq *
           (eta_ * (2.0 + 0.5 * etasq) + ecco_ * (0.5 + 2.0 * etasq) -
            J2 * tsi / (ao * psisq) *
                (-3.0 * con41_ * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                 0.75 * x1mth2_ * (2.0 * etasq - eeta * (1.0 + etasq)) * std::cos(2.0 * argpo_)));
    cc5_ = 2.0 * coef1 * ao * omeosq * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);
    const double cosio4 = cosio2 * cosio2;
    const double temp1 = 1.5 * J2 * pinvsq * no_;
    const double temp2 = 0.5 * temp1 * J2 * pinvsq;
    const double temp3 = -0.46875 * J4 * pinvsq * pinvsq * no_;
    mdot_ = no_ + 0.5 * temp1 * rteosq * con41_ +
            0.0625 * temp2 * rteosq * (13.0 - 78.0 * cosio2 + 137.0 * cosio4);
    argpdot_ = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7.0 - 114.0 * cosio2 + 395.0 * cosio4) +
               temp3 * (3.0 - 36.0 * cosio2 + 49.0 * cosio4);
    // Negative for inclinations below 90 degrees, where the node drifts west, and positive beyond,
    // as for a sun-synchronous orbit at 98.2 degrees.
    const double xhdot1 = -temp1 * cosio;
    nodedot_ = xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * cosio2) + 2.0 * temp3 * (3.0 - 7.0 * cosio2)) *
                            cosio;
    omgcof_ = bstar_ * cc3 * std::cos(argpo_);
    if (ecco_ > 1.0e-4) xmcof_ = -TWO_THIRDS * coef * bstar_ / eeta;
    nodecf_ = 3.5 * omeosq * xhdot1 * cc1_;
    t2cof_ = 1.5 * cc1_;
    // An inclination of 180 degrees would divide by zero.
    const double one_plus_cos = std::fabs(cosio + 1.0) > NEAR_180_DEGREES ? 1.0 + cosio
                                                                         : NEAR_180_DEGREES;
    xlcof_ = -0.25 * J3_OVER_J2 * sinio * (3.0 + 5.0 * cosio) / one_plus_cos;
    aycof_ = -0.5 * J3_OVER_J2 * sinio;
    // This cube and the sine below are the values at the epoch; at() subtracts them, so its
    // periodic drag corrections start from zero at t = 0.
    const double delmotemp = 1.0 + eta_ * std::cos(mo_);
    delmo_ = delmotemp * delmotemp * delmotemp;
    sinmao_ = std::sin(mo_);
    x7thm1_ = 7.0 * cosio2 - 1.0;

    // A period of 225 minutes is 6.4 revolutions a day. The setup takes the rates worked out
    // above, so it has to come after them.
    if (TWO_PI / no_ >= 225.0) {
      simple_ = true;
      deep_ = deep_space_setup(DeepSpaceInputs{.epoch = epoch,
                                               .gsto = gsto_,
                                               .eccentricity = ecco_,
                                               .inclination = inclo_,
                                               .ra_of_node = nodeo_,
                                               .arg_of_perigee = argpo_,
                                               .mean_anomaly = mo_,
                                               .mean_motion = no_,
                                               .mdot = mdot_,
                                               .argpdot = argpdot_,
                                               .nodedot = nodedot_});
    }
    // Comes after the deep-space branch, which sets simple_ and so skips these coefficients.
    if (!simple_) {
      const double cc1sq = cc1_ * cc1_;
      d2_ = 4.0 * ao * tsi * cc1sq;
      const double temp = d2_ * tsi * cc1_ / 3.0;
      d3_ = (17.0 * ao + sfour) * temp;
      d4_ = 0.5 * temp * ao * tsi * (221.0 * ao + 31.0 * sfour) * cc1_;
      t3cof_ = d2_ + 2.0 * cc1sq;
      t4cof_ = 0.25 * (3.0 * d3_ + cc1_ * (12.0 * d2_ + 10.0 * cc1sq));
      t5cof_ = 0.2 * (3.0 * d4_ + 12.0 * cc1_ * d3_ + 6.0 * d2_ * d2_ +
                      15.0 * cc1sq * (2.0 * d2_ + cc1sq));
    }
  }
  // Has to stay last, because at() reads the coefficients set above.
  error_at_epoch_ = at(0.0).error;
}

// Takes minutes from the epoch, negative before it. On an error found along the way the state is
// not filled in; DECAYED is set at the end and comes with its state.
Propagation Sgp4::at(double t) {
  using namespace wgs72;
  Propagation result;
  const double vkmpersec = EARTH_RADIUS * XKE / 60.0;

  // Secular gravity and drag.
  const double xmdf = mo_ + mdot_ * t;
  const double argpdf = argpo_ + argpdot_ * t;
  const double nodedf = nodeo_ + nodedot_ * t;
  const double t2 = t * t;
  MeanState m{.eccentricity = ecco_,
              .inclination = inclo_,
              .ra_of_node = nodedf + nodecf_ * t2,
              .arg_of_perigee = argpdf,
              .mean_anomaly = xmdf,
              .mean_motion = no_};
  // The axis is scaled by the square of tempa: where cc1_ * t is 0.01, by 0.99^2 = 0.9801. The
  // mean motion then grows by about 3 cc1_ t, whose integral is the 1.5 cc1_ t^2 in templ.
  double tempa = 1.0 - cc1_ * t;
  double tempe = bstar_ * cc4_ * t;
  double templ = t2cof_ * t2;
  if (!simple_) {
    const double delomg = omgcof_ * t;
    const double delmtemp = 1.0 + eta_ * std::cos(xmdf);
    const double delm = xmcof_ * (delmtemp * delmtemp * delmtemp - delmo_);
    const double temp = delomg + delm;
    // What the anomaly gains the perigee loses, so their sum, the place along the orbit, stays the
    // same.
    m.mean_anomaly = xmdf + temp;
    m.arg_of_perigee = argpdf - temp;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    tempa = tempa - d2_ * t2 - d3_ * t3 - d4_ * t4;
    tempe = tempe + bstar_ * cc5_ * (std::sin(m.mean_anomaly) - sinmao_);
    templ = templ + t3cof_ * t3 + t4 * (t4cof_ + t * t5cof_);
  }
  // Changes m in place, before the mean motion is tested and the axis derived from it. Going back
  // in time can mean integrating the resonance from the epoch again, so callers do better to move
  // forward.
  if (deep_) deep_space_secular(*deep_, resonance_, t, m);
  if (m.mean_motion <= 0.0) {
    result.error = Sgp4Error::MEAN_MOTION;
    return result;
  }
  // Near the earth the mean motion stays the epoch's: its semi-major axis is worked out once.
  const double am =
      (deep_ ? std::pow(XKE / m.mean_motion, TWO_THIRDS) : near_earth_axis_) * tempa * tempa;
  const double nm = XKE / std::pow(am, 1.5);
  double em = m.eccentricity - tempe;
  // Drag can take a nearly circular orbit slightly below zero: -0.0005 passes here and is raised
  // to 1e-6, while -0.002 is an error.
  if (em >= 1.0 || em < -0.001) {
    result.error = Sgp4Error::ECCENTRICITY;
    return result;
  }
  if (em < 1.0e-6) em = 1.0e-6;  // no division by zero below
  double mm = m.mean_anomaly + no_ * templ;
  // The anomaly is rebuilt from the reduced sum so that the three angles still add up to the mean
  // longitude, give or take whole turns.
  double xlm = mm + m.arg_of_perigee + m.ra_of_node;
  double nodem = std::fmod(m.ra_of_node, TWO_PI);
  double argpm = std::fmod(m.arg_of_perigee, TWO_PI);
  xlm = std::fmod(xlm, TWO_PI);
  mm = std::fmod(xlm - argpm - nodem, TWO_PI);

  // Lunar-solar periodics.
  MeanState p{.eccentricity = em,
              .inclination = m.inclination,
              .ra_of_node = nodem,
              .arg_of_perigee = argpm,
              .mean_anomaly = mm,
              .mean_motion = nm};
  double aycof = aycof_;
  double xlcof = xlcof_;
  double con41 = con41_;
  double x1mth2 = x1mth2_;
  double x7thm1 = x7thm1_;
  if (deep_) {
    deep_space_periodics(*deep_, t, p);
    // The same plane with a positive tilt: -2 degrees at a node of 10 is 2 degrees at a node of
    // 190, with the perigee counted from the opposite node.
    if (p.inclination < 0.0) {
      p.inclination = -p.inclination;
      p.ra_of_node += std::numbers::pi;
      p.arg_of_perigee -= std::numbers::pi;
    }
    if (p.eccentricity < 0.0 || p.eccentricity > 1.0) {
      result.error = Sgp4Error::PERTURBED_ECCENTRICITY;
      return result;
    }
  }
  const double sinip = std::sin(p.inclination);
  const double cosip = std::cos(p.inclination);
  if (deep_) {
    // The periodics have moved the inclination, so the constructor's coefficients no longer fit;
    // near the earth it stays the epoch's and they do.
    aycof = -0.5 * J3_OVER_J2 * sinip;
    const double one_plus_cos = std::fabs(cosip + 1.0) > NEAR_180_DEGREES ? 1.0 + cosip
                                                                         : NEAR_180_DEGREES;
    xlcof = -0.25 * J3_OVER_J2 * sinip * (3.0 + 5.0 * cosip) / one_plus_cos;
  }

  // Long periodics, then Kepler's equation in the equinoctial form.
  const double ep = p.eccentricity;
  // Working with e cos w and e sin w avoids trouble when the orbit is almost circular and its
  // perigee is poorly defined.
  const double axnl = ep * std::cos(p.arg_of_perigee);
  double temp = 1.0 / (am * (1.0 - ep * ep));
  const double aynl = ep * std::sin(p.arg_of_perigee) + temp * aycof;
  const double xl = p.mean_anomaly + p.arg_of_perigee + p.ra_of_node + temp * xlcof * axnl;
  const double u = std::fmod(xl - p.ra_of_node, TWO_PI);
  double eo1 = u;
  // Large enough to let the loop begin. Newton's steps then go on until one is below 1e-12, ten at
  // most.
  double tem5 = 9999.9;
  double sineo1 = 0.0;
  double coseo1 = 0.0;
  for (int ktr = 1; std::fabs(tem5) >= 1.0e-12 && ktr <= 10; ++ktr) {
    sineo1 = std::sin(eo1);
    coseo1 = std::cos(eo1);
    tem5 = 1.0 - coseo1 * axnl - sineo1 * aynl;
    tem5 = (u - aynl * coseo1 + axnl * sineo1 - eo1) / tem5;
    if (std::fabs(tem5) >= 0.95) tem5 = tem5 > 0.0 ? 0.95 : -0.95;  // no overshoot
    eo1 = eo1 + tem5;
  }

  // Short periodics.
  const double ecose = axnl * coseo1 + aynl * sineo1;
  const double esine = axnl * sineo1 - aynl * coseo1;
  const double el2 = axnl * axnl + aynl * aynl;
  const double pl = am * (1.0 - el2);
  // Tested before the square roots below: an eccentricity above 1 would make both pl and 1 - el2
  // negative.
  if (pl < 0.0) {
    result.error = Sgp4Error::SEMI_LATUS_RECTUM;
    return result;
  }
  const double rl = am * (1.0 - ecose);
  const double rdotl = std::sqrt(am) * esine / rl;
  const double rvdotl = std::sqrt(pl) / rl;
  const double betal = std::sqrt(1.0 - el2);
  temp = esine / (1.0 + betal);
  const double sinu = am / rl * (sineo1 - aynl - axnl * temp);
  const double cosu = am / rl * (coseo1 - axnl + aynl * temp);
  // The argument of latitude, from the node to the satellite; atan2 keeps its quadrant.
  double su = std::atan2(sinu, cosu);
  const double sin2u = (cosu + cosu) * sinu;
  const double cos2u = 1.0 - 2.0 * sinu * sinu;
  temp = 1.0 / pl;
  const double temp1 = 0.5 * J2 * temp;
  const double temp2 = temp1 * temp;
  if (deep_) {
    const double cosisq = cosip * cosip;
    con41 = 3.0 * cosisq - 1.0;
    x1mth2 = 1.0 - cosisq;
    x7thm1 = 7.0 * cosisq - 1.0;
  }
  // The earth's flattening moves the radius, the argument of latitude, the node and the
  // inclination twice per revolution, hence the terms in 2u.
  const double mrt = rl * (1.0 - 1.5 * temp2 * betal * con41) + 0.5 * temp1 * x1mth2 * cos2u;
  su = su - 0.25 * temp2 * x7thm1 * sin2u;
  const double xnode = p.ra_of_node + 1.5 * temp2 * cosip * sin2u;
  const double xinc = p.inclination + 1.5 * temp2 * cosip * sinip * cos2u;
  const double mvt = rdotl - nm * temp1 * x1mth2 * sin2u / XKE;
  const double rvdot = rvdotl + nm * temp1 * (x1mth2 * cos2u + 1.5 * con41) / XKE;

  // Orientation and the vectors.
  const double sinsu = std::sin(su);
  const double cossu = std::cos(su);
  const double snod = std::sin(xnode);
  const double cnod = std::cos(xnode);
  const double sini = std::sin(xinc);
  const double cosi = std::cos(xinc);
  const double xmx = -snod * cosi;
  const double xmy = cnod * cosi;
  // The u vector points from the earth's centre to the satellite, and v is at right angles to it
  // in the orbit plane, along the motion. The position is along u alone; the velocity has a part
  // along each.
  const double ux = xmx * sinsu + cnod * cossu;
  const double uy = xmy * sinsu + snod * cossu;
  const double uz = sini * sinsu;
  const double vx = xmx * cossu - cnod * sinsu;
  const double vy = xmy * cossu - snod * sinsu;
  const double vz = sini * cossu;
  result.state.position = {(mrt * ux) * EARTH_RADIUS, (mrt * uy) * EARTH_RADIUS,
                           (mrt * uz) * EARTH_RADIUS};
  result.state.velocity = {(mvt * ux + rvdot * vx) * vkmpersec,
                           (mvt * uy + rvdot * vy) * vkmpersec,
                           (mvt * uz + rvdot * vz) * vkmpersec};
  // Less than one earth radius from the centre.
  if (mrt < 1.0) result.error = Sgp4Error::DECAYED;
  return result;
}
