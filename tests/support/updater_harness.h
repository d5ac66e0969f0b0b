/*
 * Sets up what an updater step needs in a test: new state, an empty temporary folder, a recording
 * console and a fixed clock, tied together by run. A test passes run to the code, then looks at
 * output() and stored(), while sat() builds records to compare or feed in.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/memory.h"
#include "platform/platform.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/temp_dir.h"
#include "tests/support/transcript_console.h"
#include "texts/updater_texts.h"
#include "updater/updater_state.h"

// One updater run's state and a machine of doubles around a fresh directory.
struct UpdaterHarness {
  explicit UpdaterHarness(const UpdaterTexts& texts = ENGLISH_UPDATER_TEXTS,
                          Memory* memory_override = nullptr, std::int64_t now = 677'326'530)
      : clock{now},
        platform{console, directory, clock, memory_override ? *memory_override : memory},
        run{*state, texts, platform} {
    state->max_satellites = static_cast<int>(MAX_SLOTS) - 1;
  }
  const std::string& output() const { return console.transcript(); }
  const SatRecord& stored(int index) const {
    return state->new_list.at(static_cast<std::size_t>(index));
  }

  // Members are built in this order, whatever the initialiser list says: dir must come before
  // directory, and platform and state before run, which is made from both.
  TranscriptConsole console;
  TempDir dir;
  Directory directory{dir.path()};
  FixedClock clock;
  SystemMemory memory;
  Platform platform;
  std::unique_ptr<UpdaterState> state = std::make_unique<UpdaterState>();
  UpdaterRun run;
};

inline SatRecord sat(std::int32_t catalog, std::string_view name, std::int16_t year = 91,
                     double day = 100.0) {
  SatRecord record;
  record.catalog_number = catalog;
  set_name(record, name);
  record.epoch_year = year;
  record.epoch_day = day;
  return record;
}
