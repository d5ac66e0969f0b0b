// Lines written by the columns of elements/tle_columns.h. Line 1 gets classification "U", a
// blank designator, " 00000+0" for the second derivative and BSTAR, ephemeris type "0" and
// element set number " 999"; line 2's revolution number is taken modulo 100000.
#include "lister/tle_export.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "elements/tle_columns.h"
#include "updater/formatted_read.h"
#include "updater/tle_reader.h"

namespace {

constexpr std::size_t LINE_LENGTH = TLE_CHECK_DIGIT.first - 1;

// A number printed with `format` when it fills exactly `width` characters.
std::optional<std::string> fixed(const char* format, double value, std::size_t width) {
  if (!std::isfinite(value)) return std::nullopt;
  char text[400];
  const int length = std::snprintf(text, sizeof text, format, value);
  if (length != static_cast<int>(width)) return std::nullopt;
  return std::string(text, static_cast<std::size_t>(length));
}

// The first derivative field: a sign or a blank, then ".dddddddd".
std::optional<std::string> derivative_field(double value) {
  const std::optional<std::string> digits = fixed("%.8f", std::fabs(value), 10);
  if (!digits || (*digits)[0] != '0') return std::nullopt;
  return std::string(value < 0 && *digits != "0.00000000" ? "-" : " ") + digits->substr(1);
}

std::optional<std::string> eccentricity_field(double value) {
  if (!std::isfinite(value) || value < 0.0 || value >= 1.0) return std::nullopt;
  const double scaled = std::round(value * 10000000.0);
  char text[16];
  std::snprintf(text, sizeof text, "%07d", static_cast<int>(std::min(scaled, 9999999.0)));
  return std::string(text);
}

std::string with_check_digit(std::string line) {
  line += static_cast<char>('0' + tle_check_digit(line));
  return line;
}

}  // namespace

std::variant<std::string, TleFault> tle_set(const SatRecord& record) {
  const std::optional<std::string> catalog = tle_catalog_columns(record.catalog_number);
  if (!catalog)
    return record.catalog_number > 0 ? TleFault::NUMBER_TOO_LARGE : TleFault::VALUE_TOO_WIDE;
  const std::optional<std::string> day = fixed("%012.8f", record.epoch_day, 12);
  const std::optional<std::string> derivative = derivative_field(record.decay_rate);
  const std::optional<std::string> inclination = fixed("%8.4f", record.inclination, 8);
  const std::optional<std::string> node = fixed("%8.4f", record.ra_of_node, 8);
  const std::optional<std::string> eccentricity = eccentricity_field(record.eccentricity);
  const std::optional<std::string> perigee = fixed("%8.4f", record.arg_of_perigee, 8);
  const std::optional<std::string> anomaly = fixed("%8.4f", record.mean_anomaly, 8);
  const std::optional<std::string> motion = fixed("%11.8f", record.mean_motion, 11);
  if (record.epoch_year < 0 || record.epoch_year > 99 || record.epoch_rev < 0 || !day ||
      record.epoch_day < 0 || !derivative || !inclination || !node || !eccentricity || !perigee ||
      !anomaly || !motion)
    return TleFault::VALUE_TOO_WIDE;
  char year[8];
  std::snprintf(year, sizeof year, "%02d", record.epoch_year);
  char rev[8];
  std::snprintf(rev, sizeof rev, "%5d", record.epoch_rev % 100000);

  std::string line_1(LINE_LENGTH, ' ');
  std::string line_2(LINE_LENGTH, ' ');
  const bool fits =
      put_columns(line_1, TLE_LINE_NUMBER, "1") &&
      put_columns(line_1, TLE_CATALOG_NUMBER, *catalog) &&
      put_columns(line_1, TLE_CLASSIFICATION, "U") && put_columns(line_1, TLE_EPOCH_YEAR, year) &&
      put_columns(line_1, TLE_EPOCH_DAY, *day) &&
      put_columns(line_1, TLE_DECAY_RATE, *derivative) &&
      put_columns(line_1, TLE_SECOND_DERIVATIVE, " 00000+0") &&
      put_columns(line_1, TLE_BSTAR, " 00000+0") && put_columns(line_1, TLE_EPHEMERIS_TYPE, "0") &&
      put_columns(line_1, TLE_ELEMENT_SET_NUMBER, " 999") &&
      put_columns(line_2, TLE_LINE_NUMBER, "2") &&
      put_columns(line_2, TLE_CATALOG_NUMBER, *catalog) &&
      put_columns(line_2, TLE_INCLINATION, *inclination) &&
      put_columns(line_2, TLE_RA_OF_NODE, *node) &&
      put_columns(line_2, TLE_ECCENTRICITY, *eccentricity) &&
      put_columns(line_2, TLE_ARG_OF_PERIGEE, *perigee) &&
      put_columns(line_2, TLE_MEAN_ANOMALY, *anomaly) &&
      put_columns(line_2, TLE_MEAN_MOTION, *motion) && put_columns(line_2, TLE_EPOCH_REV, rev);
  if (!fits || line_1.size() != LINE_LENGTH || line_2.size() != LINE_LENGTH)
    return TleFault::VALUE_TOO_WIDE;
  return std::string(name_of(record)) + "\n" + with_check_digit(line_1) + "\n" +
         with_check_digit(line_2) + "\n";
}
