/*
 * Writes the forwarding sections of a report: forwards by day and hour, the forwarding counters,
 * the origin of received messages and the table of partners. The functions take their figures from
 * the StatStore in the ReportContext, mostly the half chosen by its scope, and send finished lines
 * to the ReportWriter. Some sections differ between a port's report and the one over all ports.
 * Printing the partner table can also reorder the partner list in the store, so the store is not
 * read-only here.
 */
#include "statistics/forwarding_report.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "statistics/connection_report.h"
#include "statistics/report_fields.h"
#include "statistics/report_writer.h"
#include "statistics/statistics_state.h"
#include "texts/report_texts.h"

namespace {

// The dashes follow write_partner_row: 2 blanks and 8 characters of name make 10, and each number
// of 9 with its 2 blanks makes 11, with "+" standing where the rows have ":".
constexpr std::string_view PARTNER_RULER =
    "----------+-----------+-----------+-----------+-----------+-----------";

// Byte by byte as unsigned codes; a name that begins the other sorts first.
bool sorts_after(std::string_view a, std::string_view b) {
  // The arguments are exchanged: asking whether b comes before a tells whether a comes after b.
  // Equal names give false, which sort_partners needs in order to end. The casts keep bytes above
  // 127 after the letters even where char is signed.
  return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// A partner is spread over these parallel arrays under one index, so they must move together; an
// array left out would credit its figures to another partner.
void swap_partners(StatStore& store, int a, int b) {
  std::swap(store.partner_names[a], store.partner_names[b]);
  std::swap(store.partner_link_state[a], store.partner_link_state[b]);
  std::swap(store.efficiency_bytes[a], store.efficiency_bytes[b]);
  std::swap(store.efficiency_seconds[a], store.efficiency_seconds[b]);
  std::swap(store.partner_message_counts[a], store.partner_message_counts[b]);
  std::swap(store.partner_message_bytes[a], store.partner_message_bytes[b]);
}

// A partner without messages in either direction in this scope gets no row, even if it has bytes
// or seconds for the rate. The same holds for the overflow entry.
void write_partner_row(ReportWriter& out, const StatStore& store, int b, Scope scope) {
  if (messages_with(store, b, scope) == 0) return;
  const auto& counts = store.partner_message_counts[b];
  const auto& bytes = store.partner_message_bytes[b];
  std::string row = "  " + text_field(store.partner_names[b].view(), 8) + ":";
  row += number_field(counts[DIR_RECEIVED][scope], 9) + "  :";
  row += number_field(bytes[DIR_RECEIVED][scope], 9) + "  :";
  row += number_field(counts[DIR_SENT][scope], 9) + "  :";
  row += number_field(bytes[DIR_SENT][scope], 9) + "  :";
  row += rate_field(store.efficiency_bytes[b][scope], store.efficiency_seconds[b][scope]);
  out.line(row);
}

// Bulletins and personal messages of one origin, each with its share.
std::string bulletins_line(const ReportTexts& texts, std::int64_t messages,
                           std::int64_t bulletins) {
  // The second share is taken as 100 minus this one, not computed from its own count, so that the
  // two add up to 100 whatever the rounding. With 40 messages and 10 bulletins the line shows 10
  // (25%) and 30 (75%).
  const std::int64_t share = percentage(bulletins, messages);
  std::string line = padded_number(bulletins, 5) + " (" + padded_number(share, 2) + "%)";
  line += texts.bulletins_and;
  line += padded_number(messages - bulletins, 0) + " (" + padded_number(100 - share, 2) + "%)";
  line += texts.personal_messages;
  return line;
}

}  // namespace

std::int64_t messages_with(const StatStore& store, int partner, Scope scope) {
  const auto& counts = store.partner_message_counts[partner];
  // Widening the first count makes the whole addition 64-bit.
  return std::int64_t{counts[DIR_RECEIVED][scope]} + counts[DIR_SENT][scope];
}

// Bubble sort of entries 1 to count. Up to 3 partners keep the order they were entered in. A list
// already sorted by an earlier report costs one pass without a swap.
void sort_partners(StatStore& store) {
  const int count = std::min<int>(store.partner_count, MAX_PARTNERS);
  if (count <= 3) return;
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 1; i < count; ++i) {
      if (sorts_after(store.partner_names[i].view(), store.partner_names[i + 1].view())) {
        swap_partners(store, i, i + 1);
        swapped = true;
      }
    }
  }
}

void write_forwards_table(ReportWriter& out, const ReportContext& report) {
  std::int64_t forwards = 0;
  // Only element 0 is summed to decide whether the table appears, so forwards counted under
  // another first index alone would print nothing. When the sum is zero, the heading and its blank
  // line are left out too.
  for (const Halves<Counter>& hour : report.store.forwards_per_day_hour[0])
    forwards += hour[report.scope];
  if (forwards == 0) return;
  out.line(report.texts.forwards_heading);
  out.blank_line();
  write_day_hour_table(out, report, report.store.forwards_per_day_hour);
}

void write_forwarding_counters(ReportWriter& out, const ReportContext& report) {
  const ReportTexts& texts = report.texts;
  const StatStore& store = report.store;
  const Scope scope = report.scope;
  const std::pair<std::string_view, Counter> counters[] = {
      {texts.forwarded_start, store.messages_forwarded[scope]},
      {texts.received_forward_start, store.messages_received_forward[scope]},
      {texts.received_reverse_start, store.messages_received_reverse[scope]},
      {texts.refused_start, store.messages_refused[scope]},
  };
  for (const auto& [start, value] : counters) out.line(std::string(start) + number_field(value, 8));
  out.blank_line();
}

void write_received_detail(ReportWriter& out, const ReportContext& report) {
  // These counts are kept without a scope, so they can only be shown in the report over all ports.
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
  StatStore& store = report.store;
  const int count = std::min<int>(store.partner_count, MAX_PARTNERS);
  std::int64_t messages = 0;
  for (int b = 1; b <= count; ++b) messages += messages_with(store, b, report.scope);
  if (messages != 0) {
    // Sorting moves entries in the store itself: a partner index taken before this call may name
    // another partner after it. The sum above does not depend on the order, so it can be made
    // first and the sort skipped when there is nothing to print.
    sort_partners(store);
    out.line(report.texts.partner_heading_1);
    out.line(report.texts.partner_heading_2);
    out.line(PARTNER_RULER);
    for (int b = 1; b <= count; ++b) write_partner_row(out, store, b, report.scope);
    // The overflow entry lies outside the sorted range and is written last, whatever its name.
    if (!report.per_port() && report.partners_overflowed())
      write_partner_row(out, store, OTHERS_PARTNER_INDEX, report.scope);
  }
  // Written even when the table is left out.
  out.blank_line();
}

void write_partners_overflow_notice(ReportWriter& out, const ReportContext& report) {
  // A port's report gets this notice where the report over all ports has a row for the overflow
  // entry.
  if (!report.per_port() || !report.partners_overflowed()) return;
  out.line(report.texts.forwarded_calls_overflow);
  out.blank_line();
}
