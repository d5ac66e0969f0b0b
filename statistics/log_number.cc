/*
 * Gathers the digits in 64 bits, so the range can be checked before the value is narrowed.
 */
#include "statistics/log_number.h"

std::int32_t any_log_number(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const std::string_view digits = text.substr(at);
  if (digits.empty()) return 0;
  std::int64_t value = 0;
  for (char c : digits) {
    if (!is_ascii_digit(c)) return 0;
    value = value * 10 + (c - '0');
    // 2147483648 passes here, because a minus sign makes it INT32_MIN; without one the later check
    // gives 0.
    if (value > INT32_MAX + std::int64_t{1}) return 0;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return 0;
  return static_cast<std::int32_t>(value);
}
