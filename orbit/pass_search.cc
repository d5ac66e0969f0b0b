#include "orbit/pass_search.h"

#include <algorithm>
#include <cmath>

#include "orbit/gravity.h"

namespace {

constexpr double SECONDS_PER_DAY = 86400.0;
constexpr double EARTH_ROTATION = 7.292115e-5;  // radians per second
constexpr double SHORTEST_STEP = 2.0;            // seconds; a pass rising 0.1 degree lasts longer
constexpr double LONGEST_STEP = 3600.0;
// Up, a slow satellite's elevation can have more than one peak: sampled closer, so that the
// search for the highest point starts beside the highest peak.
constexpr double LONGEST_STEP_UP = 300.0;
constexpr double PRECISION = 0.01;  // seconds, for the rise, the set and the highest point
constexpr double HORIZON_MARGIN = 0.3 * DEGREES;  // the ellipsoid's normal against the radius

double norm(const Vector3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// What one step of the scan needs to know at a time.
struct Sample {
  double time = 0.0;
  Sgp4Error error = Sgp4Error::NONE;
  LookAngles look;  // elevation and range only: the azimuth is worked out for kept points
  EarthFixed state;
  double speed = 0.0;      // km/s, earth-fixed
  double angle_gap = 0.0;  // radians the satellite is beyond the circle it could be seen in
  double closing = 0.0;    // radians per second it can close on that circle at most
};

// The circle around the station (as seen from the earth's centre) outside which the
// satellite is below the horizon, and how fast the satellite can close on it: both from its
// mean elements with margins for what the model adds.
class Scanner {
 public:
  Scanner(Sgp4& model, const Station& station, const JulianDate& start)
      : model_(model), station_(station), start_(start) {
    const MeanElements& e = model.elements();
    const double mean_motion = e.mean_motion * TWO_PI / SECONDS_PER_DAY;  // radians per second
    const double eccentricity =
        std::min(0.99, e.eccentricity + (model.is_deep_space() ? 0.05 : 0.003));
    const double a = std::pow(wgs72::XKE / (e.mean_motion * TWO_PI / 1440.0), 2.0 / 3.0) *
                     wgs72::EARTH_RADIUS;
    const double apogee = a * (1.0 + eccentricity) * 1.003;
    station_position_ = earth_fixed_of(station.place());
    const double station_radius = norm(station_position_);
    visible_within_ = station_radius < apogee ? std::acos(station_radius / apogee) + HORIZON_MARGIN
                                              : 0.0;
    fastest_ = 1.05 * mean_motion * (1.0 + eccentricity) * (1.0 + eccentricity) /
                   std::pow(1.0 - eccentricity * eccentricity, 1.5) +
               EARTH_ROTATION;
    // Drag can shrink the orbit far from its epoch's: the rate now, as at its perigee.
    along_orbit_ = 1.1 * std::pow((1.0 + eccentricity) / (1.0 - eccentricity), 2.0);
  }

  Sample at(double time) {
    Sample s;
    s.time = time;
    const GroundState ground = earth_fixed_at(model_, {start_.day, start_.fraction + time / SECONDS_PER_DAY});
    s.error = ground.error;
    if (s.error != Sgp4Error::NONE) return s;
    const Vector3& r = ground.state.position;
    s.state = ground.state;
    s.look.elevation = station_.elevation_of(r, s.look.range);
    s.speed = norm(ground.state.velocity);
    const double cosine = (r[0] * station_position_[0] + r[1] * station_position_[1] +
                           r[2] * station_position_[2]) /
                          (norm(r) * norm(station_position_));
    s.angle_gap = std::acos(std::clamp(cosine, -1.0, 1.0)) - visible_within_;
    const Vector3& v = ground.state.velocity;
    const Vector3 turn{r[1] * v[2] - r[2] * v[1], r[2] * v[0] - r[0] * v[2],
                       r[0] * v[1] - r[1] * v[0]};
    const double radius = norm(r);
    s.closing = std::max(fastest_, along_orbit_ * norm(turn) / (radius * radius) + EARTH_ROTATION);
    return s;
  }

  // How far the next sample may be without stepping over a rise or a set: the satellite
  // turns towards the station at most at `fastest_`, and its elevation changes at most by its
  // speed over its range.
  double step(const Sample& s) const {
    // The range can shrink during the step: 0.9 / (1 + |el|) keeps the bound (el in radians).
    const double elevation = std::fabs(s.look.elevation * DEGREES);
    double step = s.angle_gap > 0.0
                      ? s.angle_gap / s.closing
                      : 0.9 / (1.0 + elevation) * elevation * s.look.range / std::max(s.speed, 1e-3);
    return std::clamp(step, SHORTEST_STEP, LONGEST_STEP);
  }

 private:
  Sgp4& model_;
  const Station& station_;
  JulianDate start_;
  Vector3 station_position_{};
  double visible_within_ = 0.0;  // radians
  double fastest_ = 0.0;         // radians per second
  double along_orbit_ = 0.0;     // the fastest turn of the orbit over its turn now
};

bool is_up(const Sample& s) { return s.look.elevation > 0.0; }

SkyPoint point_of(const Station& station, const Sample& s) {
  return SkyPoint{s.time, station.look_at(s.state).azimuth, s.look.elevation};
}

// The crossing between `before` and `after` (one up, the other not), to PRECISION: the
// sample on the up side, so that a rise has elevation 0 or more. Regula falsi (the Illinois
// form) on the smooth elevation, kept within the bracket.
Sample crossing(Scanner& scan, Sample before, Sample after, Sgp4Error& error) {
  const bool before_up = is_up(before);
  double weight_before = 1.0, weight_after = 1.0;
  int same_side = 0;  // -1: `before` kept twice, +1: `after` kept twice
  while (after.time - before.time > PRECISION) {
    const double eb = before.look.elevation * weight_before;
    const double ea = after.look.elevation * weight_after;
    double t = before.time + (after.time - before.time) * eb / (eb - ea);
    // Never at an end: at least a tenth of the precision inside.
    t = std::clamp(t, before.time + PRECISION * 0.45, after.time - PRECISION * 0.45);
    const Sample middle = scan.at(t);
    if (middle.error != Sgp4Error::NONE) {
      error = middle.error;
      break;
    }
    if (is_up(middle) == before_up) {
      before = middle;
      weight_before = 1.0;
      weight_after = same_side == 1 ? weight_after * 0.5 : 1.0;
      same_side = 1;
    } else {
      after = middle;
      weight_after = 1.0;
      weight_before = same_side == -1 ? weight_before * 0.5 : 1.0;
      same_side = -1;
    }
  }
  return before_up ? before : after;
}

// The highest point between `low` and `high`, where the elevation has one peak.
Sample highest_between(Scanner& scan, double low, double high, Sample best, Sgp4Error& error) {
  constexpr double GOLDEN = 0.6180339887498949;
  Sample a = scan.at(high - GOLDEN * (high - low));
  Sample b = scan.at(low + GOLDEN * (high - low));
  while (high - low > PRECISION && a.error == Sgp4Error::NONE && b.error == Sgp4Error::NONE) {
    if (a.look.elevation > b.look.elevation) {
      high = b.time;
      b = a;
      a = scan.at(high - GOLDEN * (high - low));
    } else {
      low = a.time;
      a = b;
      b = scan.at(low + GOLDEN * (high - low));
    }
  }
  if (a.error != Sgp4Error::NONE || b.error != Sgp4Error::NONE) {
    error = a.error != Sgp4Error::NONE ? a.error : b.error;
    return best;
  }
  for (const Sample& s : {a, b})
    if (s.look.elevation > best.look.elevation) best = s;
  return best;
}

}  // namespace

PassSearch find_passes(Sgp4& model, const Station& station, const JulianDate& start,
                       double window, double overrun) {
  PassSearch result;
  Scanner scan(model, station, start);
  const double limit = window + overrun;
  Sample s = scan.at(0.0);
  if (s.error != Sgp4Error::NONE) {
    result.error = s.error;
    return result;
  }
  result.start_elevation = s.look.elevation;
  const auto next = [&](const Sample& from, double until) {
    const double step = is_up(from) ? std::min(LONGEST_STEP_UP, scan.step(from)) : scan.step(from);
    return scan.at(std::min(until, from.time + step));
  };
  while (result.error == Sgp4Error::NONE) {
    Pass pass;
    if (s.time == 0.0 && is_up(s)) {
      pass.in_progress = true;
      pass.aos = point_of(station, s);
    } else {
      // Down: on to the next rise within the window.
      Sample before = s;
      Sample after = s;
      while (!is_up(after) && after.time < window) {
        before = after;
        after = next(after, window);
        if (after.error != Sgp4Error::NONE) break;
      }
      if (after.error != Sgp4Error::NONE) {
        result.error = after.error;
        break;
      }
      if (!is_up(after)) break;
      s = crossing(scan, before, after, result.error);
      if (s.time >= window) break;
      pass.aos = point_of(station, s);
    }
    // Up: on to the set, keeping the highest sample and its neighbours.
    Sample previous = s;
    Sample best = s;
    double best_low = s.time;
    double best_high = s.time;
    Sample current = s;
    while (is_up(current) && current.time < limit) {
      const Sample following = next(current, limit);
      if (following.error != Sgp4Error::NONE) {
        result.error = following.error;
        break;
      }
      if (current.look.elevation >= best.look.elevation) {
        best = current;
        best_low = previous.time;
        best_high = following.time;
      }
      previous = current;
      current = following;
    }
    if (result.error != Sgp4Error::NONE) break;
    if (is_up(current)) {
      pass.still_up = true;
      pass.los = point_of(station, current);
      if (current.look.elevation >= best.look.elevation) {
        best = current;
        best_low = previous.time;
        best_high = current.time;
      }
    } else {
      current = crossing(scan, previous, current, result.error);
      pass.los = point_of(station, current);
    }
    pass.highest = point_of(station, highest_between(scan, best_low, best_high, best, result.error));
    if (pass.in_progress && (pass.still_up || pass.los.time >= window)) result.always_up = true;
    result.passes.push_back(pass);
    if (pass.still_up) break;
    // Past the set, down again (the first sample past it, taken a little further if the
    // elevation still wavers about zero there).
    s = scan.at(pass.los.time + PRECISION);
    if (s.error == Sgp4Error::NONE && is_up(s)) s = scan.at(pass.los.time + SHORTEST_STEP);
    if (s.error != Sgp4Error::NONE) result.error = s.error;
    if (is_up(s)) break;
  }
  return result;
}
