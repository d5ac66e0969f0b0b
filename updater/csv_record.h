#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// How a CSV record is cut (RFC 4180): fields end at a comma, the record at a line end (CR LF
// or LF) outside quotes; a quote opens or closes a quoted part anywhere in a field, and ""
// within one is a quote. Shared by the bulletins' reader, which builds each field, and the
// full-set file's, which undoes each field where it lies.

// The first comma, line end or quote from `at`, or the end. Fields are mostly plain: they
// are scanned a block of 16 bytes at a time.
inline std::size_t next_csv_mark(std::string_view bytes, std::size_t at) {
#if defined(__SSE2__)
  constexpr std::size_t BLOCK = 16;
  const __m128i comma = _mm_set1_epi8(',');
  const __m128i line_end = _mm_set1_epi8('\n');
  const __m128i quote = _mm_set1_epi8('"');
  for (; at + BLOCK <= bytes.size(); at += BLOCK) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
    const __m128i marks =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, comma), _mm_cmpeq_epi8(block, line_end)),
                     _mm_cmpeq_epi8(block, quote));
    if (const int found = _mm_movemask_epi8(marks))
      return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(found)));
  }
#endif
  while (at < bytes.size() && bytes[at] != ',' && bytes[at] != '\n' && bytes[at] != '"') ++at;
  return at;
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
