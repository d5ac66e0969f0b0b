#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Index of the first byte equal to `a` or `b` in [start, start + length), or length.
// Eight bytes at a time: a byte equal to the one looked for becomes zero after the xor, and
// the usual zero-byte test flags it; the lowest flagged byte is always a true match. Every
// line of every pass goes through this, so it has to keep up with a plain line read.
inline std::size_t find_either(const char* start, std::size_t length, char a, char b) {
  constexpr std::uint64_t ONES = 0x0101010101010101ULL;
  constexpr std::uint64_t HIGHS = 0x8080808080808080ULL;
  std::size_t at = 0;
  if constexpr (std::endian::native == std::endian::little) {
    const std::uint64_t pattern_a = ONES * static_cast<unsigned char>(a);
    const std::uint64_t pattern_b = ONES * static_cast<unsigned char>(b);
    for (; at + 8 <= length; at += 8) {
      std::uint64_t word;
      std::memcpy(&word, start + at, 8);
      const std::uint64_t xa = word ^ pattern_a;
      const std::uint64_t xb = word ^ pattern_b;
      const std::uint64_t found = (((xa - ONES) & ~xa) | ((xb - ONES) & ~xb)) & HIGHS;
      if (found != 0) return at + static_cast<std::size_t>(std::countr_zero(found)) / 8;
    }
  }
  while (at < length && start[at] != a && start[at] != b) ++at;
  return at;
}
