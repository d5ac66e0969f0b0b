/*
 * Checks the pass search against a slow but simple reference built from the same model. The
 * reference samples the elevation at a fixed step, bisects each change of sign and refines the
 * highest sample by golden section; the search then has to give the same rises, sets and peaks.
 * The two lists are walked side by side in order of time, with passes below 0.1 degree allowed to
 * appear in one and not in the other.
 */
#include "orbit/pass_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Rises count within three days; the day after them lets a pass that is still up at the end be
// followed to its set.
constexpr double WINDOW = 3 * 86400.0;
constexpr double OVERRUN = 86400.0;
constexpr double DENSE = 5.0;  // seconds; a pass rising 0.1 degree lasts over a minute

struct Orbit {
  const char* name;
  double mean_motion, eccentricity, inclination, node, perigee, anomaly, bstar;
};

MeanElements elements_of(const Orbit& o, const JulianDate& epoch) {
  MeanElements e;
  e.epoch_jd = epoch.day;
  e.epoch_jd_fraction = epoch.fraction;
  e.mean_motion = o.mean_motion;
  e.eccentricity = o.eccentricity;
  e.inclination = o.inclination;
  e.ra_of_node = o.node;
  e.arg_of_perigee = o.perigee;
  e.mean_anomaly = o.anomaly;
  e.bstar = o.bstar;
  return e;
}

double elevation_at(Sgp4& model, const Station& station, const JulianDate& start, double t) {
  const GroundState g = earth_fixed_at(model, {start.day, start.fraction + t / 86400.0});
  double range = 0.0;
  return station.elevation_of(g.state.position, range);
}

// Where the elevation crosses zero between `down` and `up` (or `up` and `down`), by bisection.
double bisected(Sgp4& model, const Station& station, const JulianDate& start, double a, double b) {
  const bool a_up = elevation_at(model, station, start, a) > 0.0;
  // A bracket of 5 s takes 13 halvings to come under 1 ms, far inside the 0.05 s the test allows.
  while (b - a > 1e-3) {
    const double m = 0.5 * (a + b);
    (elevation_at(model, station, start, m) > 0.0) == a_up ? a = m : b = m;
  }
  return 0.5 * (a + b);
}

// The highest elevation within DENSE seconds of `t`, by golden section.
double peak_near(Sgp4& model, const Station& station, const JulianDate& start, double t) {
  constexpr double GOLDEN = 0.6180339887498949;
  // Cut off at 0 so that a pass already up at the start is not given a peak from before it.
  double low = std::max(0.0, t - DENSE), high = t + DENSE;
  while (high - low > 1e-3) {
    const double a = high - GOLDEN * (high - low), b = low + GOLDEN * (high - low);
    elevation_at(model, station, start, a) > elevation_at(model, station, start, b) ? high = b
                                                                                    : low = a;
  }
  return elevation_at(model, station, start, 0.5 * (low + high));
}

// Times are in seconds from the start and the highest elevation in degrees; los stays -1 for a
// pass that has not set by the end of the scan.
struct Reference {
  double aos, los, highest, highest_time;
};

// The passes by elevations every DENSE seconds, rises and sets bisected.
std::vector<Reference> dense_passes(Sgp4& model, const Station& station, const JulianDate& start) {
  std::vector<Reference> passes;
  double previous = elevation_at(model, station, start, 0.0);
  if (previous > 0.0) passes.push_back({0.0, -1.0, previous, 0.0});
  for (double t = DENSE; t <= WINDOW + OVERRUN; t += DENSE) {
    const double e = elevation_at(model, station, start, t);
    if (e > 0.0 && previous <= 0.0) {
      const double aos = bisected(model, station, start, t - DENSE, t);
      // The last pass has already been closed here, since the sample before was down, so nothing
      // is left open.
      if (aos >= WINDOW) break;
      passes.push_back({aos, -1.0, e, t});
    } else if (e <= 0.0 && previous > 0.0) {
      passes.back().los = bisected(model, station, start, t - DENSE, t);
    }
    // A sample that is up always has a pass to belong to: one was added at the start or at the
    // rise just above.
    if (e > 0.0 && e > passes.back().highest)
      passes.back().highest = e, passes.back().highest_time = t;
    previous = e;
  }
  // The larger value is kept, so the refinement can raise the sampled peak but not lower it.
  for (Reference& p : passes)
    p.highest = std::max(p.highest, peak_near(model, station, start, p.highest_time));
  return passes;
}

// The search against a dense scan of the same model: every pass rising 0.1 degree or more
// found, no other, rises, sets and highest elevations as the bisection and the golden section
// on the dense samples find them. Low, fast, eccentric, half-day and synchronous orbits at three
// latitudes.
TEST(PassSearch, FindsWhatADenseScanFinds) {
  // The first three have periods of about 93 to 120 minutes; the last two, at about 718 and 1436,
  // are past the 225 at which the model takes on its deep-space terms.
  const Orbit orbits[] = {
      {"station-like", 15.50, 0.0005, 51.64, 120.0, 80.0, 280.0, 3e-4},
      {"sun-synchronous", 14.20, 0.0012, 98.20, 200.0, 90.0, 270.0, 1e-4},
      {"eccentric low", 12.00, 0.1000, 65.00, 40.0, 300.0, 60.0, 1e-5},
      {"half-day", 2.006, 0.7200, 63.40, 300.0, 270.0, 10.0, 0.0},
      {"synchronous", 1.0027, 0.0004, 5.00, 80.0, 100.0, 250.0, 0.0},
  };
  const Geodetic places[] = {{48.854, 2.292, 0.0}, {78.223, 15.627, 0.45}, {-0.2, -78.5, 2.8}};
  const JulianDate epoch = julian_date(2026, 10, 12, 6, 0, 0.0);
  // 42 hours after the epoch, so the scan starts at 2520 minutes of model time.
  const JulianDate start = julian_date(2026, 10, 14, 0, 0, 0.0);
  int compared = 0;
  for (const Orbit& orbit : orbits) {
    for (const Geodetic& place : places) {
      const std::string label = std::string(orbit.name) + " at " + std::to_string(place.latitude);
      const Station station(place);
      // Each side has its own model, so neither starts from resonance state that the other's calls
      // left behind.
      Sgp4 reference_model(elements_of(orbit, epoch));
      const std::vector<Reference> want = dense_passes(reference_model, station, start);
      Sgp4 model(elements_of(orbit, epoch));
      const PassSearch got = find_passes(model, station, start, WINDOW, OVERRUN);
      ASSERT_EQ(got.error, Sgp4Error::NONE) << label;
      // One pass, up from the start and not set within the window, is what the search reports as
      // always_up with no passes.
      if (want.size() == 1 && want[0].aos == 0.0 && (want[0].los < 0.0 || want[0].los >= WINDOW)) {
        EXPECT_TRUE(got.always_up) << label;
        continue;
      }
      EXPECT_FALSE(got.always_up) << label;
      std::size_t next = 0;
      for (const Reference& w : want) {
        if (w.highest < 0.1) continue;
        // Passes that rise more than a second before the wanted one have no partner, and may only
        // be grazing ones.
        while (next < got.passes.size() && got.passes[next].aos.time < w.aos - 1.0) {
          EXPECT_LT(got.passes[next].highest.elevation, 0.1) << label << " extra pass";
          ++next;
        }
        ASSERT_LT(next, got.passes.size()) << label << " pass at " << w.aos << " s missed";
        const Pass& p = got.passes[next++];
        EXPECT_NEAR(p.aos.time, w.aos, 0.05) << label;
        if (w.los >= 0.0) {
          EXPECT_NEAR(p.los.time, w.los, 0.05) << label;
        }
        EXPECT_NEAR(p.highest.elevation, w.highest, 1e-3) << label << " at " << w.aos;
        ++compared;
      }
      for (; next < got.passes.size(); ++next)
        EXPECT_LT(got.passes[next].highest.elevation, 0.1) << label << " extra pass";
    }
  }
  // Keeps the test from succeeding when the loops above compared little or nothing.
  EXPECT_GT(compared, 100);
}

}  // namespace
