// A whole element update on a (bulletin, database, options) triple. The input is
//   <options line> "\n" <bulletin> [ DATABASE_MARK <SATEL.DAT> ]
// The options line holds the words given after the bulletin's name (KEPS, the bulletin
// being KEPS.TXT); "?" alone gives no argument at all, and a leading "fr " runs the French
// texts. Without the mark there is no database. A previous SATEL.BAK and a stale SATEL.$$$
// are always there. Whatever the input, the run ends with status 0 or 1, leaves no
// SATEL.$$$ and no other new file but an empty SATEL.LCK, and either keeps SATEL.DAT and
// SATEL.BAK as they were or (status 0 only) makes SATEL.BAK the previous database and
// SATEL.DAT whole records, with SATEL.OMM beside it holding one row for each record.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_folder.h"
#include "platform/directory.h"
#include "platform/memory.h"
#include "platform/platform.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/transcript_console.h"
#include "texts/updater_texts.h"
#include "updater/full_sets.h"
#include "updater/sat_record.h"
#include "updater/updater_run.h"

namespace {

constexpr std::string_view DATABASE_MARK{"\0SATEL.DAT\0", 11};
constexpr std::string_view PREVIOUS_BACKUP = "previous backup\n";
constexpr std::string_view STALE_TEMPORARY = "stale temporary file\n";

struct RunInput {
  bool french = false;
  std::vector<std::string> args;
  std::string_view bulletin;
  std::optional<std::string_view> database;
};

RunInput split(std::string_view input) {
  RunInput out;
  const std::size_t line_end = std::min(input.find('\n'), input.size());
  std::string_view options = input.substr(0, line_end);
  std::string_view rest = input.substr(std::min(line_end + 1, input.size()));
  if (options.substr(0, 3) == "fr ") {
    out.french = true;
    options.remove_prefix(3);
  }
  if (options != "?") out.args.emplace_back("KEPS");
  while (options != "?" && !options.empty()) {
    const std::size_t blank = std::min(options.find(' '), options.size());
    out.args.emplace_back(options.substr(0, blank));
    options.remove_prefix(std::min(blank + 1, options.size()));
  }
  const std::size_t mark = rest.find(DATABASE_MARK);
  out.bulletin = rest.substr(0, mark);
  if (mark != std::string_view::npos) out.database = rest.substr(mark + DATABASE_MARK.size());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const RunInput input = split(std::string_view(reinterpret_cast<const char*>(data), size));
  const UpdaterTexts& texts = input.french ? FRENCH_UPDATER_TEXTS : ENGLISH_UPDATER_TEXTS;
  FuzzFolder& folder = FuzzFolder::instance();
  folder.clear();
  TranscriptConsole console;
  Directory directory{folder.path()};
  FixedClock clock;
  SystemMemory memory;
  Platform platform{console, directory, clock, memory};
  folder.write("KEPS.TXT", input.bulletin);
  if (input.database) folder.write("SATEL.DAT", *input.database);
  folder.write("SATEL.BAK", PREVIOUS_BACKUP);
  folder.write("SATEL.$$$", STALE_TEMPORARY);

  const int status = run_updater(input.args, texts, platform);

  FUZZ_CHECK(status == 0 || status == 1);
  FUZZ_CHECK(folder.read("KEPS.TXT") == input.bulletin);
  const bool temporary_left = folder.exists("SATEL.$$$");
  // A run that stops before it takes its slots (none here) is the only one to keep it.
  FUZZ_CHECK(!temporary_left || folder.read("SATEL.$$$") == STALE_TEMPORARY);
  const std::optional<std::string> database = folder.read("SATEL.DAT");
  const std::optional<std::string> backup = folder.read("SATEL.BAK");
  const std::optional<std::string> old_database =
      input.database ? std::optional<std::string>(*input.database) : std::nullopt;
  const bool kept = database == old_database && backup == PREVIOUS_BACKUP;
  const bool replaced = status == 0 && database && database->size() % RECORD_SIZE == 0 &&
                        database->size() <= MAX_SLOTS * RECORD_SIZE && backup == old_database;
  FUZZ_CHECK(kept || replaced);
  const bool locked = folder.exists("SATEL.LCK");
  FUZZ_CHECK(!locked || folder.read("SATEL.LCK") == "");
  const std::optional<std::string> full_sets = folder.read("SATEL.OMM");
  FUZZ_CHECK(!full_sets || replaced);  // written only beside a database just written
  if (full_sets) {
    const std::optional<FullSetRows> rows = FullSetRows::read(*full_sets);
    FUZZ_CHECK(rows && rows->size() == database->size() / RECORD_SIZE);
  }
  FUZZ_CHECK(folder.entry_count() == 1 + (database ? 1 : 0) + (backup ? 1 : 0) +
                                         (temporary_left ? 1 : 0) + (locked ? 1 : 0) +
                                         (full_sets ? 1 : 0));
  return 0;
}
