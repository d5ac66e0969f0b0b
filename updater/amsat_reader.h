#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "updater/updater_state.h"

// The AMSAT checksum adds, for each character of a text, 1 for "-", 2 for "+" and a
// digit's value; the sum is 16 bits signed. Returns `running` with the text added.
std::int16_t amsat_checksum(std::int16_t running, std::string_view text);

// A set's numbers are summed as their stored values written anew, not as the bulletin
// wrote them: eight decimals ("0.60096220") for most reals, and the exponent form
// ("-8.7000000e-07") for the decay rate.
std::string eight_decimals_text(double value);
std::string exponent_text(double value);

// Opens `input_name`, stores the accepted sets into new_list from slot 0 on (through
// record_buffer) and returns how many it stored; 0 when the file cannot be opened.
int read_amsat_bulletin(UpdaterRun& run, std::string_view input_name);
