#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as element sets and the tools around them write them, read exactly.

// The text without blanks, tabs and line ends at either end.
std::string_view without_blanks(std::string_view text);

// A decimal number with optional sign, digits with an optional point (a digit on at least one
// side, so ".0007096" is one), and an optional exponent; blanks around it are allowed. No
// "nan", "inf" or hexadecimal forms. The nearest double to the decimal value.
std::optional<double> decimal_real(std::string_view text);

// The shortest text that reads back to the same double.
std::string shortest_text(double value);

// shortest_text(*decimal_real(text)) written from `first` (SHORTEST_DECIMAL_ROOM characters)
// straight from the digits, for a decimal without blanks of at most 15 significant digits
// between 1e-300 and 1e15 (or a zero): its double then reads back to those digits only, so
// its shortest text has them, fixed or with an exponent as to_chars chooses. The end of the
// text, or nullptr for any other text, which needs the double.
inline constexpr std::size_t SHORTEST_DECIMAL_ROOM = 24;
char* put_shortest_decimal(char* first, std::string_view text);

// printf's "%.Pf" ("nan" and "-inf" included: exactly rounded, a tie to even) written from
// `first`, as std::to_chars writes (FIXED_TEXT_ROOM characters hold any double with up to 17
// decimals); the end of the text. Done by hand below 1e10 up to 8 decimals, at a fraction of
// printf's or to_chars's cost.
inline constexpr std::size_t FIXED_TEXT_ROOM = 330;
char* put_fixed(char* first, char* last, double value, int precision);

// What put_fixed writes by hand (a value whose magnitude is below FIXED_BY_HAND_LIMIT, a
// precision up to 8), as a whole number without the point: |value| x 10^precision rounded to
// the nearest, a tie to even.
inline constexpr double FIXED_BY_HAND_LIMIT = 1e10;
std::uint64_t scaled_to_nearest(double value, int precision);

// An optional sign and decimal digits only, blanks around it allowed; nothing when the value
// does not fit in 64 bits.
std::optional<std::int64_t> decimal_integer(std::string_view text);
