#include "elements/decimal.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "platform/ascii.h"

namespace {

std::size_t digits_from(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && is_ascii_digit(text[end])) ++end;
  return end - at;
}

// A leading "+" dropped, since from_chars takes none; "+-5" keeps its "+" and fails, as one
// sign only is allowed.
std::string_view without_sign_plus(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t POWERS_OF_TEN[] = {1,      10,      100,      1000,     10000,
                                           100000, 1000000, 10000000, 100000000};

}  // namespace

std::string_view without_blanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::uint64_t scaled_to_nearest(double value, int precision) {
  // The rounded product, rounded to a whole number (a tie to even) by the addition of 2^52,
  // is the exact product's rounding unless it lies just halfway: below 2^52 the product's
  // rounding error is at most half of its spacing, and its fraction is a multiple of that.
  constexpr double WHOLE = 0x1p52;
  const double product_rounded = std::fabs(value) * static_cast<double>(POWERS_OF_TEN[precision]);
  if (product_rounded < WHOLE) {
    const double nearest = (product_rounded + WHOLE) - WHOLE;
    if (std::fabs(product_rounded - nearest) != 0.5) return static_cast<std::uint64_t>(nearest);
  }
  // Else the double's exact m x 2^-s, multiplied in 128 bits (m below 2^53, 10^8 below 2^27).
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto biased = static_cast<int>(bits >> 52 & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
  const int shift = biased == 0 ? 1074 : 1075 - biased;  // value = m / 2^shift, shift > 0 here
  constexpr int NEVER_HALF = 90;                         // m x 10^8 is below 2^80
  if (shift >= NEVER_HALF) return 0;
  const Wide product = Wide{m} * POWERS_OF_TEN[precision];
  const Wide whole = product >> shift;
  const Wide rest = product - (whole << shift);
  const Wide half = Wide{1} << (shift - 1);
  const bool up = rest > half || (rest == half && (whole & 1) != 0);
  return static_cast<std::uint64_t>(whole) + (up ? 1 : 0);
}

char* put_fixed(char* first, char* last, double value, int precision) {
  constexpr int FAST_PRECISION = 8;
  constexpr std::size_t FAST_ROOM = 32;
  if (!(std::fabs(value) < FIXED_BY_HAND_LIMIT) || precision < 0 || precision > FAST_PRECISION ||
      last - first < static_cast<std::ptrdiff_t>(FAST_ROOM))
    return std::to_chars(first, last, value, std::chars_format::fixed, precision).ptr;
  const std::uint64_t scaled = scaled_to_nearest(value, precision);
  const std::uint64_t unit = POWERS_OF_TEN[precision];
  char* end = first;
  if (std::signbit(value)) *end++ = '-';
  end = std::to_chars(end, last, scaled / unit).ptr;
  if (precision > 0) {
    *end++ = '.';
    std::uint64_t decimals = scaled % unit;
    for (int i = precision; i-- > 0; decimals /= 10)
      end[i] = static_cast<char>('0' + decimals % 10);
    end += precision;
  }
  return end;
}

std::optional<double> decimal_real(std::string_view text) {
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

std::optional<std::int64_t> decimal_integer(std::string_view text) {
  text = without_sign_plus(without_blanks(text));
  const std::size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
  if (digits_from(text, sign) == 0 || sign + digits_from(text, sign) != text.size())
    return std::nullopt;
  std::int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string shortest_text(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

char* put_shortest_decimal(char* first, std::string_view text) {
  constexpr int MOST_DIGITS = 15;  // any such decimal is the only one of its double
  constexpr int LOWEST_EXPONENT = -300;
  constexpr int HIGHEST_EXPONENT = 14;
  constexpr int LONGEST_RUN = 400;        // of zeros before the digits, or of whole digits
  constexpr int EXPONENT_LIMIT = 100000;  // beyond these, left to the double
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = at != end && *at == '-';
  if (at != end && (*at == '-' || *at == '+')) ++at;
  // The significant digits, from the first nonzero one to the last.
  char digits[MOST_DIGITS];
  int count = 0;
  int seen = 0;  // since the first nonzero digit, zeros after it included
  int significant_whole = 0;
  int zero_decimals = 0;  // before the first nonzero digit
  bool point = false;
  bool any_digit = false;
  for (; at != end; ++at) {
    if (*at == '.' && !point) {
      point = true;
      continue;
    }
    if (!is_ascii_digit(*at)) break;
    any_digit = true;
    if (seen == 0 && *at == '0') {
      if (point && ++zero_decimals > LONGEST_RUN) return nullptr;
      continue;
    }
    if (!point && ++significant_whole > LONGEST_RUN) return nullptr;
    if (seen == MOST_DIGITS) {
      if (*at != '0') return nullptr;
      continue;  // a zero past the fifteenth digit, which only further zeros may follow
    }
    digits[seen++] = *at;
    if (*at != '0') count = seen;
  }
  if (!any_digit) return nullptr;
  int exponent = significant_whole > 0 ? significant_whole - 1 : -(zero_decimals + 1);
  if (at != end) {
    if (*at != 'e' && *at != 'E') return nullptr;
    ++at;
    const bool below = at != end && *at == '-';
    if (at != end && (*at == '-' || *at == '+')) ++at;
    if (at == end) return nullptr;
    int power = 0;
    for (; at != end; ++at) {
      if (!is_ascii_digit(*at) || power >= EXPONENT_LIMIT) return nullptr;
      power = power * 10 + (*at - '0');
    }
    exponent += below ? -power : power;
  }
  char* out = first;
  if (negative) *out++ = '-';
  if (count == 0) {
    *out++ = '0';
    return out;
  }
  if (exponent < LOWEST_EXPONENT || exponent > HIGHEST_EXPONENT) return nullptr;
  const auto put_digits = [&](int from, int to) {
    out = std::copy(digits + from, digits + to, out);
  };
  // to_chars writes the shorter of the fixed and the exponent forms, the fixed one on a tie.
  const int fixed_size = exponent >= count - 1 ? exponent + 1
                         : exponent >= 0       ? count + 1
                                               : count + 1 - exponent;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  const int exponent_size = count + (count > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
  if (exponent_size < fixed_size) {
    put_digits(0, 1);
    if (count > 1) {
      *out++ = '.';
      put_digits(1, count);
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
  } else if (exponent >= count - 1) {
    put_digits(0, count);
    for (int i = count - 1; i < exponent; ++i) *out++ = '0';
  } else if (exponent >= 0) {
    put_digits(0, exponent + 1);
    *out++ = '.';
    put_digits(exponent + 1, count);
  } else {
    *out++ = '0';
    *out++ = '.';
    for (int i = -1; i > exponent; --i) *out++ = '0';
    put_digits(0, count);
  }
  return out;
}
