#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "statistics/engine/text_file.h"

struct StatisticsRun;
struct StatisticsState;

inline constexpr std::string_view NAME_OPTION = "$NAME$";
inline constexpr std::size_t MAX_REPORT_STEM_LENGTH = 10;
inline constexpr std::string_view LOCK_FILE_NAME = "TRAFSUM.LCK";

// The names taken from the command line; `log_open_name` is the same file as
// `log_file_name` with the directory part as the user typed it, since only the file's own
// name is matched without regard to case.
struct LogNames {
  std::string log_file_name;
  std::string log_open_name;
  std::string report_stem;
};
// Names from the arguments (at least one): the log's name, whatever its length (a cut one
// would name another file), cut 3 characters after the first dot of its own name and
// upper-cased, and the report stem ("LOG", or with "$NAME$" the
// log's own name before that dot, at most 10 characters).
LogNames log_names(const std::vector<std::string>& args);

// Sets the names, opens the log and leaves it at its first character above 32; stops with
// error 1, 2 or 3.
void open_log_file(StatisticsRun& run, const std::vector<std::string>& args);
// Opens the log again at its very first character, for the one reading of all the ports; a
// failure is an input/output stop, and a log that is no longer the file first opened, or
// shorter than it was, stops the run (LOG_CHANGED) rather than mix two files in one set of
// reports.
void reopen_log_file(StatisticsRun& run);
void close_log_file(StatisticsRun& run);

// Takes TRAFSUM.LCK in the current directory, then in the reports' folder when that is
// another one, so that two runs never mix their report sets; stops with RUN_LOCKED when
// another run holds one past the wait.
void lock_report_folders(StatisticsRun& run);

// A report's file: the stem, "." and the report's letter (a port's, or "T" over all ports).
std::string report_file_name(std::string_view stem, char letter);

// Stops the run (LOG_IS_REPORT) when one of the reports it is about to write, one per port
// 0 to last_port_index and the total, or one of `further_reports`, would replace the log: a
// log named VOKLOG.A read with "$NAME$", or LOG.T without it, in any letter case. Called
// before any report is made.
void check_reports_keep_log(StatisticsRun& run,
                            const std::vector<std::string>& further_reports = {});
