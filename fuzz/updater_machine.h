#pragma once

#include <memory>

#include "fuzz/fuzz_folder.h"
#include "platform/directory.h"
#include "platform/memory.h"
#include "platform/platform.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/transcript_console.h"
#include "texts/updater_texts.h"
#include "updater/updater_state.h"

// The machine of one updater input: doubles around the process's scratch folder, emptied
// first, and for the steps fuzzed alone a run state as a run starts it. The state is the
// process's own, reset for each input (a fresh one each time costs more than the step): the
// record buffer is cleared, and list slots are only read once a step has filled them.
struct UpdaterMachine {
  explicit UpdaterMachine(const UpdaterTexts& texts = ENGLISH_UPDATER_TEXTS)
      : state(process_state()), run{state, texts, platform} {
    folder.clear();
    state.record_buffer = SatRecord{};
    state.max_satellites = static_cast<int>(MAX_SLOTS) - 1;
    state.owns_temp_file = false;
    state.received_sets = {};
    state.old_full_sets = {};
  }

  static UpdaterState& process_state() {
    static const std::unique_ptr<UpdaterState> state = std::make_unique<UpdaterState>();
    return *state;
  }

  FuzzFolder& folder = FuzzFolder::instance();
  TranscriptConsole console;
  Directory directory{folder.path()};
  FixedClock clock;
  SystemMemory memory;
  Platform platform{console, directory, clock, memory};
  UpdaterState& state;
  UpdaterRun run;
};
