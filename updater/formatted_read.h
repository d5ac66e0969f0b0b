#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "updater/text_input.h"

// The formatted reads of the bulletin readers, written out so that they accept exactly the
// forms below and nothing a C library adds (no "nan", "inf" or hexadecimal numbers):
//   integer  optional sign, decimal digits
//   real     optional sign, digits, optional "." and digits (a digit on at least one side),
//            optional exponent: "e" or "E", optional sign, digits
// A read takes the longest text of its form and leaves the next character for the next
// read; a dangling "e" without exponent digits is not part of a real. An integer too wide
// for its type keeps the low bits of its value (a 16-bit 70000 is 4464).

inline constexpr std::size_t NO_WIDTH = std::numeric_limits<std::size_t>::max();

// Blank, tab, line end, vertical tab, form feed and carriage return.
bool is_white_space(int c);

// Stream reads. Each skips white space first (line ends included); nothing when what
// follows does not fit, or at the end of the file.
std::optional<std::string> read_word(TextInput& in, std::size_t max_chars);
// The rest of the line, at most `max_chars` characters, without its trailing white space;
// what is left of a longer line stays for the next read. The text also ends before blanks
// that lead to the word `stop_word` within those characters, so that a line holding more
// items than the text ("AO-10 Catalog number: ...") leaves them to the next reads.
std::optional<std::string> read_line_text(TextInput& in, std::size_t max_chars,
                                          std::string_view stop_word);
// `max_chars` counts the sign too, as a scan width does.
std::optional<std::int16_t> read_int16(TextInput& in, std::size_t max_chars = NO_WIDTH);
std::optional<std::int32_t> read_int32(TextInput& in);
std::optional<double> read_real(TextInput& in);
// The text that read_real takes, as written, and its value as read_real gives it.
std::optional<std::string> read_real_text(TextInput& in);
double real_text_value(std::string_view text);

// Conversions of a text already cut out: leading white space is skipped, the longest
// number at the start is taken, and 0 is the value when there is none.
std::int16_t field_int16(std::string_view text);
std::int32_t field_int32(std::string_view text);
double field_real(std::string_view text);

// An AMSAT catalog word: a value that does not fit in 32 bits signed counts as none (0).
std::int32_t catalog_word_number(std::string_view word);

// Columns 3-7 of a two-line set. A letter A-Z other than I and O followed by four digits is
// the "Alpha-5" form of numbers above 99999: A=10 ... H=17, J=18 ... N=22, P=23 ... Z=33,
// times 10000, plus the four digits. Anything else is read as an integer field.
std::int32_t tle_catalog_number(std::string_view columns);
// The five columns of a catalog number from 0 to 339999 (Alpha-5 above 99999); nothing for
// numbers the columns cannot hold.
std::optional<std::string> tle_catalog_columns(std::int32_t number);
