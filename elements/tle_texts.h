#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "elements/full_set.h"

// A two-line set's fields as OMM texts, without a detour through a double, so that the
// provider's digits come back unchanged: BSTAR "-11606-4" is "-0.11606E-4", the epoch day
// "24175.51421678" the exact calendar time, the designator "98067A" "1998-067A".

// A decimal written without its leading zero (".00004741", "-.5"), with it; blanks around
// it dropped. Any other text is only trimmed.
std::string with_leading_zero(std::string_view text);
// The format's exponent form in its eight columns, point assumed: " 12345-4" is
// "0.12345E-4", "-11606-4" "-0.11606E-4", " 00000 0" "0.00000E+0". Any other text is only
// trimmed.
std::string assumed_point_text(std::string_view columns);

// The full set of a two-line set: `name` (UTF-8) and the two lines as received, without
// their line ends; the catalog number as the reader decoded it (Alpha-5 included).
FullSet two_line_full_set(std::string_view name, std::string_view line_1, std::string_view line_2,
                          std::int32_t catalog_number);
