#include "elements/epoch.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "elements/calendar.h"
#include "elements/decimal.h"
#include "platform/ascii.h"

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;
constexpr std::int64_t MICROSECONDS_PER_SECOND = 1000000;
constexpr std::int64_t MICROSECONDS_PER_DAY = SECONDS_PER_DAY * MICROSECONDS_PER_SECOND;
constexpr std::size_t MICROSECOND_DECIMALS = 6;
// Digits of the quotient past those of the seconds: enough that no cut can move the value
// across the midpoint of two doubles near a day count (their spacing is above 1e-14).
constexpr int EXTRA_QUOTIENT_DIGITS = 40;

std::size_t digits_from(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && is_ascii_digit(text[end])) ++end;
  return end - at;
}

// A fixed count of digits at `at`, as a number; nothing when one of them is no digit.
std::optional<int> fixed_digits(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!is_ascii_digit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// An ISO epoch cut into its parts.
struct EpochParts {
  int year = 0;
  int day_of_year = 0;
  std::int64_t seconds = 0;    // of the day
  std::string_view decimals;   // of the second, as written
  bool calendar_form = false;  // month and day rather than day of the year
  bool zone_letter = false;
};

std::optional<EpochParts> epoch_parts(std::string_view text, EpochFault& fault) {
  fault = EpochFault::NOT_A_DATE;
  EpochParts parts;
  text = without_blanks(text);
  if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) {
    text.remove_suffix(1);
    parts.zone_letter = true;
  }
  const std::optional<int> year = fixed_digits(text, 0, 4);
  if (!year || text.size() < 5 || text[4] != '-') return std::nullopt;
  std::size_t at = 5;
  if (digits_from(text, at) == 3) {
    parts.day_of_year = *fixed_digits(text, at, 3);
    at += 3;
    if (parts.day_of_year < 1 || parts.day_of_year > days_in_year(*year)) return std::nullopt;
  } else {
    const std::optional<int> month = fixed_digits(text, at, 2);
    const std::optional<int> day = fixed_digits(text, at + 3, 2);
    if (!month || !day || text.size() < at + 5 || text[at + 2] != '-') return std::nullopt;
    if (*month < 1 || *month > 12 || *day < 1 || *day > days_in_month(*year, *month))
      return std::nullopt;
    parts.day_of_year = days_before_month(*year, *month) + *day;
    parts.calendar_form = true;
    at += 5;
  }
  const std::optional<int> hour = fixed_digits(text, at + 1, 2);
  const std::optional<int> minute = fixed_digits(text, at + 4, 2);
  const std::optional<int> second = fixed_digits(text, at + 7, 2);
  if (text.size() < at + 9 || text[at] != 'T' || text[at + 3] != ':' || text[at + 6] != ':')
    return std::nullopt;
  if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 60)
    return std::nullopt;
  if (*second == 60 && (*hour != 23 || *minute != 59)) return std::nullopt;  // a leap second
  at += 9;
  if (at < text.size() && text[at] == '.') {
    parts.decimals = text.substr(at + 1, digits_from(text, at + 1));
    at += 1 + parts.decimals.size();
  }
  if (at != text.size()) return std::nullopt;
  if (*year < FIRST_EPOCH_YEAR || *year > LAST_EPOCH_YEAR) {
    fault = EpochFault::OUT_OF_RANGE;
    return std::nullopt;
  }
  parts.year = *year;
  parts.seconds = std::int64_t{*hour} * 3600 + *minute * 60 + *second;
  fault = EpochFault::NONE;
  return parts;
}

__extension__ typedef unsigned __int128 Wide;

// Decimal digits of a fraction times `unit`, to the nearest whole number (half rounds up).
// Digits past the 18th cannot move a result in microseconds.
std::int64_t rounded_fraction(std::string_view digits, std::int64_t unit) {
  constexpr std::size_t MOST_DIGITS = 18;
  Wide numerator = 0;
  Wide denominator = 1;
  for (std::size_t i = 0; i < digits.size() && i < MOST_DIGITS; ++i) {
    numerator = numerator * 10 + static_cast<unsigned>(digits[i] - '0');
    denominator *= 10;
  }
  numerator *= static_cast<Wide>(unit);
  return static_cast<std::int64_t>((numerator + denominator / 2) / denominator);
}

std::int64_t microseconds_of(const EpochParts& parts) {
  const std::int64_t day = days_to_year(parts.year) + parts.day_of_year - 1;
  return day * MICROSECONDS_PER_DAY + parts.seconds * MICROSECONDS_PER_SECOND +
         rounded_fraction(parts.decimals, MICROSECONDS_PER_SECOND);
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }

}  // namespace

double day_with_fraction(int day, std::int64_t whole_seconds, std::string_view second_decimals) {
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
    text += static_cast<char>('0' + remainder / SECONDS_PER_DAY);
    remainder %= SECONDS_PER_DAY;
  }
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

EpochResult iso_epoch(std::string_view text) {
  EpochFault fault = EpochFault::NONE;
  const std::optional<EpochParts> parts = epoch_parts(text, fault);
  if (!parts) return {{}, fault};
  YearDay epoch{parts->year,
                day_with_fraction(parts->day_of_year, parts->seconds, parts->decimals)};
  // The leap second of the last day, or seconds that round to its end, are the next year's:
  // no day of the year lies past the year's last day.
  const int year_days = days_in_year(parts->year);
  if (epoch.day >= year_days + 1) {
    const std::int64_t into_next =
        std::int64_t{parts->day_of_year - year_days - 1} * SECONDS_PER_DAY + parts->seconds;
    epoch = {parts->year + 1,
             into_next < 0 ? 1.0 : day_with_fraction(1, into_next, parts->decimals)};
    if (epoch.year > LAST_EPOCH_YEAR) return {{}, EpochFault::OUT_OF_RANGE};
  }
  return {epoch, EpochFault::NONE};
}

std::optional<std::int64_t> epoch_microseconds(const YearDay& epoch) {
  if (!std::isfinite(epoch.day) || epoch.day < 1.0 || epoch.day >= days_in_year(epoch.year) + 1.0)
    return std::nullopt;
  const double whole = std::floor(epoch.day);
  // The fraction is exact, m / 2^shift from its bits (a normal double, as the day is 1 or
  // more); m x 86400e6 needs more than 64 bits.
  const auto bits = std::bit_cast<std::uint64_t>(epoch.day - whole);
  const std::uint64_t m =
      bits == 0 ? 0 : (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  const int shift = 1075 - static_cast<int>(bits >> 52);
  std::int64_t of_day = 0;
  if (m != 0 && shift < 120) {
    const Wide product = Wide{m} * static_cast<Wide>(MICROSECONDS_PER_DAY);
    of_day = static_cast<std::int64_t>((product + (Wide{1} << (shift - 1))) >> shift);
  }
  const auto day = days_to_year(epoch.year) + static_cast<std::int64_t>(whole) - 1;
  return day * MICROSECONDS_PER_DAY + of_day;
}

namespace {

// The calendar form to the second or with up to six decimals, no blank and no zone letter,
// as the full-set file writes every epoch: read at once. Nothing for any other text, which
// goes the general way (as does a leap second).
std::optional<std::int64_t> plain_calendar_microseconds(std::string_view text) {
  constexpr std::size_t WHOLE_SECONDS = 19;  // "2024-06-23T12:20:28"
  constexpr std::size_t MOST_DECIMALS = 6;
  if (text.size() < WHOLE_SECONDS || text.size() == WHOLE_SECONDS + 1 ||
      text.size() > WHOLE_SECONDS + 1 + MOST_DECIMALS)
    return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
      (text.size() > WHOLE_SECONDS && text[WHOLE_SECONDS] != '.'))
    return std::nullopt;
  unsigned not_digits = 0;
  const auto number = [&](std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
      const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
      not_digits |= digit > 9 ? 1U : 0U;
      value = value * 10 + static_cast<int>(digit);
    }
    return value;
  };
  const int year = number(0, 4);
  const int month = number(5, 2);
  const int day = number(8, 2);
  const int hour = number(11, 2);
  const int minute = number(14, 2);
  const int second = number(17, 2);
  const std::size_t decimals = text.size() > WHOLE_SECONDS ? text.size() - WHOLE_SECONDS - 1 : 0;
  std::int64_t fraction = number(WHOLE_SECONDS + 1, decimals);
  for (std::size_t i = decimals; i < MOST_DECIMALS; ++i) fraction *= 10;
  if (not_digits != 0 || year < FIRST_EPOCH_YEAR || year > LAST_EPOCH_YEAR || month < 1 ||
      month > 12 || day < 1 || day > days_in_month(year, month) || hour > 23 || minute > 59 ||
      second > 59)
    return std::nullopt;
  const std::int64_t days = days_to_year(year) + days_before_month(year, month) + day - 1;
  return days * MICROSECONDS_PER_DAY +
         (std::int64_t{hour} * 3600 + minute * 60 + second) * MICROSECONDS_PER_SECOND + fraction;
}

}  // namespace

std::optional<std::int64_t> iso_epoch_microseconds(std::string_view text) {
  if (const std::optional<std::int64_t> plain = plain_calendar_microseconds(text)) return plain;
  EpochFault fault = EpochFault::NONE;
  const std::optional<EpochParts> parts = epoch_parts(text, fault);
  if (!parts) return std::nullopt;
  return microseconds_of(*parts);
}

namespace {

char* put_digits(char* at, std::int64_t value, int width) {
  for (int i = width - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
  return at + width;
}

}  // namespace

std::string iso_epoch_text(std::int64_t unix_microseconds) {
  const std::int64_t days = floor_div(unix_microseconds, MICROSECONDS_PER_DAY);
  const std::int64_t of_day = unix_microseconds - days * MICROSECONDS_PER_DAY;
  // A year from the mean year's length, then set right: the merge writes an epoch a record.
  auto year = static_cast<int>(1970 + floor_div(days * 400, 146097));
  while (days_to_year(year) > days) --year;
  while (days_to_year(year + 1) <= days) ++year;
  const MonthDay date = month_day(year, static_cast<int>(days - days_to_year(year)) + 1);
  const std::int64_t seconds = of_day / MICROSECONDS_PER_SECOND;
  char text[64];
  char* end = text;
  if (year >= 0 && year <= 9999) {
    end = put_digits(end, year, 4);
    *end++ = '-';
    end = put_digits(end, date.month, 2);
    *end++ = '-';
    end = put_digits(end, date.day, 2);
    *end++ = 'T';
    end = put_digits(end, seconds / 3600, 2);
    *end++ = ':';
    end = put_digits(end, seconds / 60 % 60, 2);
    *end++ = ':';
    end = put_digits(end, seconds % 60, 2);
    *end++ = '.';
    end = put_digits(end, of_day % MICROSECONDS_PER_SECOND, 6);
  } else {
    end += std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06d", year, date.month,
                         date.day, static_cast<int>(seconds / 3600),
                         static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60),
                         static_cast<int>(of_day % MICROSECONDS_PER_SECOND));
  }
  while (end[-1] == '0' && end[-2] != '.') --end;
  return std::string(text, end);
}

std::optional<std::string> calendar_epoch_text(std::string_view text) {
  EpochFault fault = EpochFault::NONE;
  const std::optional<EpochParts> parts = epoch_parts(text, fault);
  if (!parts) return std::nullopt;
  if (parts->calendar_form && !parts->zone_letter && !parts->decimals.empty() &&
      parts->decimals.size() <= MICROSECOND_DECIMALS)
    return std::string(without_blanks(text));
  return iso_epoch_text(microseconds_of(*parts));
}

std::optional<std::string> two_line_epoch_text(std::string_view year, std::string_view day) {
  year = without_blanks(year);
  day = without_blanks(day);
  if (year.size() != 2 || !is_ascii_digit(year[0]) || !is_ascii_digit(year[1])) return std::nullopt;
  const std::size_t point = day.find('.');
  const std::string_view whole = day.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view{} : day.substr(point + 1);
  if (whole.empty() || digits_from(whole, 0) != whole.size() ||
      digits_from(decimals, 0) != decimals.size())
    return std::nullopt;
  int day_of_year = 0;
  std::from_chars(whole.data(), whole.data() + whole.size(), day_of_year);
  const int full_year = full_epoch_year((year[0] - '0') * 10 + (year[1] - '0'));
  if (day_of_year < 1 || day_of_year > days_in_year(full_year)) return std::nullopt;
  const std::int64_t start = (days_to_year(full_year) + day_of_year - 1) * MICROSECONDS_PER_DAY;
  return iso_epoch_text(start + rounded_fraction(decimals, MICROSECONDS_PER_DAY));
}
