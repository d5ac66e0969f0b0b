#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Letter case as the target system folds it: ASCII letters only, whatever the locale, so
// that bytes above 127 (code page 437 accents) stay as they are.
constexpr char upper_ascii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char lower_ascii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper_ascii(c);
  return out;
}

// Eight bytes of a word at once, in either byte order: the high bit of each byte below
// `limit` (at most 128) is set. Exact for whether any byte is, though a borrow may also mark
// bytes past a true one.
inline constexpr std::uint64_t BYTE_ONES = 0x0101010101010101;
inline constexpr std::uint64_t BYTE_HIGH_BITS = 0x8080808080808080;
constexpr std::uint64_t bytes_below(std::uint64_t word, unsigned limit) {
  return (word - BYTE_ONES * limit) & ~word & BYTE_HIGH_BITS;
}
// The same for the bytes equal to `byte`.
constexpr std::uint64_t bytes_equal(std::uint64_t word, unsigned char byte) {
  return bytes_below(word ^ (BYTE_ONES * byte), 1);
}

// A digit as the C locale knows it, whatever the locale. Takes a character or the -1 of
// an input's end.
constexpr bool is_ascii_digit(int c) { return c >= '0' && c <= '9'; }

// Characters first to last (1-based, inclusive, as fixed-column formats count them) of a
// text, as far as the text goes; never reads outside it.
constexpr std::string_view characters(std::string_view text, std::size_t first, std::size_t last) {
  if (first == 0 || first > text.size() || last < first) return {};
  return text.substr(first - 1, last - first + 1);
}

// What a spreadsheet may put before the first byte of a UTF-8 text file it saves.
inline constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// A scan of eight bytes at a time, for texts that are mostly plain ASCII: the first byte
// from `at` that is above 127; the size if none.
std::size_t first_non_ascii(std::string_view text, std::size_t at);
