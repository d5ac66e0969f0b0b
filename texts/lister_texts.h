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
  std::string_view changed_while_read;    // the reason for a data base shortened meanwhile
  std::string_view clock_ignored;         // one line on standard error, without its line end
  // Positions and passes.
  std::string_view missing_value;       // %s: the option
  std::string_view sky_option_alone;    // %s: the option
  std::string_view bad_place;           // %s: what followed --at
  std::string_view bad_time;            // %s: what followed --from
  std::string_view no_match;            // %s: what followed --only
  std::string_view where_heading;       // %s: the time
  std::string_view where_heading_at;    // %s: the time, %s: the place
  std::string_view where_columns;       // laid out for the rows of where.cc
  std::string_view where_columns_at;
  std::string_view stopped_heading;
  std::string_view stopped_decayed;     // %s: the name, %d: the catalog number
  std::string_view stopped_error;       // %s, %d, %d: the model's error code
  std::string_view stopped_no_epoch;    // %s, %d
  std::string_view old_heading;
  std::string_view old_line;            // %s, %d, %s: the age in days
  std::string_view old_line_no_drag;    // %s, %d, %s
  std::string_view bad_hours;           // %s: what followed --passes
  std::string_view bad_elevation;       // %s: what followed --min-elevation
  std::string_view passes_need_place;
  std::string_view passes_heading;      // %s: the place
  std::string_view passes_window;       // %s, %s: from and to, %d: satellites, %s: degrees
  std::string_view passes_columns;      // laid out for the lines of passes.cc
  std::string_view passes_marks;        // what * and > mean
  std::string_view always_up_heading;
  std::string_view always_up_line;      // %s: the name, %d: the catalog number, %s: elevation
  std::string_view never_up_heading;
};

extern const ListerTexts ENGLISH_LISTER_TEXTS;
extern const ListerTexts FRENCH_LISTER_TEXTS;
