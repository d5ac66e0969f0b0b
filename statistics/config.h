#pragma once

#include <string_view>

#include "statistics/stat_config.h"

struct StatisticsRun;

// Reads LOGVOK.CNF into run.state.config (errors 5, 6 and 8), then clears the screen and
// shows the banner on row 1 and one blank on row 2.
void read_config(StatisticsRun& run);

// The word of the YES/NO line, cut to 3 characters: the text before the first blank, or
// the line's first 3 characters when it has none.
std::string_view yes_no_word(std::string_view line);
