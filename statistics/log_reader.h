#pragma once

#include <string_view>

#include "statistics/halt.h"
#include "statistics/log_line.h"
#include "statistics/text_file.h"

// Cuts a line as read (at most 255 characters) into its fields, leading blanks removed.
// The fields are views of `raw`.
LogLine cut_log_line(std::string_view raw);

// Reads and cuts the next line of the log; a read failure stops the run. The line is valid
// until the next read.
inline LogLine read_log_line(StatisticsRun& run, TextFile& log) {
  const std::string_view raw = log.read_line_view(MAX_LINE_LENGTH);
  if (log.error() != 0) io_failure_stop(run, IoOperation::READ, log.name(), log.error());
  return cut_log_line(raw);
}
