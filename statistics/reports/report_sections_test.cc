// The text report's sections, each made from figures alone: the figures in, the lines out.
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
#include "statistics/reports/report_file.h"
#include "statistics/reports/report_lines.h"
#include "statistics/statistics_state.h"
#include "tests/support/failing_directory.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/temp_dir.h"
#include "tests/support/transcript_console.h"
#include "texts/report_texts.h"
#include "texts/statistics_texts.h"

namespace {

using Section = void (*)(ReportLines&, const TextReport&);

// The lines a section writes, each checked to end with CR LF.
std::vector<std::string> lines(Section section, const ReportFigures& report,
                               const StatisticsTexts& texts = ENGLISH_STATISTICS_TEXTS,
                               const RunFigures& run = {}) {
  ReportLines out;
  // TextReport holds only references, and this temporary ends with the statement, so a section may
  // use it during the call but must not keep it.
  section(out, TextReport{run, report, *texts.report});
  std::vector<std::string> result;
  // A view into out, which has to stay alive and unchanged until the loop is done.
  std::string_view rest = out.text();
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    EXPECT_NE(end, std::string_view::npos) << "a line without CR LF";
    // The failure is already recorded. Going on would add 2 to npos, which wraps round to 1, and
    // the loop would creep through the rest one character at a time.
    if (end == std::string_view::npos) break;
    result.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end + 2);
  }
  return result;
}

// per_port selects the one-port form of a section, such as the X.F column in place of M.K. Figures
// not set here keep their defaults, which print as zeros, dots or nothing.
ReportFigures port_report(char letter = 'A') {
  ReportFigures report;
  report.per_port = true;
  report.letter = letter;
  return report;
}

// per_port keeps its default, which the sections take as the report over all ports.
ReportFigures total_report() {
  ReportFigures report;
  report.summary.log_lines = 0;
  return report;
}

// Builds a day's row from (hour, count) pairs and adds up its total, so {0, 3} and {1, 1234} give
// 1237. Hours must lie in 0 to 23, as they index the row directly. An hour given twice would keep
// its last count but add both to the total.
DayRowFigures day_row(std::string label, std::vector<std::pair<int, std::int64_t>> cells) {
  DayRowFigures row;
  row.label = label;
  for (const auto& [hour, count] : cells) {
    row.hours[static_cast<std::size_t>(hour)] = count;
    row.total += count;
  }
  return row;
}

// The title lines stand at indexes 1, 3 and 5 between one-blank lines. The year follows the last
// day only, because it is a text of its own and not part of the day labels.
TEST(ReportSections, TitleBlockNamesThePortOrAllPortsAndThePeriod) {
  RunFigures run;
  run.bbs = "F6XYZ";
  run.first_day = "05/03";
  run.last_day = "11/03";
  run.year_text = "1991";
  ReportFigures port = port_report('B');
  port.port_name = "2";
  port.port_description = "9600 bds";
  const std::vector<std::string> expected_port = {
      " ", "             Log book of F6XYZ BBS for the port 2 9600 bds.",
      " ", "                  Number of connections per day and hour.",
      " ", "                  For the period from 05/03 to 11/03/1991.",
      " ",
  };
  EXPECT_EQ(lines(write_title_block, port, ENGLISH_STATISTICS_TEXTS, run), expected_port);

  // An empty port name leaves both blanks; the French build over all ports.
  port.port_name = "";
  EXPECT_EQ(lines(write_title_block, port, ENGLISH_STATISTICS_TEXTS, run)[1],
            "             Log book of F6XYZ BBS for the port  9600 bds.");
  const std::vector<std::string> all =
      lines(write_title_block, total_report(), FRENCH_STATISTICS_TEXTS, run);
  EXPECT_EQ(all[1], "           Livre de bord du BBS de F6XYZ pour la totalite des ports.");
  EXPECT_EQ(all[5], "                  Pour la periode du 05/03 au 11/03/1991.");
}

// A day row is 79 wide: 2 for the label, 24 cells of 3 and a total of 5. A zero count shows as a
// dot. A count too wide for its cell keeps its leading digits, so 1234 shows as 123 and 70000 as
// 700, while the row's total still has them in full.
TEST(ReportSections, DayHourTableShowsDotsCutsWideCellsAndStaggersTotals) {
  ReportFigures report = port_report();
  DayHourFigures& table = report.connections;
  // Day 31 has its count in hour 23, so the cut cell 700 and the total 70000 meet with no blank
  // between them: .70070000.
  table.days = {day_row("30", {{0, 3}, {1, 1234}}), day_row("31", {{23, 70000}}),
                day_row("99", {{5, 2}})};
  table.hour_totals[0] = 3;
  table.hour_totals[1] = 1234;
  table.hour_totals[5] = 2;
  table.hour_totals[23] = 70000;
  // The grand total is the sum of the hour totals: 3 + 1234 + 2 + 70000 = 71239.
  table.total = 71239;
  // The table to print is a third argument, so the function does not fit Section. A lambda without
  // captures converts to the plain function pointer that lines takes.
  const std::vector<std::string> rows = lines(
      [](ReportLines& out, const TextReport& text) {
        write_day_hour_table(out, text, text.figures.connections);
      },
      report);
  const std::vector<std::string> expected = {
      "Da 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 Totl",
      "30  3123  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  . 1237",
      "31  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .70070000",
      "99  .  .  .  .  .  2  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    2",
      "-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- ----",
      "Tt  1234     0     2     0     0     0     0     0     0     0     0 70000",
      "    3     0     0     0     0     0     0     0     0     0     0     0   71239",
      " ",
  };
  EXPECT_EQ(rows, expected);
  // Totals need more than 3 columns, so they are spread over two lines with 6 columns each. The
  // first holds the odd hours, 2 + 12 x 6 = 74 wide. The second holds the even hours, starting
  // with 5 columns so that each number ends under its own hour, then the grand total in 8: 5 + 11
  // x 6 + 8 = 79.
  EXPECT_EQ(rows[5].size(), 74u);
  EXPECT_EQ(rows[6].size(), 79u);
}

// The section splits the minutes into hours itself: 125 is 2 H 5 mn. A port's summary has neither
// the shares per port nor the number of log lines.
TEST(ReportSections, SummaryOfAPortRecordsItsMinutes) {
  ReportFigures report = port_report();
  SummaryFigures& summary = report.summary;
  summary.connection_minutes = 125;
  summary.connections = 4;
  // The means are figures handed in, not worked out by the section. They are chosen to agree with
  // the rest: 125 minutes over 4 connections is 31, rounded down.
  summary.mean_minutes_per_connection = 31;
  summary.mean_minutes_per_user = 125;
  summary.messages_killed = 2;
  summary.messages_read = 7;
  summary.users = 1;
  const std::vector<std::string> expected = {
      " Total time of connections           :    125 minutes, (  2 H  5 mn).",
      " Mean time per connection            :     31 min/connection.",
      " Total time per user                 :    125 min/user.",
      " Number of messages killed           :      2",
      " Number of messages read             :      7",
      " Number of users                     :      1",
      " ",
  };
  EXPECT_EQ(lines(write_connection_summary, report), expected);
}

// Each port gets a line with its minutes and share, between the total and the means. The shares
// are printed as given, so 33 and 66 need not add up to 100.
TEST(ReportSections, SummaryOverAllPortsSharesMinutesOutAndMarksOverflowedUsers) {
  ReportFigures report = total_report();
  SummaryFigures& summary = report.summary;
  summary.connection_minutes = 300;
  summary.mean_minutes_per_connection = 1;
  summary.mean_minutes_per_user = 1;
  summary.users = 299;
  // Marks the user count as a lower bound, printed as >299.
  summary.users_more = true;
  // The field holds 6 characters, so 1234567 loses its last digit and shows as 123456.
  summary.log_lines = 1234567;
  summary.ports = {{'@', "Console", 100, 33}, {'B', "VHF", 200, 66}};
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
  EXPECT_EQ(lines(write_connection_summary, report), expected);
}

// A port with no traffic still gets its full summary, filled with zeros. No line is dropped.
TEST(ReportSections, SummaryOfAPortWithoutConnectionsInFrench) {
  const std::vector<std::string> expected = {
      "  Temps total de connexions        :      0 minutes, (  0 H  0 mn).",
      "  Temps moyen par connexion        :      0 min/connexion.",
      "  Temps moyen par utilisateur      :      0 min/utilisateur.",
      "  Nombre de messages effaces       :      0",
      "  Nombre de messages lus           :      0",
      "  Nombre d'utilisateur             :      0",
      " ",
  };
  EXPECT_EQ(lines(write_connection_summary, port_report('@'), FRENCH_STATISTICS_TEXTS), expected);
}

// Received figures come before sent ones, although the fields are set here in the other order. A
// partner whose bits_per_second was not set shows nc for its rate.
TEST(ReportSections, PartnerTableRowsRatesAndOverflow) {
  ReportFigures report = port_report();
  report.partners.resize(2);
  report.partners[0].call = "F6SEND";
  report.partners[0].messages_sent = 3;
  report.partners[0].bytes_sent = 4500;
  report.partners[1].call = "F6FAST";
  report.partners[1].messages_received = 2;
  // Ten digits in a field of nine: the last one is cut and 123456789 is shown.
  report.partners[1].bytes_received = 1234567890;
  report.partners[1].bits_per_second = 1600;
  const std::vector<std::string> expected = {
      "          :        Received       :          Send         : Efficiency",
      "    BBS   :   NbMess  :   Size    :   NbMess  :   Size    :  Bits/s",
      "----------+-----------+-----------+-----------+-----------+-----------",
      "  F6SEND  :        0  :        0  :        3  :     4500  :  nc",
      "  F6FAST  :        2  :123456789  :        0  :        0  :    1600",
      " ",
  };
  const std::vector<std::string> table = lines(write_partner_table, report);
  EXPECT_EQ(table, expected);
  // The colons of a row must stand under those of the headings even when a size has been cut. Row
  // 4 is the one with the cut size.
  for (std::size_t column : {10u, 22u, 34u, 46u, 58u}) EXPECT_EQ(table[4][column], ':');
  EXPECT_EQ(table[4].size(), 67u);

  // The notice is a section of its own that depends on partners_overflow, not on how many partners
  // the table lists. Without the flag it writes no line, not even a blank one.
  EXPECT_TRUE(lines(write_partners_overflow_notice, report).empty());
  report.partners_overflow = true;
  EXPECT_EQ(
      lines(write_partners_overflow_notice, report),
      (std::vector<std::string>{"*** Number of recordable forwarded calls overflow ***", " "}));
}

// The two tables differ when they have no rows: the forwards table writes nothing, heading
// included, while the partner table still writes its closing blank line.
TEST(ReportSections, WithoutForwardsOnlyTheCountersAndABlankLineRemain) {
  EXPECT_TRUE(lines(write_forwards_table, total_report()).empty());
  EXPECT_EQ(lines(write_partner_table, total_report()), std::vector<std::string>{" "});
  ReportFigures report = port_report();
  // One digit more than the field of 8 holds, so 12345678 is shown.
  report.summary.messages_received_reverse = 123456789;
  const std::vector<std::string> expected = {
      "  Nombre de messages forwardes                :        0",
      "  Nombre de messages recus en forward         :        0",
      "  Nombre de messages recus en forward inverse : 12345678",
      "  Nombre de messages refuses car deja recus   :        0",
      " ",
  };
  EXPECT_EQ(lines(write_forwarding_counters, report, FRENCH_STATISTICS_TEXTS), expected);
}

// The table has the same layout as the one for connections, under a heading of its own.
TEST(ReportSections, ForwardsTableFollowsItsHeading) {
  ReportFigures report = port_report();
  report.forwards.days = {day_row("12", {{7, 4}})};
  report.forwards.hour_totals[7] = 4;
  report.forwards.total = 4;
  const std::vector<std::string> table = lines(write_forwards_table, report);
  // Heading and blank line, column header, one day row, rule, two lines of totals, closing blank
  // line: 8 in all. The day row is therefore at index 3.
  ASSERT_EQ(table.size(), 2u + 1 + 1 + 1 + 2 + 1);
  EXPECT_EQ(table[0], ENGLISH_STATISTICS_TEXTS.report->forwards_heading);
  EXPECT_EQ(table[1], " ");
  EXPECT_EQ(table[3],
            "12  .  .  .  .  .  .  .  4  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .    4");
}

TEST(ReportSections, ReceivedDetailSharesOutOriginsAndBulletins) {
  ReportFigures report = total_report();
  // Each group lists its messages, bulletins and personal messages, each followed by its
  // percentage. The percentages are given, not computed: 700 of 800 is 87.5 and 100 of 800 is
  // 12.5, entered as 87 and 13 so that they add up to 100.
  report.origins =
      OriginsFigures{800, "France", {700, 87, 350, 50, 350, 50}, {100, 13, 0, 0, 100, 100}};
  // The separators here are truly empty lines, not the one-blank lines of the other sections, so
  // the two must not be exchanged.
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
  EXPECT_EQ(lines(write_received_detail, report), expected);
  // A port's report has no origins, and the section then writes nothing at all.
  EXPECT_TRUE(lines(write_received_detail, port_report()).empty());

  // With no foreign messages the lines stay and show the percentages as given, here 0 and 100.
  report.origins->foreign = {0, 0, 0, 0, 0, 100};
  const std::vector<std::string> french =
      lines(write_received_detail, report, FRENCH_STATISTICS_TEXTS);
  EXPECT_EQ(french[6], "    0 messages en provenance de l'etranger ( 0%) :");
  EXPECT_EQ(french[7], "    0 ( 0%) bulletins et 0 (100%) messages personnels.");
}

// A user's row has 13 columns for call and time, then 16 cells of 4, which makes 77. The count
// 1234 fills its cell and touches the one before it, and 10000 is cut to 1000. F1AAA has no
// minutes set and shows <1.
TEST(ReportSections, FunctionsTableRowsTotalsAndSharedColumn) {
  ReportFigures report = port_report();
  UserFigures aaa;
  aaa.call = "F1AAA";
  aaa.functions[FN_NBC] = 2;
  aaa.functions[FN_XB] = 1;
  aaa.functions[FN_XF_MK] = 1;
  aaa.functions[FN_ML] = 1234;
  aaa.functions[FN_YC] = 10000;
  UserFigures sysop;
  sysop.call = "SYSOP";
  sysop.minutes = 3;
  sysop.functions[FN_NBC] = 1;
  // The totals are figures of their own, so they are built to match the rows: NbC is 2 + 1 = 3 and
  // the other functions are those of F1AAA alone.
  UserFigures totals;
  totals.minutes = 3;
  totals.functions = aaa.functions;
  totals.functions[FN_NBC] = 3;
  report.users = {aaa, sysop};
  report.user_totals = totals;
  // Printed at the start of the second line of totals, under the calls.
  report.users_listed = 2;
  const std::vector<std::string> table = lines(write_functions_table, report);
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
  // The totals alternate between two lines, 8 columns each, so 10000 fits uncut. The first line
  // has the minutes, then X.B, X.T and so on to Y.C. The second has the number of users, then NbC,
  // X.D and so on to Y.R, and ends one cell earlier, at 73.
  EXPECT_EQ(table[8].size(), 73u);

  // Over all ports the column is M.K.
  report.per_port = false;
  // Only the heading changes: X.F and M.K share the slot FN_XF_MK, and per_port decides which name
  // it gets.
  EXPECT_EQ(lines(write_functions_table, report)[2],
            "User    Time  NbC X.B X.D X.T X.E X.I M.K M.E M.L D.R D.E D.L Y.E Y.L Y.R Y.C");
  EXPECT_TRUE(lines(write_users_overflow_notice, report).empty());
  report.users_overflow = true;
  EXPECT_EQ(lines(write_users_overflow_notice, report),
            (std::vector<std::string>{"*** Number of recordable calls overflow ***", " "}));
}

// The 17 entries are the time and the 16 function columns, in table order from index 2. The shared
// column is the seventh function, hence index 9. Its explanation must change together with the
// table's heading.
TEST(ReportSections, LegendFollowsTheSharedColumn) {
  const std::vector<std::string> port = lines(write_legend, port_report());
  ASSERT_EQ(port.size(), 1u + 1 + 17 + 1);
  EXPECT_EQ(port[0], "Legend :");
  EXPECT_EQ(port[2], "  Time  : Total connection time by user.");
  EXPECT_EQ(port[9], "    X.F : Number of disconnections forced by SYSOP.");
  EXPECT_EQ(port[19], " ");
  EXPECT_EQ(lines(write_legend, total_report())[9], "    M.K : Number of messages killed.");
  EXPECT_EQ(lines(write_legend, total_report(), FRENCH_STATISTICS_TEXTS)[9],
            "    M.K : Nb de messages effaces.");
}

TEST(ReportSections, WriteReportReplacesTheFileAndStopsOnAFailedWrite) {
  TempDir dir;
  FailingDirectory directory{dir.path()};
  TranscriptConsole console;
  FixedClock clock;
  SystemMemory memory;
  Platform platform{console, directory, clock, memory};
  const auto state = std::make_unique<StatisticsState>();
  StatisticsRun run{*state, ENGLISH_STATISTICS_TEXTS, platform};
  const std::string text = report_text({}, total_report(), *ENGLISH_STATISTICS_TEXTS.report);
  // The old report differs in letter case, to show that creating LOG.T removes log.t and does not
  // leave two files side by side.
  dir.write("log.t", "old report");
  write_report(run, "LOG.T", text);
  EXPECT_FALSE(dir.exists("log.t"));
  EXPECT_EQ(dir.read("LOG.T"), text);
  // The text opens with the title block's blank line and closes with the legend's, so a section
  // added before the first or after the last shows up here.
  EXPECT_EQ(text.substr(0, 3), " \r\n");
  EXPECT_EQ(text.substr(text.size() - 3), " \r\n");

  // The limit counts bytes over all files of this directory. Adding what LOG.T already took lets
  // exactly 100 bytes of the next report through.
  directory.fail_after_bytes = directory.written + 100;
  try {
    write_report(run, "LOG.@", text);
    // Reached only if write_report returns normally, which would mean the failed write went
    // unnoticed.
    FAIL() << "the write failure did not stop the run";
  } catch (const RunStop& stop) {
    // The run's exit status is the error number of the failed write itself.
    EXPECT_EQ(stop.exit_status, ENOSPC);
  }
  EXPECT_EQ(dir.read("LOG.@")->size(), 100u);  // kept as far as it got
}

}  // namespace
