#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>

// The most a number takes in decimal: -9223372036854775808.
inline constexpr std::size_t DECIMAL_ROOM = 20;

// Writes `value` in decimal at `at`, which has DECIMAL_ROOM bytes of room, and gives the end.
// Most counts of the page and the data are one digit: those skip the general conversion.
inline char* write_decimal(char* at, std::int64_t value) {
  if (value >= 0 && value < 10) {
    *at = static_cast<char>('0' + value);
    return at + 1;
  }
  return std::to_chars(at, at + DECIMAL_ROOM, value).ptr;
}
