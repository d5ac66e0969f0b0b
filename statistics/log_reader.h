#pragma once

#include <string_view>

#include "statistics/log_line.h"

struct StatisticsRun;

// Keeps a line as read (at most 255 characters) in a LogLine, leading blanks removed, and
// cuts it into its fields.
void cut_log_line(std::string_view raw, LogLine& line);

// Reads the next line of the open log into run.state.line; a read failure stops the run.
void read_log_line(StatisticsRun& run);
