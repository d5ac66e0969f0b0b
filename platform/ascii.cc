#include "platform/ascii.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint64_t ONES = 0x0101010101010101;
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080;

std::uint64_t eight_bytes(std::string_view text, std::size_t at) {
  std::uint64_t bytes = 0;
  std::memcpy(&bytes, text.data() + at, sizeof bytes);
  return bytes;
}

// Nonzero when a byte of `bytes` is below `limit` (at most 128); the borrows of the
// subtraction may mark more bytes, but only past a true one.
constexpr std::uint64_t bytes_below(std::uint64_t bytes, std::uint64_t limit) {
  return (bytes - ONES * limit) & ~bytes & HIGH_BITS;
}

bool is_control(unsigned char byte) { return byte < 32 || byte == 127; }

}  // namespace

std::size_t first_non_ascii(std::string_view text, std::size_t at) {
  while (at + 8 <= text.size() && (eight_bytes(text, at) & HIGH_BITS) == 0) at += 8;
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}

std::size_t first_control_character(std::string_view text, std::size_t at) {
#if defined(__SSE2__)
  const __m128i highest_control = _mm_set1_epi8(31);
  const __m128i del = _mm_set1_epi8(127);
  for (; at + 16 <= text.size(); at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    const __m128i found = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(bytes, highest_control), bytes),
                                       _mm_cmpeq_epi8(bytes, del));
    if (const int mask = _mm_movemask_epi8(found))
      return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
  }
#endif
  while (at + 8 <= text.size()) {
    const std::uint64_t bytes = eight_bytes(text, at);
    if ((bytes_below(bytes, 32) | bytes_below(bytes ^ (ONES * 127), 1)) != 0) break;
    at += 8;
  }
  while (at < text.size() && !is_control(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}
