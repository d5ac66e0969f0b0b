#pragma once

#include <string>
#include <variant>

#include "updater/sat_record.h"

// A record as a three-line set that the two-line reader reads back: the name line, then
// line 1 and line 2 with their check digits, each ended by LF. The data base holds no
// international designator, element set number, BSTAR or second derivative: these are
// written blank, 999, 0 and 0, so that a propagation from the set has no drag term.
enum class TleFault {
  NUMBER_TOO_LARGE,  // above 339999, beyond Alpha-5
  VALUE_TOO_WIDE,    // a value that its columns cannot hold
};
std::variant<std::string, TleFault> tle_set(const SatRecord& record);
