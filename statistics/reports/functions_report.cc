#include "statistics/reports/functions_report.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "statistics/reports/report_context.h"
#include "statistics/reports/report_fields.h"
#include "statistics/reports/report_writer.h"
#include "statistics/statistics_state.h"
#include "texts/report_texts.h"

namespace {

constexpr std::string_view FUNCTIONS_RULER =
    "------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---";

// Column FN_XF_MK holds forced disconnections per port and killed messages over all ports.
std::string_view shared_column_heading(const ReportContext& report) {
  return report.per_port() ? "X.F" : "M.K";
}

void write_user_row(ReportWriter& out, const ReportContext& report, int u) {
  std::string row = text_field(report.store.user_names[u].view(), 6);
  row += user_time_cell(minutes_of(report.tables.user_connect_seconds[u]));
  for (const Counter count : report.tables.user_function_counts[u]) row += count_cell(count, 4);
  out.line(row);
}

}  // namespace

void write_functions_table(ReportWriter& out, const ReportContext& report) {
  const ReportTexts& texts = report.texts;
  const StatStore& store = report.store;
  const ScopeTables& tables = report.tables;
  out.line(texts.functions_heading);
  out.blank_line();
  out.line(std::string(texts.functions_columns_first) + std::string(shared_column_heading(report)) +
           std::string(texts.functions_columns_last));
  out.line(FUNCTIONS_RULER);

  std::int64_t listed = 0;
  const int users = std::min<int>(store.user_count, MAX_USERS);
  for (int u = 1; u <= users; ++u) {
    if (tables.user_function_counts[u][FN_NBC] == 0) continue;
    write_user_row(out, report, u);
    ++listed;
  }
  if (!report.per_port() && report.prepared.users_overflowed)
    write_user_row(out, report, OTHERS_USER_INDEX);
  out.line(FUNCTIONS_RULER);

  const auto& totals = tables.user_function_counts[0];
  std::string odd_columns = "Total:" + number_field(minutes_of(tables.user_connect_seconds[0]), 7);
  std::string even_columns = number_field(listed, 6) + "   ";
  for (int f = 0; f < USER_FUNCTION_COUNT; ++f)
    (f % 2 == 0 ? even_columns : odd_columns) += number_field(totals[f], 8);
  out.line(odd_columns);
  out.line(even_columns);
  out.blank_line();
}

void write_users_overflow_notice(ReportWriter& out, const ReportContext& report) {
  if (!report.per_port() || !report.prepared.users_overflowed) return;
  out.line(report.texts.users_overflow);
  out.blank_line();
}

void write_legend(ReportWriter& out, const ReportContext& report) {
  const ReportTexts& texts = report.texts;
  out.line(texts.legend_title);
  out.blank_line();
  out.line(texts.legend_time);
  for (int f = 0; f < USER_FUNCTION_COUNT; ++f) {
    const bool killed_column = f == FN_XF_MK && !report.per_port();
    out.line(killed_column ? texts.legend_messages_killed : texts.legend_functions[f]);
  }
  out.blank_line();
}
