/*
 * Writes the forwarding parts of a text report: the forwards per day and hour, four counters, the
 * origins of received messages, the table of partners and an overflow notice. The functions only
 * lay out figures collected beforehand and share nothing but the output and the report passed to
 * them. Parts without figures are left out, though the partner table still leaves its blank line.
 */
#include "statistics/reports/forwarding_report.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "statistics/reports/connection_report.h"
#include "statistics/reports/report_fields.h"
#include "statistics/reports/report_lines.h"
#include "texts/report_texts.h"

namespace {

// The plus signs stand under the colons of a partner row: 10 characters for the name, then 11 for
// each number with its two blanks.
constexpr std::string_view PARTNER_RULER =
    "----------+-----------+-----------+-----------+-----------+-----------";

// Numbers wider than 9 digits lose their last digits, which keeps the colons in line. Without a
// rate the row ends in "nc", so a rate of 0 stays distinct from one that could not be computed.
void write_partner_row(ReportLines& out, const PartnerFigures& partner) {
  std::string row = "  " + text_field(partner.call, 8) + ":";
  row += number_field(partner.messages_received, 9) + "  :";
  row += number_field(partner.bytes_received, 9) + "  :";
  row += number_field(partner.messages_sent, 9) + "  :";
  row += number_field(partner.bytes_sent, 9) + "  :";
  row += partner.bits_per_second ? number_field(*partner.bits_per_second, 8) : "  nc";
  out.line(row);
}

// Bulletins and personal messages of one origin, each with its share.
std::string bulletins_line(const ReportTexts& texts, const OriginFigures& origin) {
  // padded_number never cuts, so a share of 100 makes the line one character longer instead of
  // showing as 10.
  std::string line =
      padded_number(origin.bulletins, 5) + " (" + padded_number(origin.bulletins_percent, 2) + "%)";
  line += texts.bulletins_and;
  // Width 0 adds no padding, as this count follows running text and is in no column.
  line +=
      padded_number(origin.personal, 0) + " (" + padded_number(origin.personal_percent, 2) + "%)";
  line += texts.personal_messages;
  return line;
}

}  // namespace

// Without forwards not even the heading or a blank line is written.
void write_forwards_table(ReportLines& out, const TextReport& report) {
  if (report.figures.forwards.total == 0) return;
  out.line(report.texts.forwards_heading);
  out.blank_line();
  write_day_hour_table(out, report, report.figures.forwards);
}

void write_forwarding_counters(ReportLines& out, const TextReport& report) {
  const ReportTexts& texts = report.texts;
  const SummaryFigures& summary = report.figures.summary;
  // The order here is the order of the lines in the report.
  const std::pair<std::string_view, std::int64_t> counters[] = {
      {texts.forwarded_start, summary.messages_forwarded},
      {texts.received_forward_start, summary.messages_received_forward},
      {texts.received_reverse_start, summary.messages_received_reverse},
      {texts.refused_start, summary.messages_refused},
  };
  for (const auto& [start, value] : counters) out.line(std::string(start) + number_field(value, 8));
  out.blank_line();
}

void write_received_detail(ReportLines& out, const TextReport& report) {
  // Must come before the dereference below: the origins are optional, and without them the section
  // leaves no trace.
  if (!report.figures.origins) return;
  const ReportTexts& texts = report.texts;
  const OriginsFigures& origins = *report.figures.origins;

  // This section is spaced with bare line ends, while the others use lines holding one blank; the
  // two are different bytes in the report.
  out.empty_line();
  out.line(padded_number(origins.received, 5) + std::string(texts.received_detail));
  out.empty_line();
  // The home line names its area between the text and the share; the foreign line has no such
  // name.
  out.line(padded_number(origins.home.messages, 5) + std::string(texts.home_origin) +
           origins.home_area + " (" + padded_number(origins.home.percent, 2) + "%) :");
  out.line(bulletins_line(texts, origins.home));
  out.empty_line();
  out.line(padded_number(origins.foreign.messages, 5) + std::string(texts.foreign_origin) + " (" +
           padded_number(origins.foreign.percent, 2) + "%) :");
  out.line(bulletins_line(texts, origins.foreign));
  out.empty_line();
  out.empty_line();
}

void write_partner_table(ReportLines& out, const TextReport& report) {
  const std::vector<PartnerFigures>& partners = report.figures.partners;
  if (!partners.empty()) {
    out.line(report.texts.partner_heading_1);
    out.line(report.texts.partner_heading_2);
    out.line(PARTNER_RULER);
    for (const PartnerFigures& partner : partners) write_partner_row(out, partner);
  }
  // Outside the condition, so the next section is set off even when there is no table.
  out.blank_line();
}

void write_partners_overflow_notice(ReportLines& out, const TextReport& report) {
  if (!report.figures.partners_overflow) return;
  out.line(report.texts.forwarded_calls_overflow);
  out.blank_line();
}
