/*
 * Turns the counters of a store into the plain figures that reports are made from.
 * collect_report_figures has prepare_report run first, picks one port's tables or those over all
 * ports, and hands both to the row helpers as one StoreReport. Entry 0 of the day and user tables
 * holds sums, the listed entries start at 1, and the overflow entries have an index of their own.
 * busiest_of reads only the finished figures, so it comes last. collect_run_figures works apart
 * from this: it sets the log's day keys on the calendar, using the run's clock to supply the year.
 */
#include "statistics/reports/report_figures.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>

#include "platform/clock.h"
#include "statistics/reports/report_context.h"
#include "statistics/reports/report_fields.h"
#include "statistics/statistics_state.h"

namespace {

// Indexed by function column, so the order must stay that of the FN_ constants.
constexpr std::array<std::string_view, USER_FUNCTION_COUNT> FUNCTION_HEADINGS = {
    "NbC", "X.B", "X.D", "X.T", "X.E", "X.I", "X.F", "M.E",
    "M.L", "D.R", "D.E", "D.L", "Y.E", "Y.L", "Y.R", "Y.C"};

// The store as one report reads it: its tables and what was prepared for it.
struct StoreReport {
  // The references are borrowed: the prepared report is a local of collect_report_figures, so a
  // StoreReport must not outlive that call.
  const StatisticsState& state;
  const StatStore& store;
  const ScopeTables& tables;
  const PreparedReport& prepared;
  std::optional<std::uint8_t> port;
};

// Days 1 to this value are the tables' day rows, in the day list's order.
int listed_days(const StatStore& store) { return std::min<int>(store.day_count, MAX_DAYS); }

// Day keys are MMDD; the rows are labelled with the day of the month.
std::string day_label(std::string_view day_key) { return text_field(day_key, 4).substr(2, 2); }

// The first operand is widened before the addition, so the sum is made in 64 bits.
std::int64_t messages_with(const ScopeTables& tables, int partner) {
  const auto& counts = tables.partner_message_counts[partner];
  return std::int64_t{counts[DIR_RECEIVED]} + counts[DIR_SENT];
}

// Active users: those with a connection in the report's tables; the overflow entry is not one.
std::int64_t active_users(const StoreReport& report) {
  std::int64_t active = 0;
  const int users = std::min<int>(report.store.user_count, MAX_USERS);
  // Starts at 1 because entry 0 holds the column totals and would count as one more user.
  for (int u = 1; u <= users; ++u)
    if (report.tables.user_function_counts[u][FN_NBC] != 0) ++active;
  return active;
}

DayRowFigures day_row(const std::array<Counter, HOURS_PER_DAY>& row, std::string_view label) {
  DayRowFigures figures;
  figures.label = label;
  // A label "03" gives day 3. A label that does not start with a digit leaves the day at 0, as
  // from_chars then writes nothing.
  std::from_chars(label.data(), label.data() + label.size(), figures.day);
  for (int h = 0; h < HOURS_PER_DAY; ++h) {
    figures.hours[h] = row[h];
    figures.total += figures.hours[h];
  }
  return figures;
}

// Gives one row per listed day, then the overflow row if there is one. The totals are not added up
// from these rows.
DayHourFigures day_hour_figures(const StoreReport& report, const DayHourTable& table) {
  const StatStore& store = report.store;
  DayHourFigures figures;
  const int days = listed_days(store);
  for (int d = 1; d <= days; ++d)
    figures.days.push_back(day_row(table[d], day_label(store.day_keys[d].view())));
  if (report.prepared.days_overflowed) {
    figures.days.push_back(day_row(table[OVERFLOW_DAY_INDEX], "99"));
    figures.days.back().overflow = true;
  }
  // Row 0 is the sum row the accounting keeps, and both the hour totals and the grand total come
  // from it alone.
  for (int h = 0; h < HOURS_PER_DAY; ++h) {
    figures.hour_totals[h] = table[0][h];
    figures.total += figures.hour_totals[h];
  }
  return figures;
}

// The caller passes `percent`, as it depends on the messages of both origins. The personal share
// is the remainder to 100, so the two shares add up despite rounding: 1 bulletin in 3 messages
// gives 33 and 67.
OriginFigures origin(std::int64_t messages, std::int64_t bulletins, std::int64_t percent) {
  const std::int64_t bulletins_percent = percentage(bulletins, messages);
  return {.messages = messages,
          .percent = percent,
          .bulletins = bulletins,
          .bulletins_percent = bulletins_percent,
          .personal = messages - bulletins,
          .personal_percent = 100 - bulletins_percent};
}

// The rate has its own byte and second counters, apart from the byte columns of the same row:
// 12000 bytes in 60 seconds are 1600 bits per second, whatever the columns show.
PartnerFigures partner(const StoreReport& report, int b) {
  const ScopeTables& tables = report.tables;
  const auto& counts = tables.partner_message_counts[b];
  const auto& bytes = tables.partner_message_bytes[b];
  return {.call = std::string(report.store.partner_names[b].view()),
          .messages_received = counts[DIR_RECEIVED],
          .bytes_received = bytes[DIR_RECEIVED],
          .messages_sent = counts[DIR_SENT],
          .bytes_sent = bytes[DIR_SENT],
          .bits_per_second = bit_rate(tables.efficiency_bytes[b], tables.efficiency_seconds[b]),
          .overflow = b == OTHERS_PARTNER_INDEX};
}

// Works for any entry of the user tables: a listed user, the overflow entry, or entry 0 for the
// totals. Seconds are cut to whole minutes, so 125 seconds show as 2.
UserFigures user(const StoreReport& report, int u) {
  UserFigures figures{.call = std::string(report.store.user_names[u].view()),
                      .minutes = minutes_of(report.tables.user_connect_seconds[u]),
                      .overflow = u == OTHERS_USER_INDEX};
  for (int f = 0; f < USER_FUNCTION_COUNT; ++f)
    figures.functions[f] = report.tables.user_function_counts[u][f];
  return figures;
}

// YYYY-MM-DD of a day key MMDD, its digits as they stand.
std::string iso_date(int year, std::string_view day_key) {
  // The digits are not checked against the calendar: key 1345 in 1991 becomes 1991-13-45.
  const std::string key = text_field(day_key, 4);
  return current_year_text(year) + "-" + key.substr(0, 2) + "-" + key.substr(2, 2);
}

std::string iso_text(const std::chrono::year_month_day& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// The nearest date not after `today` with the key's month and day: this year's, or a year
// before (as far as the last 29 February); none for a key that is no month and day.
std::optional<std::chrono::sys_days> date_of(std::string_view day_key,
                                             const std::chrono::year_month_day& today) {
  unsigned month = 0;
  unsigned day = 0;
  // The length is tested first, so the parsing stays inside the key. Each half must be used up to
  // its end, which turns away a key such as "1a05".
  if (day_key.size() != 4 ||
      std::from_chars(day_key.data(), day_key.data() + 2, month).ptr != day_key.data() + 2 ||
      std::from_chars(day_key.data() + 2, day_key.data() + 4, day).ptr != day_key.data() + 4)
    return std::nullopt;
  // Going back from this year makes the first hit the nearest date. Eight years are enough because
  // 29 February can be missing that long around a century year without a leap day, as from 1896 to
  // 1904.
  for (int back = 0; back <= 8; ++back) {
    const std::chrono::year_month_day date{today.year() - std::chrono::years(back),
                                           std::chrono::month(month), std::chrono::day(day)};
    // ok() drops month 13 as well as 29 February in a common year: for key 0229 and a run on
    // 2027-03-01, the years 2027 to 2025 fail and 2024 is taken.
    if (date.ok() && date <= today) return std::chrono::sys_days(date);
  }
  return std::nullopt;
}

// Dates the days and marks the outliers; gives the period's first and last date, if any.
std::optional<std::pair<std::chrono::sys_days, std::chrono::sys_days>> date_days(
    std::vector<DayFigures>& days, const StatStore& store, const LocalTime& now) {
  using namespace std::chrono;
  const year_month_day today{year(now.year), month(static_cast<unsigned>(now.month)),
                             day(static_cast<unsigned>(now.day))};
  // Runs parallel to `days`, one entry per key, empty where the key has no date.
  std::vector<std::optional<sys_days>> dates;
  std::optional<sys_days> end;
  for (int d = 1; d <= listed_days(store); ++d) {
    DayFigures& figures = days.emplace_back();
    figures.key = store.day_keys[d].view();
    // With a clock that is no valid date there is nothing to measure from, so no key is dated.
    dates.push_back(today.ok() ? date_of(figures.key, today) : std::nullopt);
    // The end is the latest date, not the last key in the list. It must be known before the second
    // pass can tell which days are outliers.
    if (dates.back() && (!end || *dates.back() > *end)) end = dates.back();
  }
  // Without a single date each day is an outlier with an empty date and weekday -1, and the caller
  // falls back to the keys' digits.
  if (!end) {
    for (DayFigures& figures : days) figures.outlier = true;
    return std::nullopt;
  }
  sys_days start = *end;
  for (std::size_t i = 0; i < days.size(); ++i) {
    const std::optional<sys_days>& date = dates[i];
    // The window includes its end: with the end on 7 December, 1 November is 36 days away and
    // stays, while 31 October is 37 away and is an outlier.
    days[i].outlier = !date || (*end - *date).count() >= PERIOD_DAYS;
    if (!date) continue;
    days[i].date = iso_text(year_month_day(*date));
    // The ISO encoding runs from 1 for Monday to 7 for Sunday, hence the 1 taken off. A dated
    // outlier gets its date and weekday too, but must not move the start below.
    days[i].weekday = static_cast<int>(weekday(*date).iso_encoding()) - 1;
    if (!days[i].outlier) start = std::min(start, *date);
  }
  return std::pair{start, *end};
}

// The first of equal counts wins: the earliest hour or day, the user first in the list.
BusiestFigures busiest_of(const ReportFigures& figures) {
  BusiestFigures busiest;
  // Gathers indexes rather than users, leaves out the overflow row and zero counts, sorts by the
  // given count and cuts the list to BUSIEST_USERS.
  const auto top_users = [&](auto count_of) {
    std::vector<std::size_t> order;
    for (std::size_t u = 0; u < figures.users.size(); ++u)
      if (!figures.users[u].overflow && count_of(figures.users[u]) > 0) order.push_back(u);
    // The sort has to be stable, or users with equal counts could lose their list order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return count_of(figures.users[a]) > count_of(figures.users[b]);
    });
    if (order.size() > BUSIEST_USERS) order.resize(BUSIEST_USERS);
    return order;
  };
  busiest.users_by_connections =
      top_users([](const UserFigures& user) { return user.functions[FN_NBC]; });
  busiest.users_by_minutes = top_users([](const UserFigures& user) { return user.minutes; });
  const DayHourFigures& table = figures.connections;
  for (int h = 0; h < HOURS_PER_DAY; ++h) {
    // Strictly greater keeps the earliest hour on a tie. As the best count starts at 0, a table
    // without connections leaves the hour at -1.
    if (table.hour_totals[h] > busiest.hour_connections) {
      busiest.hour = h;
      busiest.hour_connections = table.hour_totals[h];
    }
  }
  for (std::size_t d = 0; d < table.days.size(); ++d) {
    // The overflow row may gather several days, so it cannot be the busiest one. The index kept is
    // that of the row, not the day of the month.
    if (!table.days[d].overflow && table.days[d].total > busiest.day_connections) {
      busiest.day = static_cast<int>(d);
      busiest.day_connections = table.days[d].total;
    }
  }
  return busiest;
}

}  // namespace

std::string_view function_heading(int f, bool per_port) {
  if (f == FN_XF_MK && !per_port) return "M.K";
  // An index out of range gets the first or last heading instead of reading past the array.
  return FUNCTION_HEADINGS[static_cast<std::size_t>(std::clamp(f, 0, USER_FUNCTION_COUNT - 1))];
}

ReportFigures collect_report_figures(const StatisticsState& state,
                                     std::optional<std::uint8_t> port) {
  const StatStore& store = state.store;
  const PreparedReport prepared = prepare_report(store, port);
  // A port number beyond the last is held to the last port's tables.
  const ScopeTables& tables =
      port ? store.ports[std::min<std::size_t>(*port, PORT_COUNT - 1)] : store.total;
  const StoreReport report{state, store, tables, prepared, port};
  const StatConfig& config = state.config;
  ReportFigures figures;
  figures.per_port = port.has_value();
  if (figures.per_port) {
    // Clamped just as for the tables above, so letter, name and description belong to the port
    // whose counters are read.
    const std::size_t port = std::min<std::size_t>(*report.port, PORT_COUNT - 1);
    figures.letter = PORT_LETTERS[port];
    figures.port_name = config.port_names[port];
    figures.port_description = config.port_descriptions[port];
  }
  figures.connections = day_hour_figures(report, tables.connections_per_day_hour);
  figures.forwards = day_hour_figures(report, tables.forwards_per_day_hour);

  SummaryFigures& summary = figures.summary;
  summary.connection_minutes = minutes_of(tables.user_connect_seconds[0]);
  summary.connections = tables.user_function_counts[0][FN_NBC];
  summary.users = active_users(report);
  // Both means divide minutes already cut to whole ones: 12059 seconds are 200 minutes, and over 3
  // connections the mean is 66.
  summary.mean_minutes_per_connection = mean(summary.connection_minutes, summary.connections);
  summary.mean_minutes_per_user = mean(summary.connection_minutes, summary.users);
  summary.messages_killed = tables.messages_killed;
  summary.messages_read = tables.user_function_counts[0][FN_ML];
  summary.messages_forwarded = tables.messages_forwarded;
  summary.messages_received_forward = tables.messages_received_forward;
  summary.messages_received_reverse = tables.messages_received_reverse;
  summary.messages_refused = tables.messages_refused;
  if (!figures.per_port) {
    // Needs a full list in which each user connected. With one listed user idle the count is below
    // MAX_USERS, and the mark stays off even if users overflowed.
    summary.users_more = summary.users == MAX_USERS && prepared.users_overflowed;
    summary.log_lines = report.state.total_line_count;
    const int last_port = std::min<int>(report.state.last_port_index, PORT_COUNT - 1);
    for (int p = 0; p <= last_port; ++p) {
      const std::int64_t minutes = prepared.port_minutes[p];
      // A port without a whole minute gets no share. The shares are cut one by one and need not
      // reach 100: 100 and 200 of 300 minutes give 33 and 66.
      if (minutes <= 0) continue;
      summary.ports.push_back({.letter = PORT_LETTERS[static_cast<std::size_t>(p)],
                               .description = config.port_descriptions[p],
                               .minutes = minutes,
                               .percent = percentage(minutes, summary.connection_minutes)});
    }
    const std::int64_t home = store.home_messages;
    const std::int64_t foreign = store.foreign_messages;
    // Only the home share is computed; the foreign one is the rest to 100, so the pair always adds
    // up.
    const std::int64_t home_percent = percentage(home, home + foreign);
    figures.origins =
        OriginsFigures{.received = home + foreign,
                       .home_area = config.home_area_name,
                       .home = origin(home, store.home_bulletins, home_percent),
                       .foreign = origin(foreign, store.foreign_bulletins, 100 - home_percent)};
  }

  // Only the first partner_rows entries of the order count as listed.
  const auto listed =
      std::span(prepared.partner_order).first(static_cast<std::size_t>(prepared.partner_rows));
  std::int64_t exchanged = 0;
  for (const std::uint8_t b : listed) exchanged += messages_with(tables, b);
  // If the listed partners exchanged nothing the table stays empty, without even the row of the
  // others.
  if (exchanged != 0) {
    for (const std::uint8_t b : listed)
      if (messages_with(tables, b) != 0) figures.partners.push_back(partner(report, b));
    if (!figures.per_port && prepared.partners_overflowed &&
        messages_with(tables, OTHERS_PARTNER_INDEX) != 0)
      figures.partners.push_back(partner(report, OTHERS_PARTNER_INDEX));
  }
  figures.partners_overflow = figures.per_port && prepared.partners_overflowed;

  const int users = std::min<int>(store.user_count, MAX_USERS);
  for (int u = 1; u <= users; ++u)
    if (tables.user_function_counts[u][FN_NBC] != 0) figures.users.push_back(user(report, u));
  // Taken before the overflow row is added, which is no single user and must not be counted.
  figures.users_listed = static_cast<std::int64_t>(figures.users.size());
  // Unlike the partners' overflow row, this one is added even when its counts are 0.
  if (!figures.per_port && prepared.users_overflowed)
    figures.users.push_back(user(report, OTHERS_USER_INDEX));
  // Entry 0 carries the column totals; its name is cleared because the row stands for no user.
  figures.user_totals = user(report, 0);
  figures.user_totals.call.clear();
  figures.users_overflow = figures.per_port && prepared.users_overflowed;
  // Must follow the last change to users and connections, as it stores indexes into their rows.
  figures.busiest = busiest_of(figures);
  return figures;
}

// Fills the heading facts and the calendar; the list of reports is left empty here.
RunFigures collect_run_figures(const StatisticsState& state, const LocalTime& now) {
  const int year = now.year;
  const StatStore& store = state.store;
  const int days = listed_days(store);
  // Without any day both keys are read from entry 0, so the lookups stay inside the list.
  const std::string_view first = store.day_keys[days > 0 ? 1 : 0].view();
  const std::string_view last = store.day_keys[days].view();
  RunFigures figures;
  figures.bbs = state.config.bbs_callsign;
  figures.log = state.log_file_name;
  figures.log_typed = state.log_typed_name;
  figures.lines = state.total_line_count;
  // date_days fills figures.days even when it returns no period.
  if (const auto period = date_days(figures.days, store, now)) {
    figures.period_from = iso_text(std::chrono::year_month_day(period->first));
    figures.period_to = iso_text(std::chrono::year_month_day(period->second));
    // Steps through the calendar, both ends included, so quiet days get an entry as well.
    for (std::chrono::sys_days date = period->first; date <= period->second;
         date += std::chrono::days(1)) {
      const std::chrono::year_month_day ymd(date);
      PeriodDay& day = figures.period.emplace_back();
      day.date = iso_text(ymd);
      day.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
      day.weekday = static_cast<int>(std::chrono::weekday(date).iso_encoding()) - 1;
      // Matches by the date text and skips outliers. If two rows had the same date, the later one
      // would be kept.
      for (std::size_t d = 0; d < figures.days.size(); ++d)
        if (!figures.days[d].outlier && figures.days[d].date == day.date)
          day.row = static_cast<int>(d);
    }
  } else {
    // No day is a date: the keys' digits in the clock's year, as the reports show them.
    figures.period_from = iso_date(year, first);
    figures.period_to = iso_date(year, last);
  }
  char made[32];
  std::snprintf(made, sizeof made, "%s-%02d-%02d %02d:%02d", current_year_text(year).c_str(),
                now.month, now.day, now.hour, now.minute);
  figures.made = made;
  // These follow the list's order and the raw digits, not the calendar, so they can differ from
  // the period above.
  figures.first_day = day_month_text(first);
  figures.last_day = day_month_text(last);
  figures.year_text = current_year_text(year);
  return figures;
}
