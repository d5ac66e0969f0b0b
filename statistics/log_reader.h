#pragma once

#include <string_view>

#include "statistics/log_line.h"

struct StatisticsRun;

// Cuts a line as read (at most 255 characters) into the fields of a LogLine. Reuses the
// line's storage, so a read allocates nothing once the fields have grown.
void cut_log_line(std::string_view raw, LogLine& line);
// The same on a line already read into line.line_text.
void cut_fields(LogLine& line);

// Reads the next line of the open log into run.state.line; a read failure stops the run.
void read_log_line(StatisticsRun& run);
