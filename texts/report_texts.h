#pragma once

#include <array>
#include <string_view>

// The texts of the statistics reports, one table per language. Texts are code page 437
// bytes, written exactly as the reports show them (blanks at either end included). Parts of
// the reports that are the same in both languages (rulers, "Tt", "Total:", the column
// headings "X.F" and "M.K") are not in the table.
struct ReportTexts {
  // Title block.
  std::string_view title_start;      // then the BBS callsign
  std::string_view title_bbs_for;    // then the port text or title_all_ports
  std::string_view title_port;       // then the port name, a blank, the description, "."
  std::string_view title_all_ports;  // the end of the title line over all ports
  std::string_view table_heading;    // "Number of connections per day and hour."
  std::string_view period_start;     // then DD/MM of the first day
  std::string_view period_to;        // then DD/MM/YYYY of the last day and "."

  // Day-and-hour tables.
  std::string_view day_hour_header;  // "Da 00 01 ... 23 Totl"

  // Connection summary.
  std::string_view total_time_start;
  std::string_view minutes_open;         // " minutes, (" after the minutes
  std::string_view total_time_end;       // " mn)."
  std::string_view port_time_start;      // then the port description in 22 characters
  std::string_view port_time_colon;      // " : "
  std::string_view port_time_hours_end;  // " mn), " before the share
  std::string_view port_time_end;        // " % ."
  std::string_view mean_time_start;
  std::string_view mean_time_end;
  std::string_view user_time_start;
  std::string_view user_time_end;
  std::string_view messages_killed_start;
  std::string_view messages_read_start;
  std::string_view users_start;
  std::string_view log_lines_start;

  // Forwarding.
  std::string_view forwards_heading;
  std::string_view forwarded_start;
  std::string_view received_forward_start;
  std::string_view received_reverse_start;
  std::string_view refused_start;
  std::string_view received_detail;  // after the number of received messages
  std::string_view home_origin;      // then the home area's name
  std::string_view foreign_origin;
  std::string_view bulletins_and;
  std::string_view personal_messages;
  std::string_view partner_heading_1;
  std::string_view partner_heading_2;
  std::string_view forwarded_calls_overflow;

  // Main functions table, notices and legend.
  std::string_view functions_heading;
  std::string_view functions_columns_first;  // up to the seventh count heading
  std::string_view functions_columns_last;   // after it
  std::string_view users_overflow;
  std::string_view legend_title;
  std::string_view legend_time;
  std::array<std::string_view, 16> legend_functions;  // entry 6 is the X.F line
  std::string_view legend_messages_killed;            // the M.K line over all ports
};

extern const ReportTexts ENGLISH_REPORT_TEXTS;
extern const ReportTexts FRENCH_REPORT_TEXTS;
