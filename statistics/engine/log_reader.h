#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "statistics/halt.h"
#include "statistics/engine/log_line.h"
#include "statistics/engine/text_file.h"

// Cuts a line as read (at most 255 characters) into its fields, leading blanks removed.
// The fields are views of `raw`.
LogLine cut_log_line(std::string_view raw);

// The fields of a line without leading blanks, of `length` characters, whose first blank
// is at `blank` (`length` when none).
inline LogLine cut_log_fields(const char* text, std::size_t length, std::size_t blank) {
  constexpr std::size_t TIME_STAMP_LENGTH = 10;
  constexpr std::size_t CHANNEL_AT = 10;  // characters 11 and 12
  constexpr std::size_t CODE_AT = 12;     // from character 13
  constexpr std::size_t EVENT_CODE_LENGTH = 4;
  constexpr std::size_t EVENT_TEXT_LENGTH = 78;
  LogLine line;
  line.line_text = {text, length};
  line.time_stamp = {text, std::min(length, TIME_STAMP_LENGTH)};
  if (length > CHANNEL_AT)
    line.channel_number = static_cast<std::uint8_t>(
        log_number({text + CHANNEL_AT, std::min<std::size_t>(2, length - CHANNEL_AT)}));
  if (blank == length) {
    if (length > CODE_AT)
      line.event_code = {text + CODE_AT, std::min(EVENT_CODE_LENGTH, length - CODE_AT)};
  } else {
    // Position 13 up to the character before the first blank, whose 1-based position is
    // the blank's 0-based index.
    if (blank > CODE_AT)
      line.event_code = {text + CODE_AT, std::min(blank, CODE_AT + EVENT_CODE_LENGTH) - CODE_AT};
    line.event_text = {text + blank + 1, std::min(EVENT_TEXT_LENGTH, length - blank - 1)};
  }
  if (!line.event_code.empty()) line.kind = line.event_code.front();
  return line;
}

// Reads and cuts the next line of the log, leaving a read failure in log.error(); the
// line is valid until the next read. Most lines are found whole in the buffer with their
// first blank, and start with their time stamp: they are cut without a second look at
// their bytes.
inline LogLine next_log_line(TextFile& log) {
  std::size_t blank;
  const std::string_view raw = log.read_line_view(MAX_LINE_LENGTH, blank);
  if (blank == SIZE_MAX || raw.empty() || raw.front() == ' ') return cut_log_line(raw);
  return cut_log_fields(raw.data(), raw.size(), blank);
}

// The same; a read failure stops the run.
inline LogLine read_log_line(StatisticsRun& run, TextFile& log) {
  const LogLine line = next_log_line(log);
  if (log.error() != 0) io_failure_stop(run, IoOperation::READ, log.name(), log.error());
  return line;
}
