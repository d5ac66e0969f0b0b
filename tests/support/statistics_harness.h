#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/memory.h"
#include "platform/platform.h"
#include "platform/run_stop.h"
#include "statistics/statistics_run.h"
#include "statistics/statistics_state.h"
#include "tests/support/failing_directory.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/memory_screen.h"
#include "tests/support/temp_dir.h"
#include "texts/statistics_texts.h"

// A directory whose opens for reading fail from the `fail_open_from`th on (counted from 1:
// LOGVOK.CNF, the log's first opening, the reopen of each port pass), or which runs `change`
// on the folder right before the `change_at_open`th.
class OpenFailingDirectory : public FailingDirectory {
 public:
  using FailingDirectory::FailingDirectory;
  int fail_open_from = 0;
  int open_error = EACCES;
  int change_at_open = 0;
  std::function<void()> change;
  Opened<InputFile> open_read(std::string_view name) override {
    ++opens_;
    if (opens_ == change_at_open) change();
    if (fail_open_from > 0 && opens_ >= fail_open_from) return {nullptr, open_error};
    return Directory::open_read(name);
  }

 private:
  int opens_ = 0;
};

// One TRAFSUM run, or one of its steps, in a fresh folder with an in-memory screen.
struct StatisticsHarness {
  explicit StatisticsHarness(const StatisticsTexts& texts_ = ENGLISH_STATISTICS_TEXTS)
      : texts(texts_) {}

  TempDir dir;
  MemoryScreen screen;
  OpenFailingDirectory directory{dir.path()};
  FixedClock clock;
  SystemMemory memory;
  Platform platform{screen, directory, clock, memory};
  const StatisticsTexts& texts;
  std::unique_ptr<StatisticsState> state = std::make_unique<StatisticsState>();
  StatisticsRun run{*state, texts, platform};

  int run_program(const std::vector<std::string>& args) {
    return run_statistics(args, texts, platform);
  }

  // Runs one step; gives the status of the stop it ended with, or -1 when it returned.
  template <class Step>
  int stop_status(Step step) {
    try {
      step();
    } catch (const RunStop& stop) {
      return stop.exit_status;
    }
    return -1;
  }
};

// Connections on ports @ and B: the reports of ports @, A and B, and the total.
inline const std::string TWO_PORT_LOG =
    "120310150001C@ \r\n"
    "120310160002CB F6ABC-1\r\n"
    "120310170002XB\r\n"
    "120310180001XB\r\n";

// The configuration of the examples: two named ports, home prefixes F, TK and FR.
inline constexpr std::string_view SAMPLE_CONFIG =
    "N0CALL BBS\r\nVHF,1200 bds\r\nUHF,9600 bds\r\n***\r\nYES\r\nF,TK,FR\r\nFrance\r\n";
