#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ascii.h"

// A number as the log writes it: blanks in front and a sign are allowed, and the text must
// end with its last digit. Any other text, an empty one, or a value that does not fit in
// 32 bits signed, reads as 0.
std::int32_t any_log_number(std::string_view text);
// The same; the usual two digits (a channel, an hour) are read inline, since every line
// reads a few such numbers.
inline std::int32_t log_number(std::string_view text) {
  if (text.size() == 2 && is_ascii_digit(text[0]) && is_ascii_digit(text[1]))
    return (text[0] - '0') * 10 + (text[1] - '0');
  return any_log_number(text);
}
