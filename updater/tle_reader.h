#pragma once

#include <string_view>

// The check digit of the two-line format: over positions 0 to 67, 1 for each "-" and a
// digit's value (anything else, a zero byte too, counts 0), modulo 10, compared with the
// value of the character at position 68 (0 when it is no digit). Positions past the end of
// `line` count as zero bytes. Returns 1 when it matches, -1 when not.
int tle_checksum(std::string_view line);
// The check digit that positions 0 to 67 of `line` call for.
int tle_check_digit(std::string_view line);
