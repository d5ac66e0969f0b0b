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
// km/s: how far the model's velocity may stray from the rate of its position.
constexpr double VELOCITY_MARGIN = 0.01;

double dot(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double norm(const Vector3& v) { return std::sqrt(dot(v, v)); }

// What one step of the scan needs to know at a time.
struct Sample {
  double time = 0.0;
  Sgp4Error error = Sgp4Error::NONE;
  LookAngles look;  // elevation and range only: the azimuth is worked out for kept points
  EarthFixed state;
  double speed = 0.0;      // km/s, earth-fixed
  double height = 0.0;     // km above the station's horizon plane: above it exactly when up
  double climb = 0.0;      // its rate, km/s
  double rising = 0.0;     // the rate of the elevation's sine, per second: 0 at a peak
  double angle_gap = 0.0;  // radians the satellite is beyond the circle it could be seen in
  double closing = 0.0;    // radians per second it can close on that circle at most
};

// The circle around the station (as seen from the earth's centre) outside which the
// satellite is below the horizon, and how fast the satellite can close on it: both from its
// mean elements with margins for what the model adds.
class Scanner {
 public:
  Scanner(Sgp4& model, const Station& station, const JulianDate& start)
      : model_(&model), station_(station), start_(start), slow_(model.is_deep_space()) {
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
    // The most the earth-fixed acceleration can be: gravity at the earth's surface (below it
    // the model stops), the Coriolis term at the escape speed there plus the frame's own
    // speed at the apogee, and the centrifugal term there; 5 % for the earth's flattening
    // and drag, which add well under 1 %.
    const double lowest = wgs72::EARTH_RADIUS;
    const double fastest_speed = std::sqrt(2.0 * wgs72::MU / lowest) + EARTH_ROTATION * apogee;
    pull_ = 1.05 * (wgs72::MU / (lowest * lowest) + 2.0 * EARTH_ROTATION * fastest_speed +
                    EARTH_ROTATION * EARTH_ROTATION * apogee);
  }

  Sample at(double time) {
    Sample s;
    s.time = time;
    const GroundState ground =
        earth_fixed_at(*model_, {start_.day, start_.fraction + time / SECONDS_PER_DAY});
    s.error = ground.error;
    if (s.error != Sgp4Error::NONE) return s;
    const Vector3& r = ground.state.position;
    const Vector3& v = ground.state.velocity;
    s.state = ground.state;
    s.look.elevation = station_.elevation_of(r, s.look.range);
    s.speed = norm(v);
    const Vector3& up = station_.up();
    s.height = dot(r, up) - dot(station_position_, up);
    s.climb = dot(v, up);
    const Vector3 d{r[0] - station_position_[0], r[1] - station_position_[1],
                    r[2] - station_position_[2]};
    s.rising = (s.climb * s.look.range - s.height * dot(d, v) / s.look.range) /
               (s.look.range * s.look.range);
    const double cosine =
        (r[0] * station_position_[0] + r[1] * station_position_[1] + r[2] * station_position_[2]) /
        (norm(r) * norm(station_position_));
    s.angle_gap = std::acos(std::clamp(cosine, -1.0, 1.0)) - visible_within_;
    const Vector3 turn{r[1] * v[2] - r[2] * v[1], r[2] * v[0] - r[0] * v[2],
                       r[0] * v[1] - r[1] * v[0]};
    const double radius = norm(r);
    s.closing = std::max(fastest_, along_orbit_ * norm(turn) / (radius * radius) + EARTH_ROTATION);
    return s;
  }

  // How far the next sample may be without stepping over a rise or a set: the satellite
  // turns towards the station at most at `fastest_`, and its elevation changes at most by its
  // speed over its range. Each bound alone keeps every crossing, so the longest of them does.
  // Sampling a slow satellite's peaks, the plane bound is left out: high up it allows long
  // steps, over the short sharp peak of an eccentric orbit's perigee too.
  double step(const Sample& s, bool sampling_peaks) const {
    // The range can shrink during the step: 0.9 / (1 + |el|) keeps the bound (el in radians).
    const double elevation = std::fabs(s.look.elevation * DEGREES);
    double step = s.angle_gap > 0.0 ? s.angle_gap / s.closing
                                    : 0.9 / (1.0 + elevation) * elevation * s.look.range /
                                          std::max(s.speed, 1e-3);
    if (trusts_pull_ && !(sampling_peaks && slow_)) step = std::max(step, plane_step(s));
    return std::clamp(step, SHORTEST_STEP, LONGEST_STEP);
  }

  // Whether the model's velocity is the rate of its position at `time`, to within half the
  // margin: not so for a set propagated far past where its drag terms hold.
  bool velocity_fits(double time) {
    const Sample a = at(time);
    const Sample b = at(time + 1.0);
    if (a.error != Sgp4Error::NONE || b.error != Sgp4Error::NONE) return false;
    for (int i = 0; i < 3; ++i)
      if (std::fabs(b.state.position[i] - a.state.position[i] -
                    0.5 * (a.state.velocity[i] + b.state.velocity[i])) > 0.5 * VELOCITY_MARGIN)
        return false;
    return true;
  }
  // The same scanner on another copy of the model.
  Scanner with(Sgp4& model) const {
    Scanner copy = *this;
    copy.model_ = &model;
    return copy;
  }
  // The plane bound and the peak by the elevation's rate hold only where the velocity fits.
  void distrust_velocity() { trusts_pull_ = false; }
  bool trusts_velocity() const { return trusts_pull_; }

  // Whether the model kept to `pull_` from `a` to `b`: its height against the height its
  // rate and the bound allow. A set far from its epoch can move faster than any orbit; from
  // the first step that shows it, the set is scanned by the other bounds alone. True when the
  // step may stand.
  bool kept_to_pull(const Sample& a, const Sample& b) {
    if (!trusts_pull_) return true;
    const double dt = b.time - a.time;
    const bool kept = std::fabs(b.climb - a.climb) <= pull_ * dt + 2.0 * VELOCITY_MARGIN &&
                      std::fabs(b.height - a.height - a.climb * dt) <=
                          0.5 * pull_ * dt * dt + VELOCITY_MARGIN * dt;
    trusts_pull_ = kept;
    return kept;
  }

 private:
  Sgp4* model_;
  const Station& station_;
  JulianDate start_;
  bool slow_;  // a deep-space set
  Vector3 station_position_{};
  double visible_within_ = 0.0;  // radians
  double fastest_ = 0.0;         // radians per second
  double along_orbit_ = 0.0;     // the fastest turn of the orbit over its turn now
  double pull_ = 0.0;            // km/s^2, the most the height can be accelerated
  bool trusts_pull_ = true;

  // The time the height needs to reach the horizon plane at the most: from h with rate h' away
  // from it, it is at least |h| + h' t - pull t^2 / 2, whose root this is. A pass too short
  // to be seen between two samples would need the height to turn back faster than gravity
  // turns it.
  double plane_step(const Sample& s) const {
    const double away = (s.height > 0.0 ? s.climb : -s.climb) - VELOCITY_MARGIN;
    return (away + std::sqrt(away * away + 2.0 * pull_ * std::fabs(s.height))) / pull_;
  }
};

bool is_up(const Sample& s) { return s.look.elevation > 0.0; }

SkyPoint point_of(const Station& station, const Sample& s) {
  return SkyPoint{s.time, station.look_at(s.state).azimuth, s.look.elevation};
}

// Where `value` changes sign between `before` and `after`, to PRECISION: the last two
// samples, the first on `before`'s side. Regula falsi (the Illinois form) on a smooth value,
// kept within the bracket.
template <typename Value>
std::pair<Sample, Sample> sign_change(Scanner& scan, Sample before, Sample after, Value value,
                                      Sgp4Error& error) {
  const bool before_positive = value(before) > 0.0;
  double weight_before = 1.0, weight_after = 1.0;
  int same_side = 0;  // -1: `before` kept twice, +1: `after` kept twice
  while (after.time - before.time > PRECISION) {
    const double vb = value(before) * weight_before;
    const double va = value(after) * weight_after;
    double t = before.time + (after.time - before.time) * vb / (vb - va);
    // Never at an end: at least a tenth of the precision inside.
    t = std::clamp(t, before.time + PRECISION * 0.45, after.time - PRECISION * 0.45);
    const Sample middle = scan.at(t);
    if (middle.error != Sgp4Error::NONE) {
      error = middle.error;
      break;
    }
    if ((value(middle) > 0.0) == before_positive) {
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
  return {before, after};
}

// The crossing between `before` and `after` (one up, the other not): the sample on the up
// side, so that a rise has elevation 0 or more.
Sample crossing(Scanner& scan, const Sample& before, const Sample& after, Sgp4Error& error) {
  const auto [b, a] = sign_change(
      scan, before, after, [](const Sample& s) { return s.look.elevation; }, error);
  return is_up(b) ? b : a;
}

// The highest point between `low` and `high`, where the elevation has one peak.
Sample golden_highest(Scanner& scan, double low, double high, Sample best, Sgp4Error& error) {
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

// The highest point near `best`, the highest sample, between its neighbours `low` and
// `high`: where the elevation stops rising, on the side it rises to, else (at an end of the
// search, or peaks closer than the samples) by the elevation itself.
Sample highest_near(Scanner& scan, bool deep_space, const Sample& low, const Sample& best,
                    const Sample& high, Sgp4Error& error) {
  const auto rising = [](const Sample& s) { return s.rising; };
  // A slow satellite's peak is too flat for its rate to place it to the second.
  const bool by_rate = scan.trusts_velocity() && !deep_space;
  const bool after = by_rate && best.rising > 0.0 && high.rising < 0.0;
  const bool before = by_rate && best.rising < 0.0 && low.rising > 0.0;
  if (!after && !before) return golden_highest(scan, low.time, high.time, best, error);
  const auto [a, b] = after ? sign_change(scan, best, high, rising, error)
                            : sign_change(scan, low, best, rising, error);
  Sample highest = best;
  for (const Sample& s : {a, b})
    if (s.look.elevation > highest.look.elevation) highest = s;
  return highest;
}

}  // namespace

PassSearch find_passes(Sgp4& model, const Station& station, const JulianDate& start,
                       double window, double overrun) {
  PassSearch result;
  Scanner scan(model, station, start);
  const double limit = window + overrun;
  // A deep-space set is probed at the start only: going back from the end would integrate
  // its resonance from the epoch again.
  if (!scan.velocity_fits(0.0) || (!model.is_deep_space() && !scan.velocity_fits(limit)))
    scan.distrust_velocity();
  Sample s = scan.at(0.0);
  if (s.error != Sgp4Error::NONE) {
    result.error = s.error;
    return result;
  }
  result.start_elevation = s.look.elevation;
  // The next sample; when up and sampling the peaks, at most LONGEST_STEP_UP on.
  const auto next = [&](Scanner& scan, const Sample& from, double until, bool sampling_peaks) {
    for (;;) {
      const bool peaks = sampling_peaks && is_up(from);
      const double step = peaks ? std::min(LONGEST_STEP_UP, scan.step(from, true))
                                : scan.step(from, false);
      const Sample to = scan.at(std::min(until, from.time + step));
      if (to.error != Sgp4Error::NONE || scan.kept_to_pull(from, to)) return to;
    }
  };
  // Up from `from` to the first sample past the set or at `limit`, keeping the highest sample
  // and its neighbours.
  struct Up {
    Sample previous, current, best, best_low, best_high;
  };
  const auto follow_up = [&](Scanner& scan, const Sample& from, bool sampling_peaks) {
    Up up{from, from, from, from, from};
    while (is_up(up.current) && up.current.time < limit) {
      const Sample following = next(scan, up.current, limit, sampling_peaks);
      if (following.error != Sgp4Error::NONE) {
        result.error = following.error;
        break;
      }
      if (up.current.look.elevation >= up.best.look.elevation) {
        up.best = up.current;
        up.best_low = up.previous;
        up.best_high = following;
      }
      up.previous = up.current;
      up.current = following;
    }
    return up;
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
        after = next(scan, after, window, false);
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
    if (pass.in_progress) {
      // Up at the start: first whether it stays up through the window, where no highest
      // point is needed, in long steps. On a copy of the model, which a deep-space set would
      // otherwise integrate from its epoch again to come back.
      Sgp4 ahead = model;
      Scanner quick_scan = scan.with(ahead);
      const Up quick = follow_up(quick_scan, s, false);
      if (result.error != Sgp4Error::NONE) break;
      bool stays = is_up(quick.current) || quick.previous.time >= window;
      if (!stays && quick.current.time > window)
        stays = crossing(quick_scan, quick.previous, quick.current, result.error).time >= window;
      if (result.error != Sgp4Error::NONE) break;
      if (stays) {
        result.always_up = true;
        break;
      }
    }
    // Up: on to the set, sampled close enough to find the highest of its peaks.
    Up up = follow_up(scan, s, true);
    if (result.error != Sgp4Error::NONE) break;
    if (is_up(up.current)) {
      pass.still_up = true;
      pass.los = point_of(station, up.current);
      if (up.current.look.elevation >= up.best.look.elevation) {
        up.best = up.current;
        up.best_low = up.previous;
        up.best_high = up.current;
      }
    } else {
      up.current = crossing(scan, up.previous, up.current, result.error);
      pass.los = point_of(station, up.current);
    }
    pass.highest = point_of(station, highest_near(scan, model.is_deep_space(), up.best_low, up.best,
                                                  up.best_high, result.error));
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
