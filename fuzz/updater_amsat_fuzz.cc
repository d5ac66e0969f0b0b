// The AMSAT reader on any bulletin: it stores at most a list's slots, only sets with a
// catalog number, and ends through fatal_stop (status 1) when the bulletin holds more.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/updater_machine.h"
#include "platform/run_stop.h"
#include "updater/amsat_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  UpdaterMachine machine;
  machine.folder.write("KEPS.TXT", std::string_view(reinterpret_cast<const char*>(data), size));
  int count = -1;
  try {
    count = read_amsat_bulletin(machine.run, "keps.txt");
  } catch (const RunStop& stop) {
    FUZZ_CHECK(stop.exit_status == 1);
    return 0;
  }
  FUZZ_CHECK(count >= 0 && count <= machine.state.max_satellites + 1);
  for (int i = 0; i < count; ++i)
    FUZZ_CHECK(machine.state.new_list[static_cast<std::size_t>(i)].catalog_number != 0);
  FUZZ_CHECK(machine.folder.entry_count() == 1);
  return 0;
}
