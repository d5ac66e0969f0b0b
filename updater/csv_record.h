#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// How a CSV record is cut (RFC 4180): fields end at a comma, the record at a line end (CR LF
// or LF) outside quotes; a quote opens or closes a quoted part anywhere in a field, and ""
// within one is a quote. Shared by the bulletins' reader, which builds each field, and the
// full-set file's, which undoes each field where it lies.

#if defined(__SSE2__)
// The bytes from `at` equal to one of `wanted` (up to three, a repeat for fewer), a bit each.
template <char... Wanted>
unsigned csv_block_marks(std::string_view bytes, std::size_t at) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
  __m128i found = _mm_setzero_si128();
  ((found = _mm_or_si128(found, _mm_cmpeq_epi8(block, _mm_set1_epi8(Wanted)))), ...);
  return static_cast<unsigned>(_mm_movemask_epi8(found));
}
#endif

constexpr std::size_t CSV_BLOCK = 16;

// The commas, line ends and quotes of the 64 bytes from `at` (fewer at the end of `bytes`),
// a bit each, the first byte the lowest bit: a row of a plain file is cut four blocks at once.
struct CsvMarks {
  std::uint64_t commas = 0;
  std::uint64_t line_ends = 0;
  std::uint64_t quotes = 0;
};
inline CsvMarks csv_marks_64(std::string_view bytes, std::size_t at) {
  CsvMarks marks;
#if defined(__SSE2__)
  if (at + 4 * CSV_BLOCK <= bytes.size()) {
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i line_end = _mm_set1_epi8('\n');
    const __m128i quote = _mm_set1_epi8('"');
    for (unsigned i = 0; i < 4; ++i) {
      const __m128i block =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at + i * CSV_BLOCK));
      const auto bits = [&](__m128i wanted) {
        return static_cast<std::uint64_t>(
                   static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted))))
               << (i * CSV_BLOCK);
      };
      marks.commas |= bits(comma);
      marks.line_ends |= bits(line_end);
      marks.quotes |= bits(quote);
    }
    return marks;
  }
#endif
  const std::size_t end = std::min(bytes.size(), at + 4 * CSV_BLOCK);
  for (std::size_t i = at; i < end; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << (i - at);
    if (bytes[i] == ',') marks.commas |= bit;
    if (bytes[i] == '\n') marks.line_ends |= bit;
    if (bytes[i] == '"') marks.quotes |= bit;
  }
  return marks;
}

// The first byte from `at` that is one of `Wanted`, or the end. Fields and lines are mostly
// plain: they are scanned a block of 16 bytes at a time.
template <char... Wanted>
std::size_t next_csv_byte_of(std::string_view bytes, std::size_t at) {
#if defined(__SSE2__)
  constexpr std::size_t BLOCK = 16;
  for (; at + BLOCK <= bytes.size(); at += BLOCK) {
    if (const unsigned found = csv_block_marks<Wanted...>(bytes, at))
      return at + static_cast<std::size_t>(std::countr_zero(found));
  }
#endif
  while (at < bytes.size() && ((bytes[at] != Wanted) && ...)) ++at;
  return at;
}

inline std::size_t next_csv_mark(std::string_view bytes, std::size_t at) {
  return next_csv_byte_of<',', '\n', '"'>(bytes, at);
}

inline std::size_t next_csv_quote(std::string_view bytes, std::size_t at) {
  const void* found = std::memchr(bytes.data() + at, '"', bytes.size() - at);
  return found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data())
                          : bytes.size();
}

// `unended`: the bytes ended before the record's line end, inside quotes or not.
enum class CsvStatus { RECORD, UNENDED, END };

// Reads the record at `at`, handing its text to `fields`: add(from, to) for each run of the
// bytes up to the next mark (perhaps empty), add_quote() for a doubled quote, end_field() at
// a comma or the end of the bytes, and end_line() at the line end, which drops a CR that ends
// the field. The bytes already handed on may be written over: they are never read again.
template <typename Fields>
CsvStatus next_csv_record(std::string_view bytes, std::size_t& at, Fields& fields) {
  if (at >= bytes.size()) return CsvStatus::END;
  // A line without a quote, most of them: its fields are the runs between its commas.
  if (const std::size_t line_end = next_csv_byte_of<'\n', '"'>(bytes, at);
      line_end < bytes.size() && bytes[line_end] == '\n') {
    for (std::size_t comma;
         (comma = next_csv_byte_of<','>(bytes.substr(0, line_end), at)) < line_end;
         at = comma + 1) {
      fields.add(at, comma);
      fields.end_field();
    }
    fields.add(at, line_end);
    fields.end_line();
    at = line_end + 1;
    return CsvStatus::RECORD;
  }
  bool quoted = false;
  while (true) {
    const std::size_t end = quoted ? next_csv_quote(bytes, at) : next_csv_mark(bytes, at);
    fields.add(at, end);
    at = end;
    if (at >= bytes.size()) {
      fields.end_field();
      return CsvStatus::UNENDED;
    }
    const char c = bytes[at++];
    if (quoted) {
      if (at < bytes.size() && bytes[at] == '"') {
        fields.add_quote();
        ++at;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.end_field();
    } else {
      fields.end_line();
      return CsvStatus::RECORD;
    }
  }
}
