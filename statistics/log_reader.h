#pragma once

#include <string_view>

#include "statistics/log_line.h"

struct StatisticsRun;
class TextFile;

// Cuts a line as read (at most 255 characters) into its fields, leading blanks removed.
// The fields are views of `raw`.
LogLine cut_log_line(std::string_view raw);

// Reads and cuts the next line of the log; a read failure stops the run. The line is valid
// until the next read.
LogLine read_log_line(StatisticsRun& run, TextFile& log);
