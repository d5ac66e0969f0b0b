#include "elements/decimal.h"

#include <charconv>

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

}  // namespace

std::string_view without_blanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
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
