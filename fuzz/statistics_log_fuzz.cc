// The log line reader with the first pass on any log: the pass returns with its counts
// within the tables, or stops with error 3, 4 or 7 (status 1); the log is left as it was.
// Every line is then read again, cut and accounted for all the ports, as the ports' reading
// does: the tables over all ports are then the sums of the ports' tables.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/statistics_machine.h"
#include "platform/run_stop.h"
#include "statistics/file_names.h"
#include "statistics/engine/log_reading.h"
#include "statistics/engine/line_accounting.h"
#include "statistics/engine/log_reader.h"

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
  FUZZ_CHECK(state.last_port_index < PORT_COUNT);
  FUZZ_CHECK(state.total_line_count > 0);
  FUZZ_CHECK(state.store.user_count <= MAX_USERS);
  FUZZ_CHECK(state.store.day_count <= MAX_DAYS);
  FUZZ_CHECK(state.store.partner_count <= MAX_PARTNERS);
  sort_user_names(state.store);

  // The ports' reading starts at the very first character, lines the first pass skipped
  // included.
  StatStore& store = state.store;
  const auto accounting =
      std::make_unique<LogAccounting>(store, state.config, "Others",
                                      LogAccounting::Partners::FORESEEN, state.last_port_index);
  std::int32_t lines = 0;
  std::string last_stamp;
  reopen_log_file(machine.run);
  do {
    const LogLine line = read_log_line(machine.run, *state.log);
    check_line(line);
    accounting->account_line(line, ++lines);
    last_stamp = line.time_stamp;
  } while (!at_end_skipping_blanks(machine.run, *state.log));
  close_log_file(machine.run);
  accounting->finish(last_stamp);
  FUZZ_CHECK(lines >= state.total_line_count && lines <= state.total_line_count + 1);
  FUZZ_CHECK(store.partner_count <= MAX_PARTNERS);
  for (int f = 0; f < USER_FUNCTION_COUNT; ++f) {
    if (f == FN_XF_MK) continue;  // a port's column and the total's count different lines
    std::int64_t sum = 0;
    for (const ScopeTables& port : store.ports) sum += port.user_function_counts[0][f];
    FUZZ_CHECK(sum == store.total.user_function_counts[0][f]);
  }
  std::int64_t seconds = 0;
  std::int64_t efficiency = 0;
  for (const ScopeTables& port : store.ports) {
    seconds += port.user_connect_seconds[0];
    for (const Sum bytes : port.efficiency_bytes) efficiency += bytes;
  }
  FUZZ_CHECK(seconds == store.total.user_connect_seconds[0]);
  for (const Sum bytes : store.total.efficiency_bytes) efficiency -= bytes;
  FUZZ_CHECK(efficiency == 0);
  FUZZ_CHECK(machine.folder.read("voklog.12") == input);
  FUZZ_CHECK(machine.folder.entry_count() == 1);
  return 0;
}
