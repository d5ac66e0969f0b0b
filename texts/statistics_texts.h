#pragma once

#include <array>
#include <string_view>

struct ReportTexts;  // texts/report_texts.h
struct OptionTexts;  // texts/option_texts.h
struct PageTexts;    // texts/page_texts.h
struct TrendTexts;   // texts/trend_texts.h
struct ProgramHelp;  // texts/program_help.h

// Every console text of the log statistics program, as code page 437 bytes.
struct StatisticsTexts {
  std::string_view banner;              // %s: bbs_callsign
  std::string_view lines_read;          // row 4, column 1
  std::string_view number_of_ports;     // after the final line count
  std::string_view extracting_port;     // followed by the port's name
  std::string_view processing;          // row 8 + p, column 1
  std::string_view writing_on_disk;     // row 10 + p
  std::string_view port_recorded;       // %s: port name, %s: report stem, %s: port letter
  std::string_view recording_total;     // row 7 + L
  std::string_view total_recorded;      // %s: report stem
  std::string_view process_successful;  // the last line, before the bell
  std::string_view others_name;         // the overflow entry of the user and partner lists
  // Index = ErrorCode (1 to 11); %s: log_file_name in codes 2, 3, 7, 9 and 10.
  std::array<std::string_view, 13> error_messages;
  std::array<std::string_view, 3> closing_lines;
  // The input/output failure stop: %s: what failed, %s: the file, %s: the system's reason,
  // %d: the error number.
  std::string_view io_failure;
  // Index = IoOperation (statistics/halt.h).
  std::array<std::string_view, 6> io_operations;
  std::string_view clock_ignored;  // one line on standard error, without its line end
  // The two lines of the stop for a weekly history that cannot be read (%s: its name; then
  // one of history_faults, %d the line and %s the column's name, or the system's reason,
  // history_system_fault).
  std::string_view history_unreadable;
  std::array<std::string_view, 8> history_faults;  // index = HistoryFault
  std::string_view history_system_fault;           // %s: the system's reason
  const ReportTexts* report;                       // the texts of the report files
  const OptionTexts* options;                      // the "--" options and their files
  const PageTexts* page;                           // the page of --html
  const TrendTexts* trend;                         // the page's trend of --history
  const ProgramHelp* help;                         // also shown after an unknown option
};

extern const StatisticsTexts ENGLISH_STATISTICS_TEXTS;
extern const StatisticsTexts FRENCH_STATISTICS_TEXTS;
