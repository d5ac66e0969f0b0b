/*
 * Turns the counters of a statistics store into plain figure structures for the reports.
 * collect_report_figures takes one half of the scoped counters, the current port's or the one over
 * all ports; collect_run_figures gathers what is the same for both, such as the callsign, the log
 * name and the period. In the day and user tables entry 0 is read as the totals, entries from 1 up
 * as the list, and a separate overflow entry as whatever went beyond it. Users and partners beyond
 * the limit become a row in the report over all ports, but only a flag in a port's report.
 */
#include "statistics/report_figures.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "statistics/connection_report.h"
#include "statistics/forwarding_report.h"
#include "statistics/report_fields.h"
#include "statistics/report_writer.h"
#include "statistics/statistics_state.h"

namespace {

// Indexed by the FN_ function numbers, so the order must follow them. An entry left out at the end
// would compile and give an empty heading.
constexpr std::array<std::string_view, USER_FUNCTION_COUNT> FUNCTION_HEADINGS = {
    "NbC", "X.B", "X.D", "X.T", "X.E", "X.I", "X.F", "M.E",
    "M.L", "D.R", "D.E", "D.L", "Y.E", "Y.L", "Y.R", "Y.C"};

using DayHourTable = std::array<std::array<Halves<Counter>, HOURS_PER_DAY>, DAY_ROWS>;

// The row's total is added up here from the hours of the chosen half. A label that does not start
// with a number leaves `day` at its initial value, because from_chars writes nothing on failure.
DayRowFigures day_row(const std::array<Halves<Counter>, HOURS_PER_DAY>& row, Scope scope,
                      std::string_view label) {
  DayRowFigures figures;
  std::from_chars(label.data(), label.data() + label.size(), figures.day);
  for (int h = 0; h < HOURS_PER_DAY; ++h) {
    figures.hours[h] = row[h][scope];
    figures.total += figures.hours[h];
  }
  return figures;
}

// Row 0 of the table holds the hour totals, so day rows start at 1 and the totals are read from
// row 0 instead of being summed over the listed days.
DayHourFigures day_hour_figures(const StatStore& store, const DayHourTable& table, Scope scope) {
  DayHourFigures figures;
  const int days = listed_days(store);
  for (int d = 1; d <= days; ++d)
    figures.days.push_back(day_row(table[d], scope, day_label(store.day_keys[d].view())));
  // The overflow day follows the listed days in either scope. Its flag is set through back(), so
  // this must come straight after the push.
  if (overflow_day_used(store)) {
    figures.days.push_back(day_row(table[OVERFLOW_DAY_INDEX], scope, "99"));
    figures.days.back().overflow = true;
  }
  for (int h = 0; h < HOURS_PER_DAY; ++h) {
    figures.hour_totals[h] = table[0][h][scope];
    figures.total += figures.hour_totals[h];
  }
  return figures;
}

// Personal messages get the rest of both the count and the share, so the two shares add up to 100
// although remainders are dropped: 87 for bulletins leaves 13.
OriginFigures origin(std::int64_t messages, std::int64_t bulletins, std::int64_t percent) {
  const std::int64_t bulletins_percent = percentage(bulletins, messages);
  return {.messages = messages,
          .percent = percent,
          .bulletins = bulletins,
          .bulletins_percent = bulletins_percent,
          .personal = messages - bulletins,
          .personal_percent = 100 - bulletins_percent};
}

// The bit rate comes from byte and second counters of its own, not from the byte columns of the
// same row, so it cannot be worked out again from those.
PartnerFigures partner(const StatStore& store, int b, Scope scope) {
  const auto& counts = store.partner_message_counts[b];
  const auto& bytes = store.partner_message_bytes[b];
  return {.call = std::string(store.partner_names[b].view()),
          .messages_received = counts[DIR_RECEIVED][scope],
          .bytes_received = bytes[DIR_RECEIVED][scope],
          .messages_sent = counts[DIR_SENT][scope],
          .bytes_sent = bytes[DIR_SENT][scope],
          .bits_per_second =
              bit_rate(store.efficiency_bytes[b][scope], store.efficiency_seconds[b][scope]),
          .overflow = b == OTHERS_PARTNER_INDEX};
}

// Also used for entry 0, the totals, and for the overflow entry, which is the one that gets
// flagged.
UserFigures user(const StatStore& store, int u, Scope scope) {
  UserFigures figures{.call = std::string(store.user_names[u].view()),
                      .minutes = minutes_of(store.user_connect_seconds[u][scope]),
                      .overflow = u == OTHERS_USER_INDEX};
  for (int f = 0; f < USER_FUNCTION_COUNT; ++f)
    figures.functions[f] = store.user_function_counts[u][f][scope];
  return figures;
}

// YYYY-MM-DD of a day key MMDD.
std::string iso_date(int year, std::string_view day_key) {
  // Brought to four characters first, so that both substr calls stay in range. Year 1991 and key
  // 0305 give 1991-03-05.
  const std::string key = text_field(day_key, 4);
  return current_year_text(year) + "-" + key.substr(0, 2) + "-" + key.substr(2, 2);
}

}  // namespace

// One column has two meanings, so its heading depends on the kind of report. A number out of range
// is clamped to the first or last heading instead of reading past the table.
std::string_view function_heading(int f, bool per_port) {
  if (f == FN_XF_MK && !per_port) return "M.K";
  return FUNCTION_HEADINGS[static_cast<std::size_t>(std::clamp(f, 0, USER_FUNCTION_COUNT - 1))];
}

ReportFigures collect_report_figures(const StatisticsState& state, Scope scope,
                                     std::string_view others_name) {
  const StatStore& store = state.store;
  const StatConfig& config = state.config;
  ReportFigures figures;
  figures.per_port = scope == PORT_SCOPE;
  // Clamped because it indexes the port tables below.
  const std::size_t port = std::min<std::size_t>(state.current_port_index, PORT_COUNT - 1);
  if (figures.per_port) {
    figures.letter = PORT_LETTERS[port];
    figures.port_name = config.port_names[port];
    figures.port_description = config.port_descriptions[port];
  }
  figures.connections = day_hour_figures(store, store.connections_per_day_hour, scope);
  figures.forwards = day_hour_figures(store, store.forwards_per_day_hour, scope);

  SummaryFigures& summary = figures.summary;
  summary.connection_minutes = minutes_of(store.user_connect_seconds[0][scope]);
  summary.connections = store.user_function_counts[0][FN_NBC][scope];
  summary.users = active_users(store, scope);
  summary.mean_minutes_per_connection = mean(summary.connection_minutes, summary.connections);
  summary.mean_minutes_per_user = mean(summary.connection_minutes, summary.users);
  summary.messages_killed = store.messages_killed[scope];
  summary.messages_read = store.user_function_counts[0][FN_ML][scope];
  summary.messages_forwarded = store.messages_forwarded[scope];
  summary.messages_received_forward = store.messages_received_forward[scope];
  summary.messages_received_reverse = store.messages_received_reverse[scope];
  summary.messages_refused = store.messages_refused[scope];
  if (!figures.per_port) {
    // The count is a lower bound only when every place in the list is an active user and others
    // were turned away from it.
    summary.users_more = summary.users == MAX_USERS && users_overflowed(store, others_name);
    summary.log_lines = state.total_line_count;
    const int last_port = std::min<int>(state.last_port_index, PORT_COUNT - 1);
    for (int p = 0; p <= last_port; ++p) {
      const std::int64_t minutes = store.port_minutes[p];
      // Ports without connection time get no line in the summary.
      if (minutes <= 0) continue;
      summary.ports.push_back({.letter = PORT_LETTERS[static_cast<std::size_t>(p)],
                               .description = config.port_descriptions[p],
                               .minutes = minutes,
                               .percent = percentage(minutes, summary.connection_minutes)});
    }
    const std::int64_t home = store.home_messages;
    const std::int64_t foreign = store.foreign_messages;
    // The foreign share is the rest to 100, as with the shares inside each origin.
    const std::int64_t home_percent = percentage(home, home + foreign);
    figures.origins =
        OriginsFigures{.received = home + foreign,
                       .home_area = config.home_area_name,
                       .home = origin(home, store.home_bulletins, home_percent),
                       .foreign = origin(foreign, store.foreign_bulletins, 100 - home_percent)};
  }

  const int partners = std::min<int>(store.partner_count, MAX_PARTNERS);
  // The overflow entry is not part of this sum, so its row can only follow when a listed partner
  // exchanged messages.
  std::int64_t exchanged = 0;
  for (int b = 1; b <= partners; ++b) exchanged += messages_with(store, b, scope);
  if (exchanged != 0) {
    for (int b = 1; b <= partners; ++b)
      if (messages_with(store, b, scope) != 0) figures.partners.push_back(partner(store, b, scope));
    if (!figures.per_port && partners_overflowed(store, others_name) &&
        messages_with(store, OTHERS_PARTNER_INDEX, scope) != 0)
      figures.partners.push_back(partner(store, OTHERS_PARTNER_INDEX, scope));
  }
  figures.partners_overflow = figures.per_port && partners_overflowed(store, others_name);

  const int users = std::min<int>(store.user_count, MAX_USERS);
  for (int u = 1; u <= users; ++u)
    if (store.user_function_counts[u][FN_NBC][scope] != 0)
      figures.users.push_back(user(store, u, scope));
  // Counted before the overflow row is added, so that row is not taken for a user.
  figures.users_listed = static_cast<std::int64_t>(figures.users.size());
  if (!figures.per_port && users_overflowed(store, others_name))
    figures.users.push_back(user(store, OTHERS_USER_INDEX, scope));
  // Entry 0 is a sum and not a user, so whatever name it carries is dropped.
  figures.user_totals = user(store, 0, scope);
  figures.user_totals.call.clear();
  figures.users_overflow = figures.per_port && users_overflowed(store, others_name);
  return figures;
}

RunFigures collect_run_figures(const StatisticsState& state, int year) {
  const StatStore& store = state.store;
  const int days = listed_days(store);
  // With no listed days both ends of the period fall back to key 0; otherwise they are the first
  // and last entries of the list.
  const std::string_view first = store.day_keys[days > 0 ? 1 : 0].view();
  const std::string_view last = store.day_keys[days].view();
  RunFigures figures;
  figures.bbs = state.config.bbs_callsign;
  figures.log = state.log_file_name;
  figures.lines = state.total_line_count;
  // A week across the new year began in the year before the reports' year.
  const bool year_before = text_field(first, 4) > text_field(last, 4);
  // Keys 1229 and 0104 with year 2027 give 2026-12-29 to 2027-01-04. MMDD keys compare correctly
  // as text because they have a fixed width.
  figures.period_from = iso_date(year_before ? year - 1 : year, first);
  figures.period_to = iso_date(year, last);
  figures.first_day = day_month_text(first);
  figures.last_day = day_month_text(last);
  figures.year_text = current_year_text(year);
  return figures;
}
