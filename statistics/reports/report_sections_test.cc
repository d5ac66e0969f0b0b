#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/run_stop.h"
#include "statistics/reports/connection_report.h"
#include "statistics/reports/forwarding_report.h"
#include "statistics/reports/functions_report.h"
#include "statistics/reports/report_context.h"
#include "statistics/reports/report_file.h"
#include "statistics/reports/report_writer.h"
#include "statistics/statistics_state.h"
#include "tests/support/failing_directory.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/temp_dir.h"
#include "tests/support/transcript_console.h"
#include "texts/report_texts.h"
#include "texts/statistics_texts.h"

namespace {

// The report a section is written for: the port of state->current_port_index, or all ports.
enum Scope { TOTAL_SCOPE, PORT_SCOPE };

class StringFile : public OutputFile {
 public:
  int write(std::string_view bytes) override {
    bytes_.append(bytes);
    return 0;
  }
  int sync() override { return 0; }
  int close() override { return 0; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// One run's state with a report section written into memory.
class ReportSections : public ::testing::Test {
 protected:
  using Section = void (*)(ReportWriter&, const ReportContext&);

  // The lines a section writes, each checked to end with CR LF.
  std::vector<std::string> lines(Section section, Scope scope,
                                 const StatisticsTexts& texts = ENGLISH_STATISTICS_TEXTS) {
    StringFile file;
    StatisticsRun run{*state, texts, platform};
    ReportWriter out(run, file, "LOG.@");
    const std::optional<std::uint8_t> port =
        scope == PORT_SCOPE ? std::optional<std::uint8_t>(state->current_port_index) : std::nullopt;
    const PreparedReport prepared = prepare_report(store(), port);
    const ReportContext report{*state,   store(),       port ? store().ports[*port] : store().total,
                               prepared, *texts.report, port,
                               "1991"};
    section(out, report);
    std::vector<std::string> result;
    std::string_view rest = file.bytes();
    while (!rest.empty()) {
      const std::size_t end = rest.find("\r\n");
      EXPECT_NE(end, std::string_view::npos) << "a line without CR LF";
      if (end == std::string_view::npos) break;
      result.emplace_back(rest.substr(0, end));
      rest.remove_prefix(end + 2);
    }
    return result;
  }

  StatStore& store() { return state->store; }
  void add_day(std::string_view key) { store().day_keys[++store().day_count] = key; }
  void add_user(std::string_view name) { store().user_names[++store().user_count] = name; }
  int add_partner(std::string_view name) {
    store().partner_names[++store().partner_count] = name;
    return store().partner_count;
  }
  ScopeTables& port_tables() { return store().ports[state->current_port_index]; }
  // Adds to the current port's tables and those over all ports, as the accounting does.
  template <class Cell>
  void add(Cell cell, std::int64_t amount) {
    for (ScopeTables* t : {&port_tables(), &store().total}) {
      auto& value = cell(*t);
      value = static_cast<std::remove_reference_t<decltype(value)>>(value + amount);
    }
  }
  void connections(int day, int hour, Counter amount) {
    add(
        [&](ScopeTables & t) -> auto& { return t.connections_per_day_hour[day][hour]; }, amount);
    add(
        [&](ScopeTables & t) -> auto& { return t.connections_per_day_hour[0][hour]; }, amount);
  }
  void user_did(int user, UserFunction function, Counter amount) {
    add(
        [&](ScopeTables & t) -> auto& { return t.user_function_counts[user][function]; }, amount);
    add(
        [&](ScopeTables & t) -> auto& { return t.user_function_counts[0][function]; }, amount);
  }
  void user_seconds(int user, Sum seconds) {
    add(
        [&](ScopeTables & t) -> auto& { return t.user_connect_seconds[user]; }, seconds);
    add(
        [&](ScopeTables & t) -> auto& { return t.user_connect_seconds[0]; }, seconds);
  }

  TempDir dir;
  FailingDirectory directory{dir.path()};
  TranscriptConsole console;
  FixedClock clock;
  SystemMemory memory;
  Platform platform{console, directory, clock, memory};
  std::unique_ptr<StatisticsState> state = std::make_unique<StatisticsState>();
};

TEST_F(ReportSections, TitleBlockNamesThePortOrAllPortsAndThePeriod) {
  state->config.bbs_callsign = "F6XYZ";
  state->config.port_descriptions[2] = "9600 bds";
  state->current_port_index = 2;
  add_day("0305");
  add_day("0311");
  const std::vector<std::string> port = lines(write_title_block, PORT_SCOPE);
  const std::vector<std::string> expected_port = {
      " ", "             Log book of F6XYZ BBS for the port 2 9600 bds.",
      " ", "                  Number of connections per day and hour.",
      " ", "                  For the period from 05/03 to 11/03/1991.",
      " ",
  };
  EXPECT_EQ(port, expected_port);

  // An empty port name leaves both blanks; the French build over all ports.
  state->config.port_names[2] = "";
  EXPECT_EQ(lines(write_title_block, PORT_SCOPE)[1],
            "             Log book of F6XYZ BBS for the port  9600 bds.");
  const std::vector<std::string> all =
      lines(write_title_block, TOTAL_SCOPE, FRENCH_STATISTICS_TEXTS);
  EXPECT_EQ(all[1], "           Livre de bord du BBS de F6XYZ pour la totalite des ports.");
  EXPECT_EQ(all[5], "                  Pour la periode du 05/03 au 11/03/1991.");
}

TEST_F(ReportSections, DayHourTableShowsDotsCutsWideCellsAndStaggersTotals) {
  add_day("1230");
  add_day("1231");
  connections(1, 0, 3);
  connections(1, 1, 1234);
  connections(2, 23, 70000);
  const std::vector<std::string> table = lines(
      [](ReportWriter& out, const ReportContext& report) {
        write_day_hour_table(out, report, report.tables.connections_per_day_hour);
      },
      PORT_SCOPE);
  const std::vector<std::string> expected = {
      "Da 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 Totl",
      "30  3123  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  . 1237",
      "31  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .70070000",
      "-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- ----",
      "Tt  1234     0     0     0     0     0     0     0     0     0     0 70000",
      "    3     0     0     0     0     0     0     0     0     0     0     0   71237",
      " ",
  };
  EXPECT_EQ(table, expected);
  EXPECT_EQ(table[4].size(), 74u);
  EXPECT_EQ(table[5].size(), 79u);
}

TEST_F(ReportSections, DayHourTableAddsTheOverflowDayRow) {
  for (int d = 1; d <= MAX_DAYS; ++d)
    add_day(d < 10 ? "010" + std::to_string(d) : "01" + std::to_string(d));
  store().day_keys[OVERFLOW_DAY_INDEX] = "9999";
  store().days_overflow = 0;
  add(
      [&](ScopeTables & t) -> auto& { return t.connections_per_day_hour[OVERFLOW_DAY_INDEX][5]; },
      2);
  add(
      [&](ScopeTables & t) -> auto& { return t.connections_per_day_hour[0][5]; }, 2);
  const std::vector<std::string> table = lines(
      [](ReportWriter& out, const ReportContext& report) {
        write_day_hour_table(out, report, report.tables.connections_per_day_hour);
      },
      TOTAL_SCOPE);
  ASSERT_EQ(table.size(), 1u + 36 + 1 + 1 + 2 + 1);
  EXPECT_EQ(table[36].substr(0, 2), "36");
  EXPECT_EQ(table[37],
            "99  .  .  .  .  .  2  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    2");
}

TEST_F(ReportSections, SummaryOfAPortRecordsItsMinutes) {
  state->current_port_index = 1;
  add_user("F1AAA");
  add_user("F1BBB");
  user_did(1, FN_NBC, 4);
  user_did(1, FN_ML, 7);
  user_seconds(1, 125 * 60 + 59);
  add(
      [&](ScopeTables & t) -> auto& { return t.messages_killed; }, 2);
  const std::vector<std::string> summary = lines(write_connection_summary, PORT_SCOPE);
  const std::vector<std::string> expected = {
      " Total time of connections           :    125 minutes, (  2 H  5 mn).",
      " Mean time per connection            :     31 min/connection.",
      " Total time per user                 :    125 min/user.",
      " Number of messages killed           :      2",
      " Number of messages read             :      7",
      " Number of users                     :      1",
      " ",
  };
  EXPECT_EQ(summary, expected);
  EXPECT_EQ(prepare_report(store(), std::nullopt).port_minutes[1], 125)
      << "shared out over all ports";
}

TEST_F(ReportSections, SummaryOverAllPortsSharesMinutesOutAndMarksOverflowedUsers) {
  state->last_port_index = 2;
  state->total_line_count = 1234567;
  state->config.port_descriptions[0] = "Console";
  state->config.port_descriptions[2] = "VHF";
  store().ports[0].user_connect_seconds[0] = 100 * 60;
  store().ports[2].user_connect_seconds[0] = 200 * 60;
  state->current_port_index = 3;  // what follows goes over all ports only
  for (int u = 1; u <= MAX_USERS; ++u) {
    add_user("U" + std::to_string(u));
    user_did(u, FN_NBC, 1);
  }
  store().user_names[OTHERS_USER_INDEX] = "Others";
  store().users_overflow = 0;
  user_did(OTHERS_USER_INDEX, FN_NBC, 1);
  user_seconds(1, 300 * 60);
  const std::vector<std::string> summary = lines(write_connection_summary, TOTAL_SCOPE);
  const std::vector<std::string> expected = {
      " Total time of connections           :    300 minutes, (  5 H  0 mn).",
      " For the port Console                :    100 minutes, (  1 H 40 mn),  33 % .",
      " For the port VHF                    :    200 minutes, (  3 H 20 mn),  66 % .",
      " Mean time per connection            :      1 min/connection.",
      " Total time per user                 :      1 min/user.",
      " Number of messages killed           :      0",
      " Number of messages read             :      0",
      " Number of users                     :   >299",
      " Number of log lines                 : 123456",
      " ",
  };
  EXPECT_EQ(summary, expected);
  // A port's report never shows ">".
  EXPECT_EQ(lines(write_connection_summary, PORT_SCOPE)[5],
            " Number of users                     :    299");
}

TEST_F(ReportSections, SummaryOfAPortWithoutConnectionsDividesByNothing) {
  state->current_port_index = 0;
  store().ports[1].user_connect_seconds[0] = 55 * 60;  // another port's time
  const std::vector<std::string> summary =
      lines(write_connection_summary, PORT_SCOPE, FRENCH_STATISTICS_TEXTS);
  const std::vector<std::string> expected = {
      "  Temps total de connexions        :      0 minutes, (  0 H  0 mn).",
      "  Temps moyen par connexion        :      0 min/connexion.",
      "  Temps moyen par utilisateur      :      0 min/utilisateur.",
      "  Nombre de messages effaces       :      0",
      "  Nombre de messages lus           :      0",
      "  Nombre d'utilisateur             :      0",
      " ",
  };
  EXPECT_EQ(summary, expected);
}

TEST_F(ReportSections, PartnerTableRowsRatesAndOverflow) {
  const int sender = add_partner("F6SEND");
  const int idle = add_partner("F6IDLE");
  const int fast = add_partner("F6FAST");
  add(
      [&](ScopeTables & t) -> auto& { return t.partner_message_counts[sender][DIR_SENT]; }, 3);
  add(
      [&](ScopeTables & t) -> auto& { return t.partner_message_bytes[sender][DIR_SENT]; }, 4500);
  add(
      [&](ScopeTables & t) -> auto& { return t.partner_message_counts[fast][DIR_RECEIVED]; }, 2);
  add(
      [&](ScopeTables & t) -> auto& { return t.partner_message_bytes[fast][DIR_RECEIVED]; },
      1234567890);
  add(
      [&](ScopeTables & t) -> auto& { return t.efficiency_bytes[fast]; }, 12000);
  add(
      [&](ScopeTables & t) -> auto& { return t.efficiency_seconds[fast]; }, 60);
  (void)idle;  // no message in this half: no row
  const std::vector<std::string> table = lines(write_partner_table, PORT_SCOPE);
  const std::vector<std::string> expected = {
      "          :        Received       :          Send         : Efficiency",
      "    BBS   :   NbMess  :   Size    :   NbMess  :   Size    :  Bits/s",
      "----------+-----------+-----------+-----------+-----------+-----------",
      "  F6SEND  :        0  :        0  :        3  :     4500  :  nc",
      "  F6FAST  :        2  :123456789  :        0  :        0  :    1600",
  };
  ASSERT_EQ(table.size(), 6u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(table[i], expected[i]) << i;
  EXPECT_EQ(table[5], " ");
  for (std::size_t column : {10u, 22u, 34u, 46u, 58u}) EXPECT_EQ(table[4][column], ':');
  EXPECT_EQ(table[4].size(), 67u);

  // Over all ports, a full table adds the lumped partners; a port's report warns instead.
  for (int b = 4; b <= MAX_PARTNERS; ++b) add_partner("P" + std::to_string(b));
  store().partner_names[OTHERS_PARTNER_INDEX] = "Others";
  store().partners_overflow = 0;
  add(
      [&](ScopeTables & t) -> auto& {
        return t.partner_message_counts[OTHERS_PARTNER_INDEX][DIR_RECEIVED];
      },
      9);
  const std::vector<std::string> all = lines(write_partner_table, TOTAL_SCOPE);
  ASSERT_EQ(all.size(), 3u + 2 + 1 + 1);
  EXPECT_EQ(all[5], "  Others  :        9  :        0  :        0  :        0  :  nc");
  EXPECT_EQ(lines(write_partner_table, PORT_SCOPE).size(), 3u + 2 + 1);
  EXPECT_EQ(
      lines(write_partners_overflow_notice, PORT_SCOPE),
      (std::vector<std::string>{"*** Number of recordable forwarded calls overflow ***", " "}));
  EXPECT_TRUE(lines(write_partners_overflow_notice, TOTAL_SCOPE).empty());
}

TEST_F(ReportSections, WithoutForwardsOnlyTheCountersAndABlankLineRemain) {
  add_partner("F6IDLE");
  EXPECT_TRUE(lines(write_forwards_table, TOTAL_SCOPE).empty());
  EXPECT_EQ(lines(write_partner_table, TOTAL_SCOPE), std::vector<std::string>{" "});
  const std::vector<std::string> counters =
      lines(write_forwarding_counters, PORT_SCOPE, FRENCH_STATISTICS_TEXTS);
  const std::vector<std::string> expected = {
      "  Nombre de messages forwardes                :        0",
      "  Nombre de messages recus en forward         :        0",
      "  Nombre de messages recus en forward inverse :        0",
      "  Nombre de messages refuses car deja recus   :        0",
      " ",
  };
  EXPECT_EQ(counters, expected);
}

TEST_F(ReportSections, ReceivedDetailSharesOutOriginsAndBulletins) {
  state->config.home_area_name = "France";
  store().home_messages = 700;
  store().home_bulletins = 350;
  store().foreign_messages = 100;
  store().foreign_bulletins = 0;
  const std::vector<std::string> detail = lines(write_received_detail, TOTAL_SCOPE);
  const std::vector<std::string> expected = {
      "",
      "  800 messages received. Detail :",
      "",
      "  700 messages coming from France (87%) :",
      "  350 (50%) bulletins and 350 (50%) personnal messages.",
      "",
      "  100 messages of foreign origin (13%) :",
      "    0 ( 0%) bulletins and 100 (100%) personnal messages.",
      "",
      "",
  };
  EXPECT_EQ(detail, expected);
  EXPECT_TRUE(lines(write_received_detail, PORT_SCOPE).empty());

  store().home_messages = 300;
  store().home_bulletins = 0;
  store().foreign_messages = 0;
  const std::vector<std::string> french =
      lines(write_received_detail, TOTAL_SCOPE, FRENCH_STATISTICS_TEXTS);
  EXPECT_EQ(french[3], "  300 messages en provenance de France (100%) :");
  EXPECT_EQ(french[6], "    0 messages en provenance de l'etranger ( 0%) :");
  EXPECT_EQ(french[7], "    0 ( 0%) bulletins et 0 (100%) messages personnels.");
}

TEST_F(ReportSections, FunctionsTableRowsTotalsAndSharedColumn) {
  add_user("F1AAA");
  add_user("F1BBB");  // no connection here: no row
  add_user("SYSOP");
  user_did(1, FN_NBC, 2);
  user_did(1, FN_XB, 1);
  user_did(1, FN_ML, 1234);
  user_did(1, FN_YC, 10000);
  user_seconds(1, 59);
  user_did(3, FN_NBC, 1);
  user_seconds(3, 3 * 60);
  port_tables().user_function_counts[1][FN_XF_MK] = 1;  // forced disconnection
  port_tables().user_function_counts[0][FN_XF_MK] = 1;
  const std::vector<std::string> table = lines(write_functions_table, PORT_SCOPE);
  const std::vector<std::string> expected = {
      "                             Main functions used.",
      " ",
      "User    Time  NbC X.B X.D X.T X.E X.I X.F M.E M.L D.R D.E D.L Y.E Y.L Y.R Y.C",
      "------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---",
      "F1AAA      <1   2   1   .   .   .   .   1   .1234   .   .   .   .   .   .1000",
      "SYSOP       3   1   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .",
      "------  ----- --- --- --- --- --- --- --- --- --- --- --- --- --- --- --- ---",
      "Total:      3       1       0       0       0       0       0       0   10000",
      "     2          3       0       0       1    1234       0       0       0",
      " ",
  };
  EXPECT_EQ(table, expected);
  EXPECT_EQ(table[4].size(), 77u);
  EXPECT_EQ(table[8].size(), 73u);

  // Over all ports the column is M.K and the full list adds "Others", not counted in L.
  for (int u = 4; u <= MAX_USERS; ++u) add_user("U" + std::to_string(u));
  store().user_names[OTHERS_USER_INDEX] = "Others";
  store().users_overflow = 0;
  const std::vector<std::string> all = lines(write_functions_table, TOTAL_SCOPE);
  EXPECT_EQ(all[2],
            "User    Time  NbC X.B X.D X.T X.E X.I M.K M.E M.L D.R D.E D.L Y.E Y.L Y.R Y.C");
  EXPECT_EQ(all[6],
            "Others     <1   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .   .");
  EXPECT_EQ(all[9].substr(0, 6), "     2");
  EXPECT_EQ(lines(write_users_overflow_notice, PORT_SCOPE),
            (std::vector<std::string>{"*** Number of recordable calls overflow ***", " "}));
  EXPECT_TRUE(lines(write_users_overflow_notice, TOTAL_SCOPE).empty());
}

TEST_F(ReportSections, LegendFollowsTheSharedColumn) {
  const std::vector<std::string> port = lines(write_legend, PORT_SCOPE);
  ASSERT_EQ(port.size(), 1u + 1 + 17 + 1);
  EXPECT_EQ(port[0], "Legend :");
  EXPECT_EQ(port[2], "  Time  : Total connection time by user.");
  EXPECT_EQ(port[9], "    X.F : Number of disconnections forced by SYSOP.");
  EXPECT_EQ(port[19], " ");
  EXPECT_EQ(lines(write_legend, TOTAL_SCOPE)[9], "    M.K : Number of messages killed.");
  EXPECT_EQ(lines(write_legend, TOTAL_SCOPE, FRENCH_STATISTICS_TEXTS)[9],
            "    M.K : Nb de messages effaces.");
}

TEST_F(ReportSections, WriteReportReplacesTheFileAndStopsOnAFailedWrite) {
  StatisticsRun run{*state, ENGLISH_STATISTICS_TEXTS, platform};
  add_day("0101");
  dir.write("log.t", "old report");
  write_report(run, "LOG.T", std::nullopt);
  EXPECT_FALSE(dir.exists("log.t"));
  const std::string report = *dir.read("LOG.T");
  EXPECT_EQ(report.substr(0, 3), " \r\n");
  EXPECT_EQ(report.substr(report.size() - 3), " \r\n");

  directory.fail_after_bytes = directory.written + 100;
  try {
    write_report(run, "LOG.@", 0);
    FAIL() << "the write failure did not stop the run";
  } catch (const RunStop& stop) {
    EXPECT_EQ(stop.exit_status, ENOSPC);
  }
  EXPECT_EQ(dir.read("LOG.@")->size(), 100u);  // kept as far as it got
}

}  // namespace
