// The database loader on any file: every whole record loads back to its own 138 bytes, a
// short last one is completed from the record before it, and a file of more records than a
// list has slots ends the run through fatal_stop (status 1).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/updater_machine.h"
#include "platform/run_stop.h"
#include "updater/database_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  UpdaterMachine machine;
  machine.folder.write("satel.dat", file);
  std::string name = "SATEL.DAT";
  const std::size_t records = (size + RECORD_SIZE - 1) / RECORD_SIZE;
  const std::size_t slots = static_cast<std::size_t>(machine.state.max_satellites) + 1;
  std::optional<int> count;
  try {
    count = load_database(machine.run, name);
  } catch (const RunStop& stop) {
    FUZZ_CHECK(stop.exit_status == 1 && records > slots);
    return 0;
  }
  FUZZ_CHECK(records <= slots && count == static_cast<int>(records));
  RecordBytes previous{};
  for (std::size_t i = 0; i < records; ++i) {
    const RecordBytes loaded = record_bytes(machine.state.old_list[i]);
    const std::string_view stored = file.substr(i * RECORD_SIZE, RECORD_SIZE);
    FUZZ_CHECK(
        std::equal(stored.begin(), stored.end(), loaded.begin(),
                   [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; }));
    FUZZ_CHECK(std::equal(loaded.begin() + static_cast<std::ptrdiff_t>(stored.size()), loaded.end(),
                          previous.begin() + static_cast<std::ptrdiff_t>(stored.size())));
    previous = loaded;
  }
  FUZZ_CHECK(machine.folder.entry_count() == 1);
  return 0;
}
