/*
 * Runs the SGP4 model over the verification sets that an installed Python package carries and
 * compares each state with the expected output. The sets are read by fixed columns into a Case and
 * the expected text into a list; the two are paired by their order in the files, and the catalog
 * number is only a cross-check. A second test takes its set from the code and checks that earlier
 * calls on a model leave later results unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "orbit/sgp4.h"

namespace {

// The official verification set and its expected output, as Debian's python3-sgp4 ships them.
std::string sgp4_package_folder() {
  std::FILE* pipe = popen(
      "/usr/bin/python3 -c 'import sgp4, os; print(os.path.dirname(sgp4.__file__))' 2>/dev/null",
      "r");
  if (pipe == nullptr) return "";
  char line[4096] = "";
  // Only the first line is read. If the import fails, nothing is printed, fgets gives null and the
  // folder comes back empty, which the test reports as a missing package.
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  pclose(pipe);
  std::string folder = read ? line : "";
  while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r')) folder.pop_back();
  return folder;
}

// Columns are 1-based and inclusive: 3 to 7 takes five characters from index 2. A line that ends
// before `first` gives an empty string, where substr alone could throw.
std::string columns(const std::string& line, std::size_t first, std::size_t last) {
  return first - 1 < line.size() ? line.substr(first - 1, last - first + 1) : "";
}

// "-11606-4" as -0.11606e-4: sign, five digits after an implied point, exponent.
double implied_point(const std::string& field) {
  std::string text;
  for (char c : field)
    if (c != ' ') text += c;
  if (text.empty()) return 0.0;
  std::string sign;
  if (text[0] == '-' || text[0] == '+') {
    sign = text.substr(0, 1);
    text.erase(0, 1);
  }
  // The leading sign is already cut off, so the first sign found here belongs to the exponent:
  // "11606-4" splits at index 5 and stod gets "-0.11606e-4". Without an exponent the whole text is
  // digits and "e0" is added.
  const std::size_t exponent = text.find_first_of("+-");
  return std::stod(sign + "0." + text.substr(0, exponent) + "e" +
                   (exponent == std::string::npos ? "0" : text.substr(exponent)));
}

struct Case {
  int catalog = 0;
  MeanElements elements;
  double start = 0, stop = 0, step = 0;
};

Case read_case(const std::string& line1, const std::string& line2) {
  Case c;
  c.catalog = std::stoi(columns(line1, 3, 7));
  const int year = std::stoi(columns(line1, 19, 20));
  // Two-digit years from 57 up belong to the 1900s, those below to the 2000s: 57 is 1957, 06 is
  // 2006.
  const JulianDate epoch =
      two_line_epoch(year < 57 ? 2000 + year : 1900 + year, std::stod(columns(line1, 21, 32)));
  c.elements.epoch_jd = epoch.day;
  c.elements.epoch_jd_fraction = epoch.fraction;
  c.elements.bstar = implied_point(columns(line1, 54, 61));
  c.elements.inclination = std::stod(columns(line2, 9, 16));
  c.elements.ra_of_node = std::stod(columns(line2, 18, 25));
  // The field has an implied leading point: "6877146" is 0.6877146.
  c.elements.eccentricity = std::stod("0." + columns(line2, 27, 33));
  c.elements.arg_of_perigee = std::stod(columns(line2, 35, 42));
  c.elements.mean_anomaly = std::stod(columns(line2, 44, 51));
  c.elements.mean_motion = std::stod(columns(line2, 53, 63));
  // The verification sets carry start, stop and step in minutes after column 69. A line of exactly
  // 69 characters, as in the second test, leaves all three at zero; a shorter one makes substr
  // throw.
  std::istringstream times(line2.substr(69));
  times >> c.start >> c.stop >> c.step;
  return c;
}

struct Line {
  double t;
  double values[6];
};

struct ExpectedCase {
  int catalog;
  std::vector<Line> lines;
};

// In the order of the sets: a catalog number can come twice.
std::vector<ExpectedCase> expected_output(const std::string& path) {
  std::vector<ExpectedCase> out;
  std::ifstream in(path);
  std::string text;
  std::vector<Line>* current = nullptr;
  while (std::getline(in, text)) {
    if (text.find("xx") != std::string::npos) {
      out.push_back({std::stoi(text), {}});
      // Taken anew after each push_back, since growing the vector may move its elements and leave
      // the old pointer dangling.
      current = &out.back().lines;
      continue;
    }
    std::istringstream fields(text);
    Line line{};
    fields >> line.t;
    for (double& v : line.values) fields >> v;
    // A line with fewer than seven numbers fails the stream and is skipped; text after the seventh
    // is ignored.
    if (fields && current != nullptr) current->push_back(line);
  }
  return out;
}

// The times the reference's driver steps through: the epoch, then start to stop by step,
// stop itself last.
std::vector<double> times_of(const Case& c) {
  std::vector<double> times{0.0};
  double t = c.start;
  // One step back, so that the loop's first addition lands on start. A start of zero is not moved
  // back, as the epoch is already in the list. Start 120, stop 200, step 40 gives 0, 120, 160,
  // 200. The step must be above zero, or the loop would not end.
  if (std::fabs(t) > 1.0e-8) t -= c.step;
  while (t < c.stop) {
    t += c.step;
    if (t > c.stop) t = c.stop;
    times.push_back(t);
  }
  return times;
}

TEST(Sgp4Verification, EveryCaseWithinTolerancesAndStopsWithTheReferenceErrors) {
  const std::string folder = sgp4_package_folder();
  ASSERT_FALSE(folder.empty()) << "python3-sgp4 is not installed for /usr/bin/python3";
  std::ifstream sets(folder + "/SGP4-VER.TLE");
  ASSERT_TRUE(sets) << folder;
  const auto expected = expected_output(folder + "/tcppver.out");
  ASSERT_EQ(expected.size(), 33u);

  // Where the expected output ends early, the error of the next step.
  const std::map<int, Sgp4Error> stops = {
      {33333, Sgp4Error::SEMI_LATUS_RECTUM}, {28350, Sgp4Error::ECCENTRICITY},
      {22312, Sgp4Error::ECCENTRICITY},      {28872, Sgp4Error::DECAYED},
      {29141, Sgp4Error::DECAYED},           {20413, Sgp4Error::DECAYED},
      {33334, Sgp4Error::PERTURBED_ECCENTRICITY}};
  std::string line, line1;
  int cases = 0;
  while (std::getline(sets, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("1 ", 0) == 0) line1 = line;
    if (line.rfind("2 ", 0) != 0) continue;
    const Case c = read_case(line1, line);
    ++cases;
    SCOPED_TRACE("case " + std::to_string(c.catalog));
    ASSERT_LT(cases - 1, static_cast<int>(expected.size()));
    ASSERT_EQ(expected[cases - 1].catalog, c.catalog);
    // A copy, so that clearing it leaves the expected output whole. With no lines left, the very
    // first step must already give the listed error.
    std::vector<Line> lines = expected[cases - 1].lines;
    if (c.catalog == 33334) lines.clear();  // its t = 0 line is the driver's leftover
    Sgp4 model(c.elements);
    const std::vector<double> times = times_of(c);
    std::size_t compared = 0;
    for (double t : times) {
      const Propagation p = model.at(t);
      // Tested before the next line is indexed: once the expected lines run out, this step must
      // fail with the error listed for the case.
      if (compared == lines.size()) {
        ASSERT_TRUE(stops.contains(c.catalog)) << "more steps than expected at t = " << t;
        EXPECT_EQ(static_cast<int>(p.error), static_cast<int>(stops.at(c.catalog)))
            << "at t = " << t;
        break;
      }
      const Line& want = lines[compared++];
      ASSERT_EQ(p.error, Sgp4Error::NONE) << "t = " << t;
      EXPECT_NEAR(t, want.t, 2e-7);
      const double position_tolerance = c.catalog == 20413 && t > 1440.0 * 365 ? 2e-6 : 2e-7;
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(p.state.position[i], want.values[i], position_tolerance)
            << "t = " << t << " axis " << i;
        EXPECT_NEAR(p.state.velocity[i], want.values[3 + i], 2e-7) << "t = " << t;
      }
    }
    EXPECT_EQ(compared, lines.size()) << "the reference has more lines";
  }
  EXPECT_EQ(cases, 33);
}

TEST(Sgp4Verification, ResonanceStateGivesTheSameResultsInAnyOrder) {
  // A 12-hour Molniya set (half-day resonance): going back and forth must not change results.
  Case c = read_case("1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813",
                     "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656");
  Sgp4 forward(c.elements);
  const Propagation late = forward.at(2880.0);
  Sgp4 jumping(c.elements);
  // Times on both sides of the epoch move the kept resonance state away before 2880 is asked for;
  // the positions must then match exactly, without a tolerance.
  jumping.at(-5000.0);
  jumping.at(9000.0);
  const Propagation again = jumping.at(2880.0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(late.state.position[i], again.state.position[i]);
}

}  // namespace
