/*
 * Ends a run with a message on the console. Each entry point writes its lines to the run's Console
 * and then throws RunStop carrying the exit status, so control never comes back to the caller. The
 * numbered errors share one helper that fits a file name into the code's text; a failed
 * input/output operation is reported in one line and ends with the system's error number.
 */
#include "statistics/halt.h"

#include <cerrno>
#include <cstring>

#include "platform/run_stop.h"
#include "platform/text_format.h"
#include "statistics/statistics_state.h"

namespace {

[[noreturn]] void halt_naming(StatisticsRun& run, ErrorCode code, std::string_view file_name,
                              std::string_view bad_line) {
  Console& console = run.platform.console;
  const std::string name = shown_from_input(file_name);
  console.write(" ");
  console.end_line();
  console.write(" ");
  // The code's value is the index itself, so LOG_EMPTY takes entry 3 and error_messages must reach
  // to entry 12.
  console.write(format_text(run.texts.error_messages[static_cast<std::size_t>(code)], {name}));
  console.end_line();
  if (code == ErrorCode::BAD_LOG_LINE) {
    console.write(" ");
    console.write(shown_from_input(bad_line));
    console.end_line();
  }
  for (std::string_view closing : run.texts.closing_lines) {
    console.write(closing);
    console.end_line();
  }
  throw RunStop{1};
}

}  // namespace

void halt_with_error(StatisticsRun& run, ErrorCode code, std::string_view bad_line) {
  halt_naming(run, code, run.state.log_file_name, bad_line);
}

void halt_on_file(StatisticsRun& run, ErrorCode code, std::string_view file_name) {
  halt_naming(run, code, file_name, {});
}

void halt_with_message(StatisticsRun& run, std::span<const std::string> lines) {
  Console& console = run.platform.console;
  console.write(" ");
  console.end_line();
  for (const std::string& line : lines) {
    console.write(line);
    console.end_line();
  }
  for (std::string_view closing : run.texts.closing_lines) {
    console.write(closing);
    console.end_line();
  }
  throw RunStop{1};
}

void io_failure_stop(StatisticsRun& run, IoOperation operation, std::string_view file_name,
                     int error_number) {
  if (error_number == 0) error_number = EIO;  // a failure never ends as a success
  Console& console = run.platform.console;
  const std::string name = shown_from_input(file_name);
  console.end_line();  // the cursor may stand inside a progress line
  // Indexed by the operation's value: io_operations must keep the order of IoOperation, OPEN at 0
  // to RENAME at 5.
  console.write(
      format_text(run.texts.io_failure,
                  {run.texts.io_operations[static_cast<std::size_t>(operation)], name,
                   std::string_view(std::strerror(error_number)), std::int64_t{error_number}}));
  console.end_line();
  throw RunStop{error_number};
}
