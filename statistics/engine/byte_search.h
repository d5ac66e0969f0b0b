#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Index of the first byte equal to `a` or `b` in [start, start + length), or length. Every
// line of both readings of the log is cut with it (its end, CR or LF; its first blank), so
// it has to keep up with a plain line read: sixteen bytes at a time where the processor has
// the instructions for it, else eight at a time: a byte equal to the one looked for becomes
// zero after the xor, and the usual zero-byte test flags it; the lowest flagged byte is
// always a true match.
inline std::size_t find_either(const char* start, std::size_t length, char a, char b) {
  std::size_t at = 0;
#if defined(__SSE2__)
  const __m128i pattern_a = _mm_set1_epi8(a);
  const __m128i pattern_b = _mm_set1_epi8(b);
  for (; at + 16 <= length; at += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start + at));
    const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(chunk, pattern_a), _mm_cmpeq_epi8(chunk, pattern_b))));
    if (found != 0) return at + static_cast<std::size_t>(std::countr_zero(found));
  }
#endif
  constexpr std::uint64_t ONES = 0x0101010101010101ULL;
  constexpr std::uint64_t HIGHS = 0x8080808080808080ULL;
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

// Index of the lowest set bit of a word, 64 when none, with no branch: the baseline
// processors have no instruction that gives 64 for a zero word, and a branch on the word's
// being zero is a guess wherever it often is.
inline unsigned lowest_bit_or_64(std::uint64_t word) {
  return static_cast<unsigned>(__builtin_ctzll(word | std::uint64_t{1} << 63)) + (word == 0);
}

// Index of the first blank among the sixteen bytes at `start` (all readable), 16 when none.
inline std::size_t find_blank_in_sixteen(const char* start) {
#if defined(__SSE2__)
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start));
  const unsigned found =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(' '))));
  // A mark past the sixteen bytes gives 16 when none is there, with no branch.
  return static_cast<std::size_t>(__builtin_ctz(found | 1U << 16));
#else
  return find_either(start, 16, ' ', ' ');
#endif
}

struct LineEndAndBlank {
  std::size_t end;    // index of the first CR or LF, or length
  std::size_t blank;  // index of the first blank, or a value of at least `end` when none before it
};

// Both searches a log line needs, in one sweep: its end and its first blank. Sixteen bytes
// at a time where the processor has the instructions for it.
inline LineEndAndBlank find_line_end_and_blank(const char* start, std::size_t length) {
  std::size_t at = 0;
  std::size_t blank = SIZE_MAX;
#if defined(__SSE2__)
  const __m128i crs = _mm_set1_epi8('\r');
  const __m128i lfs = _mm_set1_epi8('\n');
  const __m128i blanks = _mm_set1_epi8(' ');
  for (; at + 16 <= length; at += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start + at));
    const unsigned ends = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, crs), _mm_cmpeq_epi8(chunk, lfs))));
    if (blank == SIZE_MAX) {
      const unsigned found =
          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, blanks)));
      if (found != 0) blank = at + static_cast<std::size_t>(std::countr_zero(found));
    }
    if (ends != 0) return {at + static_cast<std::size_t>(std::countr_zero(ends)), blank};
  }
#endif
  const std::size_t end = at + find_either(start + at, length - at, '\r', '\n');
  if (blank == SIZE_MAX) blank = find_either(start, end, ' ', ' ');
  return {end, blank};
}

// Index of the first `c` in a field of a line from `from` on, or npos.
inline std::size_t find_in_field(std::string_view text, char c, std::size_t from = 0) {
  if (from >= text.size()) return std::string_view::npos;
  const std::size_t at = from + find_either(text.data() + from, text.size() - from, c, c);
  return at < text.size() ? at : std::string_view::npos;
}

// Index of the first place where `a` is followed by `b` in a text, or npos.
inline std::size_t find_pair(std::string_view text, char a, char b) {
  std::size_t at = 0;
#if defined(__SSE2__)
  const __m128i firsts = _mm_set1_epi8(a);
  const __m128i seconds = _mm_set1_epi8(b);
  for (; at + 17 <= text.size(); at += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at + 1));
    const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(here, firsts), _mm_cmpeq_epi8(next, seconds))));
    if (found != 0) return at + static_cast<std::size_t>(std::countr_zero(found));
  }
#endif
  for (; at + 1 < text.size(); ++at)
    if (text[at] == a && text[at + 1] == b) return at;
  return std::string_view::npos;
}
