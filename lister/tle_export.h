#pragma once

#include <optional>
#include <string>

#include "elements/full_set.h"
#include "updater/sat_record.h"

// Appends a record as a three-line set that the two-line reader reads back: the name line (at
// most 24 columns), then line 1 and line 2 with their check digits, each ended by LF, control
// characters shown as "?". With its full set (`row`), a two-line set gives back the lines
// it came in, a set of another form lines built from the row's values. Without one, the
// international designator, element set number, BSTAR and second derivative, which the
// data base does not hold, are written blank, 999, 0 and 0: a propagation from the set has
// no drag term. A set that cannot be written appends nothing.
enum class TleFault {
  NUMBER_TOO_LARGE,  // above 339999, beyond Alpha-5
  VALUE_TOO_WIDE,    // a value that its columns cannot hold
};
std::optional<TleFault> append_tle_set(std::string& out, const SatRecord& record,
                                       const std::optional<FullSetView>& row);
