// Columns written, 1-based:
//   line 1:  1 "1"  3-7 catalog number  8 "U"  10-17 blank designator  19-20 epoch year
//            21-32 epoch day  34-43 first derivative  45-52 " 00000+0"  54-61 " 00000+0"
//            63 "0"  65-68 " 999"  69 check digit
//   line 2:  1 "2"  3-7 catalog number  9-16 inclination  18-25 RA of node
//            27-33 eccentricity, point assumed  35-42 argument of perigee  44-51 mean anomaly
//            53-63 mean motion  64-68 revolution number modulo 100000  69 check digit
#include "lister/tle_export.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "updater/formatted_read.h"
#include "updater/tle_reader.h"

namespace {

constexpr std::size_t LINE_LENGTH = 68;  // before the check digit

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
    return record.catalog_number > 0 ? TleFault::number_too_large : TleFault::value_too_wide;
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
    return TleFault::value_too_wide;
  char year[8];
  std::snprintf(year, sizeof year, "%02d", record.epoch_year);
  char rev[8];
  std::snprintf(rev, sizeof rev, "%5d", record.epoch_rev % 100000);

  const std::string line_1 = "1 " + *catalog + "U          " + year + *day + " " + *derivative +
                             "  00000+0  00000+0 0  999";
  const std::string line_2 = "2 " + *catalog + " " + *inclination + " " + *node + " " +
                             *eccentricity + " " + *perigee + " " + *anomaly + " " + *motion + rev;
  if (line_1.size() != LINE_LENGTH || line_2.size() != LINE_LENGTH) return TleFault::value_too_wide;
  return std::string(name_of(record)) + "\n" + with_check_digit(line_1) + "\n" +
         with_check_digit(line_2) + "\n";
}
