#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "statistics/engine/stat_store.h"
#include "statistics/engine/text_file.h"
#include "statistics/stat_config.h"
#include "texts/statistics_texts.h"

// Every datum of one run, made once on the heap by run_statistics.
struct StatisticsState {
  StatConfig config;
  StatStore store;

  std::uint8_t last_port_index = 0;   // highest port index found by the first pass
  std::int32_t total_line_count = 0;  // lines of the whole log (first pass)
  std::int32_t pass_line_count = 0;   // lines read so far by the ports' reading
  std::int32_t last_shown_count = 0;  // value of pass_line_count at the last display

  std::string log_file_name;  // as cut and upper-cased; shown in the messages
  std::string log_open_name;  // the same file with the directory part as the user typed it
  std::string log_typed_name;  // the log's name as the user typed it
  std::string report_stem;    // "LOG" or the log's own name, at most 10 characters

  std::unique_ptr<TextFile> log;  // the open log, or none
  FileIdentity log_identity;      // the log at its first opening, which every reopen must be
  std::vector<std::unique_ptr<FileLock>> locks;  // TRAFSUM.LCK files, held to the run's end
};

// What the operations of a run share: its state, its texts and the machine.
struct StatisticsRun {
  StatisticsState& state;
  const StatisticsTexts& texts;
  Platform& platform;
};
