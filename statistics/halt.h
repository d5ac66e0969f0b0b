#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct StatisticsRun;

// The program's own checks; each value is the number shown to the user's documentation.
enum class ErrorCode : std::uint8_t {
  NO_LOG_NAME = 1,
  LOG_NOT_FOUND = 2,
  LOG_EMPTY = 3,
  NO_CONNECTIONS = 4,
  CONFIG_MISSING = 5,
  CONFIG_INCOMPLETE = 6,
  BAD_LOG_LINE = 7,
  TOO_MANY_PREFIXES = 8,
  LOG_IS_REPORT = 9,  // a report of the run would replace the log it is made from
  LOG_CHANGED = 10,   // at a reopen the log is another file, or shorter than at first
  RUN_LOCKED = 11,    // another run held a TRAFSUM.LCK past the wait
  LOCK_NOT_PLAIN = 12,  // a TRAFSUM.LCK that is a link, a folder or a FIFO
};

// Writes, at the cursor, a blank line, the code's message, the offending log line for
// BAD_LOG_LINE (`bad_line`, the line as read without its leading blanks), and the three
// closing lines; ends the run with status 1.
[[noreturn]] void halt_with_error(StatisticsRun& run, ErrorCode code,
                                  std::string_view bad_line = {});

// The same stop for a code whose message names another file than the log (`file_name`).
[[noreturn]] void halt_on_file(StatisticsRun& run, ErrorCode code, std::string_view file_name);

// The same stop for a check made after the reports, whose lines the caller has made: a
// blank line, the lines, the three closing lines, status 1.
[[noreturn]] void halt_with_message(StatisticsRun& run, std::span<const std::string> lines);

// What an input/output failure stop names as the operation that failed.
enum class IoOperation : std::uint8_t { OPEN, READ, CREATE, WRITE, CLOSE, RENAME };

// Any input/output failure the program does not check itself: one line naming the
// operation, the file and the system's reason; ends the run with the error number as its
// status (never 0).
[[noreturn]] void io_failure_stop(StatisticsRun& run, IoOperation operation,
                                  std::string_view file_name, int error_number);
