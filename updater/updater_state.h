#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "elements/full_set.h"
#include "platform/platform.h"
#include "texts/updater_texts.h"
#include "updater/full_sets.h"
#include "updater/received_sets.h"
#include "updater/sat_record.h"

using RecordList = std::array<SatRecord, MAX_SLOTS>;

// Every datum of one run, made once on the heap by run_updater.
struct UpdaterState {
  RecordList old_list{};
  RecordList new_list{};
  RecordList work_list{};
  SatRecord record_buffer{};   // every record is built here before it enters a list
  ReceivedSets received_sets;  // the texts of every set stored from the bulletin
  FullSetRows old_full_sets;   // the rows of the full-set file beside the database
  int max_satellites = -1;
  // Set when SATEL.LCK is taken, and only then: a run the lock refused must not delete
  // another run's SATEL.$$$ in fatal_stop.
  bool owns_temp_file = false;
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
inline constexpr std::string_view FULL_SET_FILE_NAME = "SATEL.OMM";     // the sets as received
inline constexpr std::string_view FULL_SET_TEMP_FILE_NAME = "SATEL.OM$";
