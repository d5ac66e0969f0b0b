#include "statistics/reports/connection_report.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "statistics/reports/report_context.h"
#include "statistics/reports/report_fields.h"
#include "statistics/reports/report_writer.h"
#include "statistics/statistics_state.h"
#include "texts/report_texts.h"

namespace {

constexpr std::string_view DAY_HOUR_RULER =
    "-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- ----";

void write_day_row(ReportWriter& out, std::string_view label,
                   const std::array<Counter, HOURS_PER_DAY>& row) {
  std::string text(label);
  std::int64_t sum = 0;
  for (const Counter cell : row) {
    text += count_cell(cell, 3);
    sum += cell;
  }
  text += number_field(sum, 5);
  out.line(text);
}

}  // namespace

int listed_days(const StatStore& store) { return std::min<int>(store.day_count, MAX_DAYS); }

std::string day_label(std::string_view day_key) { return text_field(day_key, 4).substr(2, 2); }

std::int64_t active_users(const ReportContext& report) {
  std::int64_t active = 0;
  const int users = std::min<int>(report.store.user_count, MAX_USERS);
  for (int u = 1; u <= users; ++u)
    if (report.tables.user_function_counts[u][FN_NBC] != 0) ++active;
  return active;
}

void write_title_block(ReportWriter& out, const ReportContext& report) {
  const ReportTexts& texts = report.texts;
  const StatConfig& config = report.state.config;
  std::string title(texts.title_start);
  title += config.bbs_callsign;
  title += texts.title_bbs_for;
  if (report.per_port()) {
    const std::size_t port = std::min<std::size_t>(*report.port, PORT_COUNT - 1);
    title += texts.title_port;
    title += config.port_names[port];
    title += ' ';
    title += config.port_descriptions[port];
    title += '.';
  } else {
    title += texts.title_all_ports;
  }

  const StatStore& store = report.store;
  const int days = listed_days(store);
  std::string period(texts.period_start);
  period += day_month_text(store.day_keys[days > 0 ? 1 : 0].view());
  period += texts.period_to;
  period += day_month_text(store.day_keys[days].view());
  period += '/';
  period += report.year_text;
  period += '.';

  out.blank_line();
  out.line(title);
  out.blank_line();
  out.line(texts.table_heading);
  out.blank_line();
  out.line(period);
  out.blank_line();
}

void write_day_hour_table(ReportWriter& out, const ReportContext& report,
                          const DayHourTable& table) {
  const StatStore& store = report.store;
  out.line(report.texts.day_hour_header);
  const int days = listed_days(store);
  for (int d = 1; d <= days; ++d) write_day_row(out, day_label(store.day_keys[d].view()), table[d]);
  if (report.prepared.days_overflowed) write_day_row(out, "99", table[OVERFLOW_DAY_INDEX]);
  out.line(DAY_HOUR_RULER);

  const auto& totals = table[0];
  std::string odd_hours = "Tt";
  for (int h = 1; h < HOURS_PER_DAY; h += 2) odd_hours += number_field(totals[h], 6);
  out.line(odd_hours);
  std::string even_hours = number_field(totals[0], 5);
  std::int64_t grand_total = totals[0];
  for (int h = 1; h < HOURS_PER_DAY; ++h) {
    grand_total += totals[h];
    if (h % 2 == 0) even_hours += number_field(totals[h], 6);
  }
  even_hours += number_field(grand_total, 8);
  out.line(even_hours);
  out.blank_line();
}

void write_connection_summary(ReportWriter& out, const ReportContext& report) {
  const ReportTexts& texts = report.texts;
  const StatisticsState& state = report.state;
  const ScopeTables& tables = report.tables;
  const std::int64_t minutes = minutes_of(tables.user_connect_seconds[0]);
  const std::int64_t connections = tables.user_function_counts[0][FN_NBC];
  const std::int64_t users = active_users(report);

  std::string line(texts.total_time_start);
  line += number_field(minutes, 6);
  line += texts.minutes_open;
  line += minutes_text(minutes);
  line += texts.total_time_end;
  out.line(line);
  if (!report.per_port()) {
    const int last_port = std::min<int>(state.last_port_index, PORT_COUNT - 1);
    for (int p = 0; p <= last_port; ++p) {
      const std::int64_t port_minutes = report.prepared.port_minutes[p];
      if (port_minutes <= 0) continue;
      line = texts.port_time_start;
      line += text_field(state.config.port_descriptions[p], 22);
      line += texts.port_time_colon;
      line += padded_number(port_minutes, 6);
      line += texts.minutes_open;
      line += minutes_text(port_minutes);
      line += texts.port_time_hours_end;
      line += padded_number(percentage(port_minutes, minutes), 3);
      line += texts.port_time_end;
      out.line(line);
    }
  }

  out.line(std::string(texts.mean_time_start) + number_field(mean(minutes, connections), 6) +
           std::string(texts.mean_time_end));
  out.line(std::string(texts.user_time_start) + number_field(mean(minutes, users), 6) +
           std::string(texts.user_time_end));
  out.line(std::string(texts.messages_killed_start) + number_field(tables.messages_killed, 6));
  out.line(std::string(texts.messages_read_start) +
           number_field(tables.user_function_counts[0][FN_ML], 6));
  // Over all ports, a full list with users beyond it shows the count as a lower bound.
  std::string user_text = std::to_string(users);
  if (!report.per_port() && users == MAX_USERS && report.prepared.users_overflowed)
    user_text.insert(0, ">");
  out.line(std::string(texts.users_start) + right_field(user_text, 6));
  if (!report.per_port())
    out.line(std::string(texts.log_lines_start) + number_field(state.total_line_count, 6));
  out.blank_line();
}
