#pragma once

#include <string_view>

#include "updater/updater_state.h"

// How a line of a set stands: it counts with a good or a bad check digit, or it is not the
// line that was expected there and the set is passed over without a word.
enum class LineState { CHECKSUM_OK, CHECKSUM_BAD, NOT_IN_PLACE };

// The check digit of the two-line format: over positions 0 to 67, 1 for each "-" and a
// digit's value (anything else, a zero byte too, counts 0), modulo 10, compared with the
// value of the character at position 68 (0 when it is no digit). Positions past the end of
// `line` count as zero bytes.
LineState tle_checksum(std::string_view line);
// The check digit that positions 0 to 67 of `line` call for.
int tle_check_digit(std::string_view line);

// Opens `input_name`, stores the accepted sets into new_list from slot 0 on (through
// record_buffer) and returns how many it stored; 0 when the file cannot be opened.
int read_nasa_bulletin(UpdaterRun& run, std::string_view input_name);
