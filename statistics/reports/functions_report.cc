/*
 * Writes the table of functions used per user, its overflow notice and the legend of its columns.
 * The heading, the rows, the totals and the legend all run through the functions by the same
 * index, so a column keeps its meaning from top to bottom. The one column whose meaning depends on
 * the kind of report is switched in the heading and in the legend alike.
 */
#include "statistics/reports/functions_report.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "statistics/reports/report_fields.h"
#include "statistics/reports/report_lines.h"
#include "texts/report_texts.h"

namespace {

// 77 characters: 6 for the call, 7 for the time and 4 for each of 16 functions.
constexpr std::string_view FUNCTIONS_RULER =
    "------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---";

void write_user_row(ReportLines& out, const UserFigures& user) {
  std::string row = text_field(user.call, 6);
  // The exact length of a row, so the appends below need no further allocation.
  row.reserve(6 + 7 + 4 * USER_FUNCTION_COUNT);
  row += user_time_cell(user.minutes);
  for (const std::int64_t count : user.functions) append_count_cell(row, count, 4);
  out.line(row);
}

}  // namespace

void write_functions_table(ReportLines& out, const TextReport& report) {
  const ReportTexts& texts = report.texts;
  const ReportFigures& figures = report.figures;
  out.line(texts.functions_heading);
  out.blank_line();
  // Column FN_XF_MK holds forced disconnections per port and killed messages over all ports.
  out.line(std::string(texts.functions_columns_first) +
           std::string(function_heading(FN_XF_MK, figures.per_port)) +
           std::string(texts.functions_columns_last));
  out.line(FUNCTIONS_RULER);
  for (const UserFigures& user : figures.users) write_user_row(out, user);
  out.line(FUNCTIONS_RULER);

  const UserFigures& totals = figures.user_totals;
  // Totals get 8 characters, two columns wide. Function 1 ends at 13 + 8 = 21 here and function 0
  // at 9 + 8 = 17 on the other line, each under its own column.
  std::string odd_columns = "Total:" + number_field(totals.minutes, 7);
  std::string even_columns = number_field(figures.users_listed, 6) + "   ";
  for (int f = 0; f < USER_FUNCTION_COUNT; ++f)
    append_number_field(f % 2 == 0 ? even_columns : odd_columns, totals.functions[f], 8);
  out.line(odd_columns);
  out.line(even_columns);
  out.blank_line();
}

void write_users_overflow_notice(ReportLines& out, const TextReport& report) {
  if (!report.figures.users_overflow) return;
  out.line(report.texts.users_overflow);
  out.blank_line();
}

void write_legend(ReportLines& out, const TextReport& report) {
  const ReportTexts& texts = report.texts;
  out.line(texts.legend_title);
  out.blank_line();
  out.line(texts.legend_time);
  for (int f = 0; f < USER_FUNCTION_COUNT; ++f) {
    // Has to agree with the choice function_heading makes for this column.
    const bool killed_column = f == FN_XF_MK && !report.per_port();
    out.line(killed_column ? texts.legend_messages_killed : texts.legend_functions[f]);
  }
  out.blank_line();
}
