#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "texts/updater_texts.h"
#include "updater/sat_record.h"

using RecordList = std::array<SatRecord, MAX_SLOTS>;

// Every datum of one run, made once on the heap by run_updater.
struct UpdaterState {
  RecordList old_list{};
  RecordList new_list{};
  RecordList work_list{};
  SatRecord record_buffer{};  // every record is built here before it enters a list
  int max_satellites = -1;
  bool temp_name_set = false;      // fatal_stop deletes the temporary file only once it is named
  std::unique_ptr<FileLock> lock;  // SATEL.LCK, from before the first file is touched to the end
};

// What the operations of a run share: its state, its texts and the machine.
struct UpdaterRun {
  UpdaterState& state;
  const UpdaterTexts& texts;
  Platform& platform;

  void print(std::string_view text) { platform.console.write(text); }
};

inline constexpr std::string_view DB_FILE_NAME = "SATEL.DAT";
inline constexpr std::string_view TEMP_FILE_NAME = "SATEL.$$$";
inline constexpr std::string_view BACKUP_FILE_NAME = "SATEL.BAK";
inline constexpr std::string_view BACKUP_TEMP_FILE_NAME = "SATEL.BK$";  // the backup being made
inline constexpr std::string_view LOCK_FILE_NAME = "SATEL.LCK";         // held for a whole run
