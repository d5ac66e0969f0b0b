#include "statistics/reports/forwarding_report.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "statistics/reports/connection_report.h"
#include "statistics/reports/report_context.h"
#include "statistics/reports/report_fields.h"
#include "statistics/reports/report_writer.h"
#include "statistics/statistics_state.h"
#include "texts/report_texts.h"

namespace {

constexpr std::string_view PARTNER_RULER =
    "----------+-----------+-----------+-----------+-----------+-----------";

void write_partner_row(ReportWriter& out, const ReportContext& report, int b) {
  const ScopeTables& tables = report.tables;
  if (messages_with(tables, b) == 0) return;
  const auto& counts = tables.partner_message_counts[b];
  const auto& bytes = tables.partner_message_bytes[b];
  std::string row = "  " + text_field(report.store.partner_names[b].view(), 8) + ":";
  row += number_field(counts[DIR_RECEIVED], 9) + "  :";
  row += number_field(bytes[DIR_RECEIVED], 9) + "  :";
  row += number_field(counts[DIR_SENT], 9) + "  :";
  row += number_field(bytes[DIR_SENT], 9) + "  :";
  row += rate_field(tables.efficiency_bytes[b], tables.efficiency_seconds[b]);
  out.line(row);
}

// Bulletins and personal messages of one origin, each with its share.
std::string bulletins_line(const ReportTexts& texts, std::int64_t messages,
                           std::int64_t bulletins) {
  const std::int64_t share = percentage(bulletins, messages);
  std::string line = padded_number(bulletins, 5) + " (" + padded_number(share, 2) + "%)";
  line += texts.bulletins_and;
  line += padded_number(messages - bulletins, 0) + " (" + padded_number(100 - share, 2) + "%)";
  line += texts.personal_messages;
  return line;
}

}  // namespace

std::int64_t messages_with(const ScopeTables& tables, int partner) {
  const auto& counts = tables.partner_message_counts[partner];
  return std::int64_t{counts[DIR_RECEIVED]} + counts[DIR_SENT];
}

void write_forwards_table(ReportWriter& out, const ReportContext& report) {
  std::int64_t forwards = 0;
  for (const Counter hour : report.tables.forwards_per_day_hour[0]) forwards += hour;
  if (forwards == 0) return;
  out.line(report.texts.forwards_heading);
  out.blank_line();
  write_day_hour_table(out, report, report.tables.forwards_per_day_hour);
}

void write_forwarding_counters(ReportWriter& out, const ReportContext& report) {
  const ReportTexts& texts = report.texts;
  const ScopeTables& tables = report.tables;
  const std::pair<std::string_view, Counter> counters[] = {
      {texts.forwarded_start, tables.messages_forwarded},
      {texts.received_forward_start, tables.messages_received_forward},
      {texts.received_reverse_start, tables.messages_received_reverse},
      {texts.refused_start, tables.messages_refused},
  };
  for (const auto& [start, value] : counters) out.line(std::string(start) + number_field(value, 8));
  out.blank_line();
}

void write_received_detail(ReportWriter& out, const ReportContext& report) {
  if (report.per_port()) return;
  const ReportTexts& texts = report.texts;
  const StatStore& store = report.store;
  const std::int64_t home = store.home_messages;
  const std::int64_t foreign = store.foreign_messages;
  const std::int64_t home_share = percentage(home, home + foreign);

  out.empty_line();
  out.line(padded_number(home + foreign, 5) + std::string(texts.received_detail));
  out.empty_line();
  out.line(padded_number(home, 5) + std::string(texts.home_origin) +
           report.state.config.home_area_name + " (" + padded_number(home_share, 2) + "%) :");
  out.line(bulletins_line(texts, home, store.home_bulletins));
  out.empty_line();
  out.line(padded_number(foreign, 5) + std::string(texts.foreign_origin) + " (" +
           padded_number(100 - home_share, 2) + "%) :");
  out.line(bulletins_line(texts, foreign, store.foreign_bulletins));
  out.empty_line();
  out.empty_line();
}

void write_partner_table(ReportWriter& out, const ReportContext& report) {
  const PreparedReport& prepared = report.prepared;
  const auto listed =
      std::span(prepared.partner_order).first(static_cast<std::size_t>(prepared.partner_rows));
  std::int64_t messages = 0;
  for (const std::uint8_t b : listed) messages += messages_with(report.tables, b);
  if (messages != 0) {
    out.line(report.texts.partner_heading_1);
    out.line(report.texts.partner_heading_2);
    out.line(PARTNER_RULER);
    for (const std::uint8_t b : listed) write_partner_row(out, report, b);
    if (!report.per_port() && prepared.partners_overflowed)
      write_partner_row(out, report, OTHERS_PARTNER_INDEX);
  }
  out.blank_line();
}

void write_partners_overflow_notice(ReportWriter& out, const ReportContext& report) {
  if (!report.per_port() || !report.prepared.partners_overflowed) return;
  out.line(report.texts.forwarded_calls_overflow);
  out.blank_line();
}
