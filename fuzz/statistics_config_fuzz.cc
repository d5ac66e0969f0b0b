// The LOGVOK.CNF reader on any file: it returns with every field within its width, or
// stops with error 5, 6 or 8 (status 1); the file is left as it was.
#include <cstddef>
#include <cstdint>

#include "fuzz/statistics_machine.h"
#include "platform/run_stop.h"
#include "statistics/config.h"
#include "statistics/engine/log_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StatisticsMachine machine;
  const std::string_view input = bytes_of(data, size);
  machine.folder.write("logvok.cnf", input);
  try {
    read_config(machine.run);
  } catch (const RunStop& stop) {
    FUZZ_CHECK(stop.exit_status == 1);
    FUZZ_CHECK(machine.folder.read("logvok.cnf") == input);
    return 0;
  }
  const StatConfig& config = machine.state->config;
  FUZZ_CHECK(config.bbs_callsign.size() <= 6);
  for (std::size_t port = 0; port < MAX_PORT_LINES; ++port) {
    FUZZ_CHECK(config.port_names[port].size() <= 10);
    FUZZ_CHECK(config.port_descriptions[port].size() <= 10);
  }
  FUZZ_CHECK(config.call_prefix_count <= MAX_CALL_PREFIXES);
  FUZZ_CHECK(config.call_prefixes[0].empty());
  for (std::size_t i = 1; i <= config.call_prefix_count; ++i) {
    FUZZ_CHECK(config.call_prefixes[i].size() <= 4);
    for (char c : config.call_prefixes[i]) FUZZ_CHECK(c < 'a' || c > 'z');
  }
  FUZZ_CHECK(config.home_area_name.size() <= MAX_LINE_LENGTH);
  FUZZ_CHECK(machine.folder.read("logvok.cnf") == input);
  FUZZ_CHECK(machine.folder.entry_count() == 1);
  return 0;
}
