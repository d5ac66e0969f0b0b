#pragma once

#include <string_view>

// Every console text of the element updater, as code page 437 bytes.
struct UpdaterTexts {
  std::string_view banner_1;
  std::string_view banner_2;
  std::string_view usage_1;
  std::string_view usage_2;
  std::string_view usage_3;
  std::string_view usage_4;
  std::string_view usage_5;
  std::string_view usage_6;
  std::string_view usage_7;  // %d: max_satellites
  std::string_view amsat_format;
  std::string_view nasa_format;
  std::string_view mode_prefix;
  std::string_view mode_s;
  std::string_view mode_u;
  std::string_view mode_f;
  std::string_view no_valid_mode;
  std::string_view bulletin_name;  // %s: input_name
  std::string_view result;         // %d updated_count, %d written_count
  std::string_view nothing_read;
  std::string_view date;  // %d day, %d month, %d year
  std::string_view time;  // %u hours, %u minutes, %u seconds
  std::string_view fatal_1;
  std::string_view fatal_2;
  std::string_view database_opened;   // %s: the normalised database name
  std::string_view database_missing;  // %s: the normalised database name
  std::string_view amsat_set_number;  // %d: count
  std::string_view nasa_set_number;   // %d: count + 1
  std::string_view checksum_ok;
  std::string_view checksum_bad;
  std::string_view nasa_set_end;
  std::string_view catalog_sort;
  std::string_view name_sort;
  std::string_view duplicate_search;
  std::string_view progress_dot;
  std::string_view save_failed;          // %s: the file, %s: the system's reason
  std::string_view database_unreadable;  // %s: the file, %s: the system's reason
  std::string_view not_regular_file;     // the reason for a FIFO, a socket or a device
  std::string_view database_busy;        // another run holds SATEL.LCK past the wait
  std::string_view lock_failed;          // %s: the lock file, %s: the system's reason
  std::string_view own_file_bulletin;    // %s: input_name
  std::string_view clock_ignored;        // one line on standard error, without its line end
  std::string_view omm_format;
  std::string_view omm_key_missing;   // %s: the key; these four end an OMM set's line
  std::string_view omm_not_a_number;  // %s: the key
  std::string_view omm_out_of_range;  // %s: the key
  std::string_view omm_not_a_date;    // %s: the key
  std::string_view omm_not_recognised;
  std::string_view omm_not_parsed;  // %s: the form, %d: the byte where parsing stopped
  std::string_view omm_too_large;
  std::string_view omm_set_cut;           // ends the line of a set the end of the file cuts
  std::string_view omm_entity_declared;   // %d: the byte where parsing stopped
  std::string_view omm_number_too_large;  // %d: the set, %s: its key
  // Lines on standard error about the full-set file beside the database; %s: the file
  std::string_view full_sets_damaged;
  std::string_view full_sets_unreadable;   // %s: the system's reason
  std::string_view full_sets_not_written;  // %s: the system's reason
};

extern const UpdaterTexts ENGLISH_UPDATER_TEXTS;
extern const UpdaterTexts FRENCH_UPDATER_TEXTS;
