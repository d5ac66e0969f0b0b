/*
 * Writes the table of functions used per user, its totals and the legend to its columns. Rows,
 * totals and legend all walk the function indexes in the same order, so the column headings in the
 * texts must follow that order too. One column has a different meaning in a port's report and in
 * the one over all ports, and both heading and legend switch on per_port().
 */
#include "statistics/functions_report.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "statistics/report_fields.h"
#include "statistics/report_writer.h"
#include "statistics/statistics_state.h"
#include "texts/report_texts.h"

namespace {

constexpr std::string_view FUNCTIONS_RULER =
    "------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---";

// Column FN_XF_MK holds forced disconnections per port and killed messages over all ports.
std::string_view shared_column_heading(const ReportContext& report) {
  return report.per_port() ? "X.F" : "M.K";
}

void write_user_row(ReportWriter& out, const StatStore& store, int u, Scope scope) {
  std::string row = text_field(store.user_names[u].view(), 6);
  row += user_time_cell(minutes_of(store.user_connect_seconds[u][scope]));
  for (const Halves<Counter>& count : store.user_function_counts[u])
    row += count_cell(count[scope], 4);
  out.line(row);
}

}  // namespace

void write_functions_table(ReportWriter& out, const ReportContext& report) {
  const ReportTexts& texts = report.texts;
  const StatStore& store = report.store;
  const Scope scope = report.scope;
  out.line(texts.functions_heading);
  out.blank_line();
  out.line(std::string(texts.functions_columns_first) + std::string(shared_column_heading(report)) +
           std::string(texts.functions_columns_last));
  out.line(FUNCTIONS_RULER);

  std::int64_t listed = 0;
  const int users = std::min<int>(store.user_count, MAX_USERS);
  for (int u = 1; u <= users; ++u) {
    // FN_NBC alone decides: a user with zero there is not listed, even with connect time or other
    // counts.
    if (store.user_function_counts[u][FN_NBC][scope] == 0) continue;
    write_user_row(out, store, u, scope);
    ++listed;
  }
  // The overflow row is not added to `listed`, which counts named users only.
  if (!report.per_port() && report.users_overflowed())
    write_user_row(out, store, OTHERS_USER_INDEX, scope);
  out.line(FUNCTIONS_RULER);

  // Entry 0 holds the totals, which are read as stored and not added up from the rows, so skipped
  // users do not change them.
  const auto& totals = store.user_function_counts[0];
  // Totals are 8 wide but columns only 4, so they alternate between two lines. This one starts
  // with 6 + 7 = 13 characters and the other with 6 + 3 = 9: function 0 then ends at 17, function
  // 1 at 21 and function 2 at 25, each under its own column.
  std::string odd_columns =
      "Total:" + number_field(minutes_of(store.user_connect_seconds[0][scope]), 7);
  std::string even_columns = number_field(listed, 6) + "   ";
  for (int f = 0; f < USER_FUNCTION_COUNT; ++f)
    (f % 2 == 0 ? even_columns : odd_columns) += number_field(totals[f][scope], 8);
  out.line(odd_columns);
  out.line(even_columns);
  out.blank_line();
}

void write_users_overflow_notice(ReportWriter& out, const ReportContext& report) {
  // The report over all ports shows the overflow entry as a row instead.
  if (!report.per_port() || !report.users_overflowed()) return;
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
