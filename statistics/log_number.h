#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ascii.h"

// A number as the log writes it: blanks in front and a sign are allowed, and the text must
// end with its last digit. Any other text, an empty one, or a value that does not fit in
// 32 bits signed, reads as 0.
std::int32_t any_log_number(std::string_view text);
// The same; the usual numbers of a few digits (a channel, an hour, a size) are read inline,
// since every line reads a few such numbers.
inline std::int32_t log_number(std::string_view text) {
  if (text.size() == 2 && is_ascii_digit(text[0]) && is_ascii_digit(text[1]))
    return (text[0] - '0') * 10 + (text[1] - '0');
  // Up to nine digits cannot leave 32 bits.
  if (!text.empty() && text.size() <= 9) {
    std::int32_t value = 0;
    for (const char c : text) {
      if (!is_ascii_digit(c)) return any_log_number(text);
      value = value * 10 + (c - '0');
    }
    return value;
  }
  return any_log_number(text);
}
