// Lines written by the columns of elements/tle_columns.h. Without a full set, line 1 gets
// classification "U", a blank designator, " 00000+0" for the second derivative and BSTAR,
// ephemeris type "0" and element set number " 999"; line 2's revolution number is taken
// modulo 100000, the element set number modulo 10000.
#include "lister/tle_export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "elements/calendar.h"
#include "elements/decimal.h"
#include "elements/epoch.h"
#include "elements/tle_columns.h"
#include "platform/ascii.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "updater/formatted_read.h"
#include "updater/tle_reader.h"

namespace {

// Length of a line before its check digit, which is appended once the columns are filled.
constexpr std::size_t LINE_LENGTH = TLE_CHECK_DIGIT.first - 1;

// A number printed with `format` when it fills exactly `width` characters.
std::optional<std::string> fixed(const char* format, double value, std::size_t width) {
  if (!std::isfinite(value)) return std::nullopt;
  // Room for the longest "%.8f" of a finite double: a sign, 309 digits, the point and 8 decimals.
  char text[400];
  const int length = std::snprintf(text, sizeof text, format, value);
  // A value too large for its columns prints longer and is refused, not cut: 1000.0 by "%8.4f" is
  // "1000.0000", 9 characters.
  if (length != static_cast<int>(width)) return std::nullopt;
  return std::string(text, static_cast<std::size_t>(length));
}

// The first derivative field: a sign or a blank, then ".dddddddd".
std::optional<std::string> derivative_field(double value) {
  // Ten characters are "0.dddddddd". A value from 1 to 9 is just as wide, so the leading zero is
  // tested too; 0.999999999 rounds to "1.00000000" and is refused.
  const std::optional<std::string> digits = fixed("%.8f", std::fabs(value), 10);
  if (!digits || (*digits)[0] != '0') return std::nullopt;
  // No minus sign before a value that rounds to zero. -0.00000147 becomes "-.00000147".
  return std::string(value < 0 && *digits != "0.00000000" ? "-" : " ") + digits->substr(1);
}

// Seven digits with the point assumed: 0.0205751 is "0205751". A value just under 1, such as
// 0.99999999, rounds up to 10000000, eight digits, and is held at 9999999.
std::optional<std::string> eccentricity_field(double value) {
  if (!std::isfinite(value) || value < 0.0 || value >= 1.0) return std::nullopt;
  const double scaled = std::round(value * 10000000.0);
  char text[16];
  std::snprintf(text, sizeof text, "%07d", static_cast<int>(std::min(scaled, 9999999.0)));
  return std::string(text);
}

// The format's exponent form, point assumed: 0.00004 is " 40000-4"; the exponent must be
// one digit.
std::optional<std::string> exponent_field(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  if (value == 0.0) return std::string(" 00000+0");
  char text[32];
  std::snprintf(text, sizeof text, "%.4e", std::fabs(value));  // "d.dddde+XX"
  const std::string written(text);
  // The field puts the point before the first digit, one place left of where "%e" has it, hence
  // the + 1. 0.00004 prints as "4.0000e-05"; the exponent text starts at index 7, -5 + 1 is -4,
  // and the digits 4 and 0000 are joined below.
  const int exponent = std::atoi(written.c_str() + 7) + 1;
  // Tiny values are refused as well, not written as zero: 1e-11 would need the exponent -10.
  if (exponent < -9 || exponent > 9) return std::nullopt;
  return std::string(value < 0 ? "-" : " ") + written[0] + written.substr(2, 4) +
         (exponent < 0 ? "-" : "+") + static_cast<char>('0' + std::abs(exponent));
}

// What a set's columns are made of.
struct TleValues {
  std::string name;  // code page 437
  std::int32_t catalog_number = 0;
  char classification = 'U';
  std::string designator;            // the format's "98067A", up to 8 characters
  std::optional<std::string> epoch;  // the year and day columns, 14 characters
  double decay_rate = 0.0;
  double second_derivative = 0.0;
  double bstar = 0.0;
  int ephemeris_type = 0;
  int element_set_number = 999;
  double inclination = 0.0;
  double ra_of_node = 0.0;
  double eccentricity = 0.0;
  double arg_of_perigee = 0.0;
  double mean_anomaly = 0.0;
  double mean_motion = 0.0;
  std::int64_t epoch_rev = 0;
};

// "1998-067A" is "98067A".
std::string designator_of(std::string_view object_id) {
  // Text shorter than "1998-067A", or without its hyphen, gives an empty designator, which is
  // written as blanks. Up to six characters after the hyphen are kept.
  if (object_id.size() < 9 || object_id[4] != '-') return {};
  return std::string(object_id.substr(2, 2)) + std::string(object_id.substr(5, 6));
}

// An epoch to the nearest 1e-8 day (864 microseconds): "26279.53064673".
std::optional<std::string> epoch_columns(std::string_view text) {
  const std::optional<std::int64_t> microseconds = iso_epoch_microseconds(text);
  // The day count below starts at 1970, so an earlier epoch gives nothing and row_values keeps the
  // record's own.
  if (!microseconds || *microseconds < 0) return std::nullopt;
  constexpr std::int64_t UNIT = 864;
  constexpr std::int64_t UNITS_PER_DAY = 100000000;
  // Half a unit is added before the division to round to the nearest. The day is taken from the
  // rounded count, so a time that rounds up to midnight moves to the next day and the fraction
  // stays below 1.
  const std::int64_t units = (*microseconds + UNIT / 2) / UNIT;
  std::int64_t day = units / UNITS_PER_DAY;
  // Whole years are taken off until the rest is a day of the current year, counted from 0; the
  // column counts from 1.
  int year = 1970;
  while (day >= days_in_year(year)) day -= days_in_year(year++);
  char columns[32];
  std::snprintf(columns, sizeof columns, "%02d%03d.%08lld", year % 100, static_cast<int>(day) + 1,
                static_cast<long long>(units % UNITS_PER_DAY));
  return std::string(columns);
}

// A field that gives no number falls back, so a row with gaps can still make a set.
double real_or(std::string_view text, double fallback) {
  return decimal_real(text).value_or(fallback);
}

// Copies what a record holds; the other fields keep the defaults of TleValues. An epoch that does
// not fit stays empty, and append_tle_lines then refuses the set as VALUE_TOO_WIDE.
TleValues record_values(const SatRecord& record) {
  TleValues v;
  v.name = std::string(name_of(record));
  v.catalog_number = record.catalog_number;
  // Padded with zeros to three digits before the point: 81.55635677 is "081.55635677". Day 1000
  // would take 13 characters and gives nothing.
  const std::optional<std::string> day = fixed("%012.8f", record.epoch_day, 12);
  if (record.epoch_year >= 0 && record.epoch_year <= 99 && record.epoch_day >= 0 && day) {
    char year[8];
    std::snprintf(year, sizeof year, "%02d", record.epoch_year);
    v.epoch = year + *day;
  }
  v.decay_rate = record.decay_rate;
  v.inclination = record.inclination;
  v.ra_of_node = record.ra_of_node;
  v.eccentricity = record.eccentricity;
  v.arg_of_perigee = record.arg_of_perigee;
  v.mean_anomaly = record.mean_anomaly;
  v.mean_motion = record.mean_motion;
  v.epoch_rev = record.epoch_rev;
  return v;
}

// The row's values where it has them, the record's elsewhere.
TleValues row_values(const SatRecord& record, const FullSetView& row) {
  TleValues v = record_values(record);
  v.name = utf8_to_cp437(row[FullSetField::OBJECT_NAME]);
  const std::string_view classification = row[FullSetField::CLASSIFICATION_TYPE];
  // Anything but a single byte leaves "U".
  if (classification.size() == 1) v.classification = classification[0];
  v.designator = designator_of(row[FullSetField::OBJECT_ID]);
  if (const auto epoch = epoch_columns(row[FullSetField::EPOCH])) v.epoch = *epoch;
  v.decay_rate = real_or(row[FullSetField::MEAN_MOTION_DOT], v.decay_rate);
  // The record has no second derivative or BSTAR to fall back on, so a gap becomes zero.
  v.second_derivative = real_or(row[FullSetField::MEAN_MOTION_DDOT], 0.0);
  v.bstar = real_or(row[FullSetField::BSTAR], 0.0);
  v.ephemeris_type =
      static_cast<int>(decimal_integer(row[FullSetField::EPHEMERIS_TYPE]).value_or(0));
  v.element_set_number =
      static_cast<int>(decimal_integer(row[FullSetField::ELEMENT_SET_NO]).value_or(999));
  v.inclination = real_or(row[FullSetField::INCLINATION], v.inclination);
  v.ra_of_node = real_or(row[FullSetField::RA_OF_ASC_NODE], v.ra_of_node);
  v.eccentricity = real_or(row[FullSetField::ECCENTRICITY], v.eccentricity);
  v.arg_of_perigee = real_or(row[FullSetField::ARG_OF_PERICENTER], v.arg_of_perigee);
  v.mean_anomaly = real_or(row[FullSetField::MEAN_ANOMALY], v.mean_anomaly);
  v.mean_motion = real_or(row[FullSetField::MEAN_MOTION], v.mean_motion);
  v.epoch_rev = decimal_integer(row[FullSetField::REV_AT_EPOCH]).value_or(v.epoch_rev);
  return v;
}

// The name line (at most 24 columns) and the two lines, control characters shown as "?",
// made in one piece when they fit the room of a set with lines of up to 80 columns.
void append_set_lines(std::string& out, std::string_view name, std::string_view line_1,
                      std::string_view line_2) {
  constexpr std::size_t NAME_COLUMNS = 24;
  // The cut counts bytes, so the name has to be in code page 437 by now, where a character is one
  // byte.
  name = name.substr(0, std::min(name.size(), NAME_COLUMNS));
  char set[NAME_COLUMNS + 2 * 80 + 3];
  // put_shown_from_input is given no limit, so the room is checked first: 24 + 2 * 80 + 3 line
  // ends is 187 bytes. This counts on shown text being no longer than its input.
  if (name.size() + line_1.size() + line_2.size() + 3 > sizeof set) {
    for (const std::string_view line : {name, line_1, line_2}) {
      append_shown_from_input(out, line);
      out += '\n';
    }
    return;
  }
  char* at = set;
  for (const std::string_view line : {name, line_1, line_2}) {
    at = put_shown_from_input(at, line);
    *at++ = '\n';
  }
  out.append(set, static_cast<std::size_t>(at - set));
}

// A row's name in code page 437: most are plain ASCII, the same in both.
std::string_view name_in_cp437(std::string_view utf8, std::string& converted) {
  // The result looks into `utf8` or into `converted`, so both must outlive it.
  if (first_non_ascii(utf8, 0) == utf8.size()) return utf8;
  converted = utf8_to_cp437(utf8);
  return converted;
}

// Formats the values first and appends at the very end, so a fault leaves `out` as it was.
std::optional<TleFault> append_tle_lines(std::string& out, const TleValues& v) {
  const std::optional<std::string> catalog = tle_catalog_columns(v.catalog_number);
  // A positive number without columns is above the range; for zero or a negative one the fault is
  // VALUE_TOO_WIDE.
  if (!catalog) return v.catalog_number > 0 ? TleFault::NUMBER_TOO_LARGE : TleFault::VALUE_TOO_WIDE;
  const std::optional<std::string> derivative = derivative_field(v.decay_rate);
  const std::optional<std::string> second = exponent_field(v.second_derivative);
  const std::optional<std::string> bstar = exponent_field(v.bstar);
  const std::optional<std::string> inclination = fixed("%8.4f", v.inclination, 8);
  const std::optional<std::string> node = fixed("%8.4f", v.ra_of_node, 8);
  const std::optional<std::string> eccentricity = eccentricity_field(v.eccentricity);
  const std::optional<std::string> perigee = fixed("%8.4f", v.arg_of_perigee, 8);
  const std::optional<std::string> anomaly = fixed("%8.4f", v.mean_anomaly, 8);
  const std::optional<std::string> motion = fixed("%11.8f", v.mean_motion, 11);
  // Negative counts are refused before the modulo below, whose result would keep the minus sign.
  if (v.epoch_rev < 0 || !v.epoch || !derivative || !second || !bstar || !inclination || !node ||
      !eccentricity || !perigee || !anomaly || !motion || v.ephemeris_type < 0 ||
      v.ephemeris_type > 9 || v.element_set_number < 0)
    return TleFault::VALUE_TOO_WIDE;
  char rev[8];
  std::snprintf(rev, sizeof rev, "%5d", static_cast<int>(v.epoch_rev % 100000));
  char set_number[8];
  std::snprintf(set_number, sizeof set_number, "%4d", v.element_set_number % 10000);
  std::string designator = v.designator;
  // Pads a short or empty designator with blanks and cuts a long one to the field.
  designator.resize(TLE_DESIGNATOR.width(), ' ');

  // The lines start as blanks, so the columns between fields need no writing.
  std::string line_1(LINE_LENGTH, ' ');
  std::string line_2(LINE_LENGTH, ' ');
  // The chain stops at the first text that does not go into its columns. The lines are local, so
  // nothing has reached `out` by then.
  const bool fits = put_columns(line_1, TLE_LINE_NUMBER, "1") &&
                    put_columns(line_1, TLE_CATALOG_NUMBER, *catalog) &&
                    put_columns(line_1, TLE_CLASSIFICATION, std::string(1, v.classification)) &&
                    put_columns(line_1, TLE_DESIGNATOR, designator) &&
                    put_columns(line_1, TLE_EPOCH_YEAR, v.epoch->substr(0, 2)) &&
                    put_columns(line_1, TLE_EPOCH_DAY, v.epoch->substr(2)) &&
                    put_columns(line_1, TLE_DECAY_RATE, *derivative) &&
                    put_columns(line_1, TLE_SECOND_DERIVATIVE, *second) &&
                    put_columns(line_1, TLE_BSTAR, *bstar) &&
                    put_columns(line_1, TLE_EPHEMERIS_TYPE,
                                std::string(1, static_cast<char>('0' + v.ephemeris_type))) &&
                    put_columns(line_1, TLE_ELEMENT_SET_NUMBER, set_number) &&
                    put_columns(line_2, TLE_LINE_NUMBER, "2") &&
                    put_columns(line_2, TLE_CATALOG_NUMBER, *catalog) &&
                    put_columns(line_2, TLE_INCLINATION, *inclination) &&
                    put_columns(line_2, TLE_RA_OF_NODE, *node) &&
                    put_columns(line_2, TLE_ECCENTRICITY, *eccentricity) &&
                    put_columns(line_2, TLE_ARG_OF_PERIGEE, *perigee) &&
                    put_columns(line_2, TLE_MEAN_ANOMALY, *anomaly) &&
                    put_columns(line_2, TLE_MEAN_MOTION, *motion) &&
                    put_columns(line_2, TLE_EPOCH_REV, rev);
  // Any other length would put the check digit in the wrong column.
  if (!fits || line_1.size() != LINE_LENGTH || line_2.size() != LINE_LENGTH)
    return TleFault::VALUE_TOO_WIDE;
  // The digit is computed from the filled columns, so it has to be added last.
  line_1 += static_cast<char>('0' + tle_check_digit(line_1));
  line_2 += static_cast<char>('0' + tle_check_digit(line_2));
  // A row's designator and classification are the file's bytes, control characters too.
  append_set_lines(out, v.name, line_1, line_2);
  return std::nullopt;
}

}  // namespace

std::optional<TleFault> append_tle_set(std::string& out, const SatRecord& record,
                                       const std::optional<FullSetView>& row) {
  if (!row) return append_tle_lines(out, record_values(record));
  const std::string_view line_1 = (*row)[FullSetField::TLE_LINE1];
  const std::string_view line_2 = (*row)[FullSetField::TLE_LINE2];
  // A row's own lines are used when both are there, with the check digits they came with. One
  // alone is not enough: both are then built from the values.
  if (line_1.empty() || line_2.empty()) return append_tle_lines(out, row_values(record, *row));
  // Declared here because the name's view may look into it until the set is appended.
  std::string converted;
  append_set_lines(out, name_in_cp437((*row)[FullSetField::OBJECT_NAME], converted), line_1,
                   line_2);
  return std::nullopt;
}
