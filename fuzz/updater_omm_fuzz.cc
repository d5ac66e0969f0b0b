// The OMM reader on any file: it stores at most a list's slots, ends through fatal_stop
// (status 1) when the file holds more good sets, and every set it stores passed the checks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/updater_machine.h"
#include "platform/run_stop.h"
#include "updater/omm_reader.h"

namespace {

bool angle(double value, double high) { return value >= 0.0 && value <= high; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  UpdaterMachine machine;
  machine.folder.write("OMM.TXT", std::string_view(reinterpret_cast<const char*>(data), size));
  int count = -1;
  try {
    count = read_omm_bulletin(machine.run, "omm.txt");
  } catch (const RunStop& stop) {
    FUZZ_CHECK(stop.exit_status == 1);
    return 0;
  }
  FUZZ_CHECK(count >= 0 && count <= machine.state.max_satellites + 1);
  for (int slot = 0; slot < count; ++slot) {
    const SatRecord& record = machine.state.new_list.at(static_cast<std::size_t>(slot));
    FUZZ_CHECK(record.catalog_number >= 1);
    FUZZ_CHECK(record.eccentricity >= 0.0 && record.eccentricity < 1.0);
    FUZZ_CHECK(record.mean_motion > 0.0);
    FUZZ_CHECK(angle(record.inclination, 180.0) && angle(record.ra_of_node, 360.0));
    FUZZ_CHECK(angle(record.arg_of_perigee, 360.0) && angle(record.mean_anomaly, 360.0));
    FUZZ_CHECK(record.epoch_year >= 0 && record.epoch_year <= 99);
    // no day past the year's last (every two-digit year of 1957-2056 divisible by 4 is leap)
    FUZZ_CHECK(record.epoch_day >= 1.0 &&
               record.epoch_day < (record.epoch_year % 4 == 0 ? 367 : 366));
  }
  FUZZ_CHECK(machine.folder.entry_count() == 1);
  return 0;
}
