// The figures collected from the store: which rows each report lists and what it sums.
#include "statistics/reports/report_figures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "statistics/statistics_state.h"
#include "tests/support/numbered.h"

namespace {

// Each test gets a fresh fixture, so the counters it writes by hand start from a new state. The
// two collecting helpers read the store anew on each call, which lets a test change it and compare
// the figures before and after.
class CollectFigures : public ::testing::Test {
 protected:
  StatStore& store() { return state->store; }
  // The count is raised before it is used as an index, so the first entry lands in slot 1 and slot
  // 0 is left to the sums. The same holds for users and partners.
  void add_day(std::string_view key) { store().day_keys[++store().day_count] = key; }
  void add_user(std::string_view name) { store().user_names[++store().user_count] = name; }
  // Returns the new partner's index, which the test needs to write that partner's counters.
  int add_partner(std::string_view name) {
    store().partner_names[++store().partner_count] = name;
    return store().partner_count;
  }
  ReportFigures port(std::uint8_t index) { return collect_report_figures(*state, index); }
  ReportFigures total() { return collect_report_figures(*state, std::nullopt); }

  std::unique_ptr<StatisticsState> state = std::make_unique<StatisticsState>();
};

// Fills the day list to its limit of 36, so that one more row can only be the overflow day.
TEST_F(CollectFigures, DaysAreLabelledAndTheOverflowDayComesLast) {
  // The keys run from 0101 to 0136. The last five are no dates, which the tables do not mind, as a
  // label is just the key's last two digits.
  for (int d = 1; d <= MAX_DAYS; ++d)
    add_day(d < 10 ? "010" + std::to_string(d) : "01" + std::to_string(d));
  store().day_keys[OVERFLOW_DAY_INDEX] = "9999";
  store().total.connections_per_day_hour[OVERFLOW_DAY_INDEX][5] = 2;
  // The sum row is set to 2 on purpose while day 3 holds 7: a total added up from the day rows
  // would not match.
  store().total.connections_per_day_hour[0][5] = 2;
  store().total.connections_per_day_hour[3][5] = 7;
  // The overflow row already has counts here, but it is not listed until days_overflow is set
  // below.
  const ReportFigures before = total();
  EXPECT_EQ(before.connections.days.size(), 36u) << "no overflow day named yet";
  store().days_overflow = 0;
  const ReportFigures figures = total();
  ASSERT_EQ(figures.connections.days.size(), 37u);
  EXPECT_EQ(figures.connections.days[2].label, "03");
  EXPECT_EQ(figures.connections.days[2].day, 3);
  EXPECT_EQ(figures.connections.days[2].total, 7);
  const DayRowFigures& last = figures.connections.days.back();
  EXPECT_EQ(last.label, "99");
  EXPECT_TRUE(last.overflow);
  EXPECT_EQ(last.hours[5], 2);
  EXPECT_EQ(figures.connections.total, 2) << "the sum row, as the accounting kept it";

  // Only the year matters to the fields checked here. The last day reads 36/01 because the period
  // line takes the key's digits without a look at the calendar.
  LocalTime now;
  now.year = 1991;
  const RunFigures run = collect_run_figures(*state, now);
  EXPECT_EQ(run.first_day, "01/01");
  EXPECT_EQ(run.last_day, "36/01");
  EXPECT_EQ(run.year_text, "1991");
}

// The ports' tables and the total are written separately, since the collector reads each as it
// stands and sums nothing across ports.
TEST_F(CollectFigures, APortReadsItsOwnTablesAndTheTotalSharesThePortsOut) {
  // Ports 0 to 2 are looked at for shares; port 1 gets no connection time and must drop out.
  state->last_port_index = 2;
  state->total_line_count = 1234567;
  state->config.port_descriptions[0] = "Console";
  state->config.port_descriptions[2] = "VHF";
  store().ports[0].user_connect_seconds[0] = 100 * 60;
  // The 59 extra seconds must vanish: 12059 seconds are 200 minutes, and 18059 in the total are
  // 300.
  store().ports[2].user_connect_seconds[0] = 200 * 60 + 59;
  store().total.user_connect_seconds[0] = 300 * 60 + 59;
  add_user("F1AAA");
  store().ports[2].user_function_counts[1][FN_NBC] = 3;
  store().ports[2].user_function_counts[0][FN_NBC] = 3;

  // A port without traffic still gives a report, with zeros and no rows. Log lines and port shares
  // stay empty because they belong to the report over all ports.
  const ReportFigures idle = port(1);
  EXPECT_EQ(idle.summary.connection_minutes, 0);
  EXPECT_EQ(idle.summary.users, 0);
  EXPECT_TRUE(idle.users.empty());
  EXPECT_FALSE(idle.summary.log_lines);
  EXPECT_TRUE(idle.summary.ports.empty());

  const ReportFigures vhf = port(2);
  EXPECT_EQ(vhf.letter, 'B');
  EXPECT_EQ(vhf.port_description, "VHF");
  EXPECT_EQ(vhf.summary.connection_minutes, 200);
  // 200 minutes over 3 connections, cut to a whole number.
  EXPECT_EQ(vhf.summary.mean_minutes_per_connection, 66);
  ASSERT_EQ(vhf.users.size(), 1u);
  EXPECT_EQ(vhf.users[0].call, "F1AAA");

  const ReportFigures all = total();
  EXPECT_EQ(all.letter, 'T');
  EXPECT_EQ(all.summary.log_lines, 1234567);
  ASSERT_EQ(all.summary.ports.size(), 2u) << "a port without minutes has no share";
  EXPECT_EQ(all.summary.ports[0].letter, '@');
  // 100 of 300 minutes is 33 and 200 of 300 is 66; the lost percent is not handed to any port.
  EXPECT_EQ(all.summary.ports[0].percent, 33);
  EXPECT_EQ(all.summary.ports[1].description, "VHF");
  EXPECT_EQ(all.summary.ports[1].minutes, 200);
  EXPECT_EQ(all.summary.ports[1].percent, 66);
}

// Of 299 users one never connects, which leaves 298 rows and keeps the count just below the limit
// that the last checks reach.
TEST_F(CollectFigures, UsersListedAreThoseWhoConnectedAndTheOthersOnlyOverAllPorts) {
  for (int u = 1; u <= MAX_USERS; ++u) {
    add_user(numbered("U", u));
    if (u == 2) continue;  // never connected: no row
    for (ScopeTables* t : {&store().ports[0], &store().total}) {
      t->user_function_counts[u][FN_NBC] = 1;
      t->user_function_counts[0][FN_NBC] += 1;
    }
  }
  store().user_names[OTHERS_USER_INDEX] = "Others";
  // Four connections are more than any listed user's single one, so this entry would lead the
  // busiest list if it were not left out.
  store().total.user_function_counts[OTHERS_USER_INDEX][FN_NBC] = 4;
  store().total.user_connect_seconds[OTHERS_USER_INDEX] = 125;

  ReportFigures all = total();
  EXPECT_EQ(all.users.size(), 298u) << "no overflow named yet";
  EXPECT_FALSE(all.summary.users_more);

  // Names an overflow. Over all ports that adds a row, while a port's report only raises its
  // notice.
  store().users_overflow = 0;
  all = total();
  EXPECT_EQ(all.summary.users, 298);
  EXPECT_FALSE(all.summary.users_more) << "298 users shown, below the full list";
  ASSERT_EQ(all.users.size(), 299u);
  EXPECT_EQ(all.users_listed, 298);
  // The second row is U3, since U2 has no connection.
  EXPECT_EQ(all.users[1].call, "U3");
  EXPECT_TRUE(all.users.back().overflow);
  // 125 seconds are 2 whole minutes.
  EXPECT_EQ(all.users.back().minutes, 2);
  EXPECT_FALSE(all.users_overflow);
  // The lumped users, with the most connections, are no user of the busiest.
  EXPECT_EQ(all.busiest.users_by_connections, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
  // Only the lumped entry has any connection time, and it is left out. In the list by connections
  // all users tie at 1, so the first five in list order are taken.
  EXPECT_TRUE(all.busiest.users_by_minutes.empty()) << "no user has a whole minute";

  const ReportFigures console = port(0);
  EXPECT_EQ(console.users.size(), 298u);
  EXPECT_TRUE(console.users_overflow) << "a port's report warns instead";

  // Now U2 has connected too, so all 299 listed users are active. Together with the overflow that
  // sets the mark over all ports, but never in a port's report.
  store().ports[0].user_function_counts[2][FN_NBC] = 1;
  store().total.user_function_counts[2][FN_NBC] = 1;
  EXPECT_TRUE(total().summary.users_more);
  EXPECT_FALSE(port(0).summary.users_more);
}

// Three partners cover the cases: one only sent to, one without messages and one with counters for
// the rate.
TEST_F(CollectFigures, PartnersWithoutMessagesHaveNoRowAndTheOthersOnlyOverAllPorts) {
  const int sender = add_partner("F6SEND");
  add_partner("F6IDLE");
  const int fast = add_partner("F6FAST");
  for (ScopeTables* t : {&store().ports[0], &store().total}) {
    t->partner_message_counts[sender][DIR_SENT] = 3;
    t->partner_message_bytes[sender][DIR_SENT] = 4500;
    t->partner_message_counts[fast][DIR_RECEIVED] = 2;
    // 12000 bytes are 96000 bits, and over 60 seconds that makes 1600.
    t->efficiency_bytes[fast] = 12000;
    t->efficiency_seconds[fast] = 60;
  }
  ReportFigures console = port(0);
  ASSERT_EQ(console.partners.size(), 2u);
  EXPECT_EQ(console.partners[0].call, "F6SEND");
  // F6SEND has 4500 bytes in its columns, but its rate counters are 0, so it has no rate.
  EXPECT_FALSE(console.partners[0].bits_per_second) << "no forwarding-only connection";
  EXPECT_EQ(console.partners[1].bits_per_second, 1600);
  EXPECT_TRUE(port(1).partners.empty());

  // Fills the list up to its limit. The new partners exchange nothing, so they add no rows and
  // only change the order of those with messages.
  for (int b = 4; b <= MAX_PARTNERS; ++b) add_partner(numbered("P", b));
  store().partner_names[OTHERS_PARTNER_INDEX] = "Others";
  store().partners_overflow = 0;
  store().total.partner_message_counts[OTHERS_PARTNER_INDEX][DIR_RECEIVED] = 9;
  const ReportFigures all = total();
  // F6FAST, F6SEND and the others; the rest of the full list stays out.
  ASSERT_EQ(all.partners.size(), 3u);
  EXPECT_EQ(all.partners[0].call, "F6FAST") << "sorted by name beyond three";
  EXPECT_TRUE(all.partners.back().overflow);
  EXPECT_EQ(all.partners.back().messages_received, 9);
  EXPECT_FALSE(all.partners_overflow);
  console = port(0);
  // Port 0 keeps its two rows and raises the notice, where the report over all ports adds a row.
  EXPECT_EQ(console.partners.size(), 2u);
  EXPECT_TRUE(console.partners_overflow);
}

}  // namespace

namespace {

// Each day of the log at its nearest date not after the run's; the period is the latest and
// the earliest within PERIOD_DAYS before it; the other days are outliers.
TEST(RunFiguresDates, DaysTakeTheirNearestDateNotAfterTheRun) {
  // One log and run: its day keys in list order, the clock, and what is expected. A lone "!"
  // stands for an outlier that has no date at all.
  struct Case {
    std::vector<std::string> keys;
    LocalTime now;
    std::string from, to;
    std::vector<std::string> dates;  // "!" before an outlier's
  };
  const Case cases[] = {
      // A December week run on New Year's Day is last year's, not the new year's.
      {{"1225", "1231"},
       {2029, 1, 1, 0, 5, 0},
       "2028-12-25",
       "2028-12-31",
       {"2028-12-25", "2028-12-31"}},
      // Across the new year.
      {{"1230", "0102"},
       {1992, 1, 3, 9, 0, 0},
       "1991-12-30",
       "1992-01-02",
       {"1991-12-30", "1992-01-02"}},
      // A few lines of a reset clock stretch nothing.
      {{"1214", "0101", "1220"},
       {2026, 12, 21, 9, 0, 0},
       "2026-12-14",
       "2026-12-20",
       {"2026-12-14", "!2026-01-01", "2026-12-20"}},
      // The window holds 37 days, the end's included.
      {{"1031", "1101", "1207"},
       {2026, 12, 8, 9, 0, 0},
       "2026-11-01",
       "2026-12-07",
       {"!2026-10-31", "2026-11-01", "2026-12-07"}},
      // The last 29 February; a key that is no date.
      {{"0229", "1345", "0301"},
       {2027, 3, 1, 9, 0, 0},
       "2027-03-01",
       "2027-03-01",
       {"!2024-02-29", "!", "2027-03-01"}},
  };
  for (const Case& c : cases) {
    // A new state for each case, so no day keys are left from the one before.
    const auto state = std::make_unique<StatisticsState>();
    for (const std::string& key : c.keys)
      state->store.day_keys[++state->store.day_count].assign(key);
    const RunFigures run = collect_run_figures(*state, c.now);
    std::vector<std::string> dates;
    // Joins the outlier mark and the date, so one comparison checks both, along with the number
    // and order of the days.
    for (const DayFigures& day : run.days) dates.push_back((day.outlier ? "!" : "") + day.date);
    EXPECT_EQ(dates, c.dates) << c.keys.front();
    // The printed year is the clock's even where the days fall in the year before, as in the first
    // case: run in 2029, days in 2028.
    EXPECT_EQ(run.year_text, std::to_string(c.now.year)) << "the reports keep the clock's year";
    EXPECT_EQ(run.period_from, c.from) << c.keys.front();
    EXPECT_EQ(run.period_to, c.to) << c.keys.front();
  }
}

// 14 December 2026 is a Monday and the 20th a Sunday, the two ends of the weekday range 0 to 6.
TEST(RunFiguresDates, WeekdaysAndTheTimeOfTheRun) {
  const auto state = std::make_unique<StatisticsState>();
  state->store.day_keys[++state->store.day_count] = "1214";
  state->store.day_keys[++state->store.day_count] = "1220";
  const RunFigures run = collect_run_figures(*state, {2026, 12, 21, 7, 5, 9});
  ASSERT_EQ(run.days.size(), 2u);
  EXPECT_EQ(run.days[0].weekday, 0);  // a Monday
  EXPECT_EQ(run.days[1].weekday, 6);
  // Hour and minute are padded to two digits, and the 9 seconds of the clock are left out.
  EXPECT_EQ(run.made, "2026-12-21 07:05");
}

}  // namespace
