#pragma once

#include <memory>
#include <string_view>

#include "fuzz/fuzz_folder.h"
#include "platform/directory.h"
#include "platform/memory.h"
#include "platform/platform.h"
#include "statistics/statistics_state.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/memory_screen.h"
#include "texts/statistics_texts.h"

// The machine of one log statistics input: doubles around the process's scratch folder,
// emptied first, an in-memory screen and a fresh run state.
struct StatisticsMachine {
  explicit StatisticsMachine(const StatisticsTexts& texts = ENGLISH_STATISTICS_TEXTS)
      : run{*state, texts, platform} {
    folder.clear();
  }

  FuzzFolder& folder = FuzzFolder::instance();
  MemoryScreen screen;
  Directory directory{folder.path()};
  FixedClock clock;
  SystemMemory memory;
  Platform platform{screen, directory, clock, memory};
  std::unique_ptr<StatisticsState> state = std::make_unique<StatisticsState>();
  StatisticsRun run;
};

inline std::string_view bytes_of(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
