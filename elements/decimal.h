#pragma once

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

// An optional sign and decimal digits only, blanks around it allowed; nothing when the value
// does not fit in 64 bits.
std::optional<std::int64_t> decimal_integer(std::string_view text);
