/*
 * Turns the text of OMM values into numbers and epochs, giving back an empty result or a fault
 * instead of a partly read value. Reals and integers are checked against a strict form first and
 * only then handed to from_chars. An epoch is cut into fields by position, reduced to a day of the
 * year plus seconds, and passed to day_with_fraction, which divides in decimal so that the result
 * is rounded to a double only once. The functions share no state.
 */
#include "updater/omm_values.h"

#include <charconv>
#include <string>

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;
// Digits of the quotient past those of the seconds: enough that no cut can move the value
// across the midpoint of two doubles near a day count (their spacing is above 1e-14).
constexpr int EXTRA_QUOTIENT_DIGITS = 40;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Gives 0 when `at` lies at or past the end, so callers may ask about the place after the last
// character.
std::size_t digits_from(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && is_digit(text[end])) ++end;
  return end - at;
}

// A fixed count of digits at `at`, as a number; nothing when one of them is no digit.
std::optional<int> fixed_digits(std::string_view text, std::size_t at, std::size_t count) {
  // This check lets omm_epoch ask for fields before it has tested the length of the text.
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!is_digit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// A leading "+" dropped, since from_chars takes none; "+-5" keeps its "-" and fails, as one
// sign only is allowed.
std::string_view without_sign_plus(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

int days_in_year(int year) { return is_leap_year(year) ? 366 : 365; }

// For March of a leap year this is 31 + 29 = 60, so 1 March is day 61.
int days_before_month(int year, int month) {
  int days = 0;
  for (int earlier = 1; earlier < month; ++earlier) days += days_in_month(year, earlier);
  return days;
}

}  // namespace

std::string_view without_blanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table unchecked; omm_epoch tests the month before
// it calls this.
int days_in_month(int year, int month) {
  static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return DAYS[month - 1] + (month == 2 && is_leap_year(year) ? 1 : 0);
}

// The form is checked by hand because from_chars also takes "nan" and "inf", which must not pass
// as values. Digits may be missing on one side of the point, so ".5" and "5." are read, but "."
// and "1e" are not. A value beyond the range of a double gives nothing.
std::optional<double> omm_real(std::string_view text) {
  text = without_sign_plus(without_blanks(text));
  std::size_t at = !text.empty() && text.front() == '-' ? 1 : 0;
  const std::size_t whole = digits_from(text, at);
  at += whole;
  std::size_t decimals = 0;
  if (at < text.size() && text[at] == '.') {
    decimals = digits_from(text, at + 1);
    at += 1 + decimals;
  }
  if (whole == 0 && decimals == 0) return std::nullopt;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent_at = at + 1;
    if (exponent_at < text.size() && (text[exponent_at] == '+' || text[exponent_at] == '-'))
      ++exponent_at;
    const std::size_t exponent_digits = digits_from(text, exponent_at);
    if (exponent_digits == 0) return std::nullopt;
    at = exponent_at + exponent_digits;
  }
  if (at != text.size()) return std::nullopt;
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// The 64-bit result lets a caller tell 2147483648, a number too large for a 32-bit field, from
// text that is no number. Past 64 bits that distinction ends and nothing is returned.
std::optional<std::int64_t> omm_integer(std::string_view text) {
  text = without_sign_plus(without_blanks(text));
  const std::size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
  if (digits_from(text, sign) == 0 || sign + digits_from(text, sign) != text.size())
    return std::nullopt;
  std::int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

double day_with_fraction(int day, std::int64_t whole_seconds, std::string_view second_decimals) {
  // Seconds of a whole day or more carry into the day. Day 211 with 43200 seconds makes 18273600,
  // which gives 211 and a remainder of 43200; the first digit is then 432000 / 86400 = 5, hence
  // "211.5".
  const std::int64_t total = std::int64_t{day} * SECONDS_PER_DAY + whole_seconds;
  std::string text = std::to_string(total / SECONDS_PER_DAY);
  std::int64_t remainder = total % SECONDS_PER_DAY;
  text += '.';
  // Long division of the decimal seconds by 86400, one digit at a time.
  for (std::size_t i = 0; i < second_decimals.size() + EXTRA_QUOTIENT_DIGITS &&
                          (remainder != 0 || i < second_decimals.size());
       ++i) {
    const int digit = i < second_decimals.size() ? second_decimals[i] - '0' : 0;
    remainder = remainder * 10 + digit;
    // The remainder is below 86400 before each step, so it is at most 863999 here and the quotient
    // is a single digit.
    text += static_cast<char>('0' + remainder / SECONDS_PER_DAY);
    remainder %= SECONDS_PER_DAY;
  }
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

EpochResult omm_epoch(std::string_view text) {
  const EpochResult not_a_date{{}, EpochFault::not_a_date};
  text = without_blanks(text);
  if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) text.remove_suffix(1);
  const std::optional<int> year = fixed_digits(text, 0, 4);
  if (!year || text.size() < 5 || text[4] != '-') return not_a_date;
  int day_of_year = 0;
  std::size_t at = 5;
  // Three digits in a row mean a day of the year, as in 2026-211; a month has two digits before
  // its "-".
  if (digits_from(text, at) == 3) {
    day_of_year = *fixed_digits(text, at, 3);
    at += 3;
    if (day_of_year < 1 || day_of_year > days_in_year(*year)) return not_a_date;
  } else {
    const std::optional<int> month = fixed_digits(text, at, 2);
    const std::optional<int> day = fixed_digits(text, at + 3, 2);
    if (!month || !day || text.size() < at + 5 || text[at + 2] != '-') return not_a_date;
    if (*month < 1 || *month > 12 || *day < 1 || *day > days_in_month(*year, *month))
      return not_a_date;
    day_of_year = days_before_month(*year, *month) + *day;
    at += 5;
  }
  const std::optional<int> hour = fixed_digits(text, at + 1, 2);
  const std::optional<int> minute = fixed_digits(text, at + 4, 2);
  const std::optional<int> second = fixed_digits(text, at + 7, 2);
  // The length is tested first, so the separators are looked at only when they exist.
  if (text.size() < at + 9 || text[at] != 'T' || text[at + 3] != ':' || text[at + 6] != ':')
    return not_a_date;
  if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 60) return not_a_date;
  if (*second == 60 && (*hour != 23 || *minute != 59)) return not_a_date;  // a leap second only
  at += 9;
  std::string_view decimals;
  if (at < text.size() && text[at] == '.') {
    decimals = text.substr(at + 1, digits_from(text, at + 1));
    at += 1 + decimals.size();
  }
  if (at != text.size()) return not_a_date;
  const std::int64_t seconds = std::int64_t{*hour} * 3600 + *minute * 60 + *second;
  // A leap second in mid-year needs no special case: 23:59:60 is 86400 seconds, which
  // day_with_fraction carries to the start of the next day.
  OmmEpoch epoch{*year, day_with_fraction(day_of_year, seconds, decimals)};
  // The leap second of the last day, or seconds that round to its end, are the next year's:
  // no day of the year lies past the year's last day.
  if (epoch.day >= days_in_year(*year) + 1) {
    // Counts seconds from the start of the next year. For 2026-12-31T23:59:60 this is -86400 +
    // 86400 = 0, so day 1.0 of 2027. A negative count means the time only rounded up to the year's
    // end, and the result is set to exactly 1.0.
    const std::int64_t into_next =
        std::int64_t{day_of_year - days_in_year(*year) - 1} * SECONDS_PER_DAY + seconds;
    epoch = {*year + 1, into_next < 0 ? 1.0 : day_with_fraction(1, into_next, decimals)};
  }
  // The window is checked after the carry, so the year tested is the one returned: the leap second
  // at the end of 1956 would count as 1957.
  if (epoch.year < FIRST_EPOCH_YEAR || epoch.year > LAST_EPOCH_YEAR)
    return {{}, EpochFault::out_of_range};
  return {epoch, EpochFault::none};
}
