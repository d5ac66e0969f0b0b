// The log line reader with the first pass on any log: the pass returns with its counts
// within the tables, or stops with error 3, 4 or 7 (status 1); the log is left as it was.
// Every line is then read again and cut, as a port pass reads it.
#include <cstddef>
#include <cstdint>

#include "fuzz/statistics_machine.h"
#include "platform/run_stop.h"
#include "statistics/file_names.h"
#include "statistics/first_pass.h"
#include "statistics/log_reader.h"

namespace {

void check_line(const LogLine& line) {
  FUZZ_CHECK(line.line_text.size() <= MAX_LINE_LENGTH);
  FUZZ_CHECK(line.time_stamp.size() <= 10);
  FUZZ_CHECK(line.event_code.size() <= 4);
  FUZZ_CHECK(line.event_text.size() <= 78);
  FUZZ_CHECK(line.line_text.empty() || line.line_text[0] != ' ');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StatisticsMachine machine;
  const std::string_view input = bytes_of(data, size);
  machine.folder.write("voklog.12", input);
  StatisticsState& state = *machine.state;
  try {
    open_log_file(machine.run, {"VOKLOG.12"});
    scan_log(machine.run);
    close_log_file(machine.run);
  } catch (const RunStop& stop) {
    FUZZ_CHECK(stop.exit_status == 1);
    FUZZ_CHECK(machine.folder.read("voklog.12") == input);
    return 0;
  }
  check_line(state.line);
  FUZZ_CHECK(state.last_port_index < PORT_COUNT);
  FUZZ_CHECK(state.total_line_count > 0);
  FUZZ_CHECK(state.store.user_count <= MAX_USERS);
  FUZZ_CHECK(state.store.day_count <= MAX_DAYS);
  sort_user_names(state.store);

  // A port pass reads from the very first character, lines the first pass skipped included.
  std::int32_t lines = 0;
  reopen_log_file(machine.run);
  do {
    read_log_line(machine.run);
    check_line(state.line);
    ++lines;
  } while (!at_end_skipping_blanks(machine.run, *state.log));
  close_log_file(machine.run);
  FUZZ_CHECK(lines >= state.total_line_count && lines <= state.total_line_count + 1);
  FUZZ_CHECK(machine.folder.read("voklog.12") == input);
  FUZZ_CHECK(machine.folder.entry_count() == 1);
  return 0;
}
