#pragma once

#include <string_view>

// Every text of the database lister, as code page 437 bytes.
struct ListerTexts {
  std::string_view unknown_option;  // %s: the argument
  std::string_view options_conflict;  // %s: the option, %s: the one chosen before
  std::string_view option_twice;      // %s: the option
  std::string_view second_database;   // %s: the data base named first, %s: the next argument
  std::string_view bad_days;          // %s: what followed --stale
  std::string_view database_missing;     // %s: the file, %s: the system's reason
  std::string_view database_unreadable;  // %s: the file, %s: the system's reason
  std::string_view database_bad_size;    // %s: the file, %d: its size
  std::string_view table_heading;
  std::string_view no_date;  // in the epoch and age columns of a set without a valid epoch
  std::string_view tle_number_too_large;  // %s: the name, %d: the catalog number
  std::string_view tle_value_too_wide;    // %s: the name, %d: the catalog number
  std::string_view omm_not_written;       // %s: the name, %d: the catalog number
  std::string_view write_failed;          // %s: the system's reason
  std::string_view not_regular_file;      // the reason for a FIFO, a socket or a device
  std::string_view clock_ignored;         // one line on standard error, without its line end
};

extern const ListerTexts ENGLISH_LISTER_TEXTS;
extern const ListerTexts FRENCH_LISTER_TEXTS;
