/*
 * Turns the fixed columns of a two-line set into OMM value texts by moving characters, so no
 * number is rounded on the way. The full set is built by cutting each column range out of its line
 * and passing it to the helper for its notation: plain decimal, assumed point, integer or
 * designator. A column that does not fit its notation is passed on trimmed instead of being
 * refused, except the epoch, which is left empty.
 */
#include "elements/tle_texts.h"

#include "elements/calendar.h"
#include "elements/decimal.h"
#include "elements/epoch.h"
#include "elements/tle_columns.h"
#include "platform/ascii.h"

namespace {

bool all_digits(std::string_view text) {
  for (const char c : text) {
    if (!is_ascii_digit(c)) return false;
  }
  // Empty text is not a number; the callers rely on this to keep blank columns blank.
  return !text.empty();
}

// An integer column without its leading zeros ("00999" is "999", "00000" is "0").
std::string integer_text(std::string_view columns) {
  std::string_view text = without_blanks(columns);
  // Blank or non-numeric columns go back trimmed. For the others, the size test below keeps the
  // last digit, so "00000" ends as "0" and not as nothing.
  if (!all_digits(text)) return std::string(text);
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  return std::string(text);
}

// "98067A  " is "1998-067A": the launch year by the century rule, its number, the piece.
std::string object_id(std::string_view columns) {
  const std::string_view text = without_blanks(columns);
  // Year and launch number need five digits in front; a blank designator leaves here as an empty
  // text.
  if (text.size() < 5 || !all_digits(text.substr(0, 5))) return std::string(text);
  const int year = full_epoch_year((text[0] - '0') * 10 + (text[1] - '0'));
  std::string id = std::to_string(year);
  id += '-';
  id.append(text.substr(2, 3)).append(without_blanks(text.substr(5)));
  return id;
}

}  // namespace

std::string with_leading_zero(std::string_view text) {
  text = without_blanks(text);
  std::string out;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    // A minus is kept and a plus dropped, so "+.5" becomes "0.5". The sign has to come off first,
    // or the point behind it would not be seen and the zero would land before the sign.
    if (text.front() == '-') out += '-';
    text.remove_prefix(1);
  }
  if (!text.empty() && text.front() == '.') out += '0';
  return out.append(text);
}

std::string assumed_point_text(std::string_view columns) {
  // [sign][5 digits][exponent sign][exponent digit]; a blank sign is "+".
  constexpr std::size_t WIDTH = 8;
  const std::string_view trimmed = without_blanks(columns);
  // The untrimmed width is tested because the characters are picked by position; a column cut
  // short by a short line must not reach the indexing below.
  if (columns.size() != WIDTH) return std::string(trimmed);
  const char sign = columns[0];
  const std::string_view mantissa = columns.substr(1, 5);
  const char exponent_sign = columns[6];
  const char exponent = columns[7];
  if ((sign != ' ' && sign != '+' && sign != '-') || !all_digits(mantissa) ||
      (exponent_sign != ' ' && exponent_sign != '+' && exponent_sign != '-') ||
      !is_ascii_digit(exponent))
    return std::string(trimmed);
  // " 94937-4" is put together as "0." + "94937" + "E" + "-" + "4".
  std::string out(sign == '-' ? "-0." : "0.");
  out.append(mantissa);
  out += 'E';
  out += exponent_sign == '-' ? '-' : '+';
  out += exponent;
  return out;
}

FullSet two_line_full_set(std::string_view name, std::string_view line_1, std::string_view line_2,
                          std::int32_t catalog_number) {
  FullSet set;
  set[FullSetField::OBJECT_NAME].assign(name);
  set[FullSetField::OBJECT_ID] = object_id(columns(line_1, TLE_DESIGNATOR));
  // An epoch that cannot be converted leaves the field empty, and the rest of the set is still
  // filled.
  set[FullSetField::EPOCH] =
      two_line_epoch_text(columns(line_1, TLE_EPOCH_YEAR), columns(line_1, TLE_EPOCH_DAY))
          .value_or("");
  set[FullSetField::MEAN_MOTION] = with_leading_zero(columns(line_2, TLE_MEAN_MOTION));
  const std::string_view eccentricity = without_blanks(columns(line_2, TLE_ECCENTRICITY));
  // The column holds only the decimals: "0006869" becomes "0.0006869". Blank or other text gets no
  // "0." in front, so a missing value does not turn into a number.
  set[FullSetField::ECCENTRICITY] = all_digits(eccentricity) ? "0." : "";
  set[FullSetField::ECCENTRICITY].append(eccentricity);
  set[FullSetField::INCLINATION] = with_leading_zero(columns(line_2, TLE_INCLINATION));
  set[FullSetField::RA_OF_ASC_NODE] = with_leading_zero(columns(line_2, TLE_RA_OF_NODE));
  set[FullSetField::ARG_OF_PERICENTER] = with_leading_zero(columns(line_2, TLE_ARG_OF_PERIGEE));
  set[FullSetField::MEAN_ANOMALY] = with_leading_zero(columns(line_2, TLE_MEAN_ANOMALY));
  set[FullSetField::EPHEMERIS_TYPE] = integer_text(columns(line_1, TLE_EPHEMERIS_TYPE));
  set[FullSetField::CLASSIFICATION_TYPE].assign(
      without_blanks(columns(line_1, TLE_CLASSIFICATION)));
  set[FullSetField::NORAD_CAT_ID] = std::to_string(catalog_number);
  set[FullSetField::ELEMENT_SET_NO] = integer_text(columns(line_1, TLE_ELEMENT_SET_NUMBER));
  set[FullSetField::REV_AT_EPOCH] = integer_text(columns(line_2, TLE_EPOCH_REV));
  set[FullSetField::BSTAR] = assumed_point_text(columns(line_1, TLE_BSTAR));
  set[FullSetField::MEAN_MOTION_DOT] = with_leading_zero(columns(line_1, TLE_DECAY_RATE));
  set[FullSetField::MEAN_MOTION_DDOT] = assumed_point_text(columns(line_1, TLE_SECOND_DERIVATIVE));
  set[FullSetField::TLE_LINE1].assign(line_1);
  set[FullSetField::TLE_LINE2].assign(line_2);
  return set;
}
