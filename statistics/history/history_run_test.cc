// Whole runs with --history: each week once whatever the order and the folder, the total's
// row equal to the text report's figures, and a history that cannot be read kept whole
// while every report of the run is written.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "statistics/history/history.h"
#include "tests/support/numbered.h"
#include "tests/support/statistics_harness.h"

namespace {

// A week on ports @, A and B with forwarding in both directions; its month is `month` and
// `extra` more connections come on its last day.
std::string week_log(int month, int extra) {
  const char* const lines[] = {
      "14080000C@ SYSOP",
      "14080200MS 1001P [420] F:F6ABC T:F1XYZ",
      "14081000XB",
      "14090000CA F6ABC-1 VHF",
      "14090300MR 1001P",
      "14090400MS 1005B [650] F:F6ABC @FRA",
      "14090500XB",
      "14100000CB F1BBS-0 forward",
      "14100100MW 1002B [1520] F:F6XYZ @FRA",
      "14100200M< 1003P [800] F:G4XYZ",
      "14100300M> 1004B [2000] F:F6ABC",
      "14100800XD",
      "15110000CA G4XYZ-2",
      "15110300MK 1001P",
      "15110500XT",
      "18100000CB F5KTR-0 forward",
      "18100100MW 1009P [900] F:F5KTR",
      "18100200XD",
  };
  const std::string mm = numbered("", month, 2);
  std::string log;
  // Time stamps are MMDDhhmmss then the channel: channel 01 for the console, 02 and 03 after.
  int channel = 1;
  for (const char* line : lines) {
    const std::string text = line;
    if (text[8] == 'C') channel = text[9] == '@' ? 1 : text[9] == 'A' ? 2 : 3;
    log += mm + text.substr(0, 8) + "0" + std::to_string(channel) + text.substr(8) + "\r\n";
  }
  for (int i = 0; i < extra; ++i) {
    log += mm + "2012" + std::to_string(10 + i) + "0001C@ SYSOP\r\n";
    log += mm + "2012" + std::to_string(10 + i) + "3001XB\r\n";
  }
  return log;
}

// The figures of a text report, read back from its lines.
struct TextFigures {
  std::string connections, minutes, users, read, killed, forwarded, received;
};

std::string number_after(const std::string& report, const std::string& label) {
  const std::regex pattern(label + " *: *(-?[0-9]+)");
  std::smatch found;
  EXPECT_TRUE(std::regex_search(report, found, pattern)) << label;
  return found.size() > 1 ? found[1].str() : "";
}

TextFigures figures_of(const std::string& report) {
  TextFigures f;
  // The table's grand total ends the second "Tt" line.
  const std::regex total("\r\n {4}[0-9 ]+ ([0-9]+)\r\n \r\n Total time");
  std::smatch found;
  EXPECT_TRUE(std::regex_search(report, found, total));
  f.connections = found.size() > 1 ? found[1].str() : "";
  f.minutes = number_after(report, "Total time of connections");
  f.users = number_after(report, "Number of users");
  f.read = number_after(report, "Number of messages read");
  f.killed = number_after(report, "Number of messages killed");
  f.forwarded = number_after(report, "Number of messages forwarded");
  f.received = std::to_string(std::stoi(number_after(report, "received during forward")) +
                              std::stoi(number_after(report, "received during reverse fwd")));
  return f;
}

History history_of(const TempDir& dir) {
  auto parsed = parse_history(dir.read("TRAFHIST.CSV").value_or(""));
  EXPECT_TRUE(std::holds_alternative<History>(parsed));
  return std::holds_alternative<History>(parsed) ? std::get<History>(parsed) : History{};
}

}  // namespace

TEST(RunHistory, EachWeekOnceInOrderItsTotalRowAsTheTextReport) {
  StatisticsHarness h;
  h.clock.set_local_time({1991, 12, 21, 8, 0, 0});  // after the last week
  h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  std::filesystem::create_directory(h.dir.path() / "archive");
  // Four weeks in turn (the third before the second), then the second again, changed and
  // read from another folder in another letter case.
  struct Run {
    std::string path;
    int month;
    int extra;
  };
  const Run runs[] = {{"VOKLOG.03", 3, 0},
                      {"VOKLOG.07", 7, 2},
                      {"VOKLOG.05", 5, 1},
                      {"VOKLOG.09", 9, 3},
                      {"archive/voklog.05", 5, 4}};
  std::map<std::string, TextFigures> by_from;
  for (const Run& run : runs) {
    h.dir.write(run.path, week_log(run.month, run.extra));
    ASSERT_EQ(h.run_program({run.path, "--history"}), 0) << run.path << h.screen.transcript();
    EXPECT_NE(h.screen.transcript().find("History recorded (TRAFHIST.CSV).\n"), std::string::npos);
    by_from["1991-0" + std::to_string(run.month) + "-14"] = figures_of(*h.dir.read("LOG.T"));
  }
  const History history = history_of(h.dir);
  std::vector<std::string> weeks;
  for (std::size_t i = 0; i < history.size(); ++i) {
    const CsvRecord row = history.row(i);
    const std::string& from = row[FROM_COLUMN];
    weeks.push_back(from + " " + row[TO_COLUMN] + " " + row[LOG_COLUMN] + " " + row[PORT_COLUMN]);
    if (row[PORT_COLUMN] != "T") continue;
    const TextFigures& text = by_from.at(from);
    EXPECT_EQ(row[CONNECTIONS_COLUMN], text.connections) << from;
    EXPECT_EQ(row[MINUTES_COLUMN], text.minutes) << from;
    EXPECT_EQ(row[USERS_COLUMN], text.users) << from;
    EXPECT_EQ(row[MESSAGES_READ_COLUMN], text.read) << from;
    EXPECT_EQ(row[MESSAGES_KILLED_COLUMN], text.killed) << from;
    EXPECT_EQ(row[FORWARDED_COLUMN], text.forwarded) << from;
    EXPECT_EQ(row[RECEIVED_COLUMN], text.received) << from;
  }
  std::vector<std::string> expected;
  for (const int month : {3, 5, 7, 9}) {
    const std::string end = month == 3 ? "18" : "20";  // the extra connections come on the 20th
    for (const char* port : {"@", "A", "B", "T"})
      expected.push_back("1991-0" + std::to_string(month) + "-14 1991-0" + std::to_string(month) +
                         "-" + end + " VOKLOG.0" + std::to_string(month) + " " + port);
  }
  EXPECT_EQ(weeks, expected);
  // The second week holds the figures of its last run: 4 more connections on its last day.
  EXPECT_EQ(by_from.at("1991-05-14").connections, std::to_string(5 + 4));
}

TEST(RunHistory, AHistoryThatCannotBeReadIsKeptAfterEveryReportIsWritten) {
  for (const StatisticsTexts* texts : {&ENGLISH_STATISTICS_TEXTS, &FRENCH_STATISTICS_TEXTS}) {
    const bool english = texts == &ENGLISH_STATISTICS_TEXTS;
    StatisticsHarness h(*texts);
    h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
    h.dir.write("VOKLOG.03", week_log(3, 0));
    const std::string kept = "Week;Connections\r\n1991-03-14;5\r\n";  // a spreadsheet's
    h.dir.write("trafhist.csv", kept);
    EXPECT_EQ(h.run_program({"VOKLOG.03", "--html", "--history", "--json"}), 1);
    EXPECT_EQ(*h.dir.read("trafhist.csv"), kept);
    for (const char* report : {"LOG.@", "LOG.A", "LOG.B", "LOG.T", "LOG.JSON", "LOG.HTML"})
      EXPECT_TRUE(h.dir.exists(report)) << report;
    EXPECT_FALSE(h.dir.exists("TRAFHIST.$$$"));
    // Neither shows a trend it could not read.
    EXPECT_EQ(h.dir.read("LOG.JSON")->find("\"history\""), std::string::npos);
    EXPECT_EQ(h.dir.read("LOG.HTML")->find("id=\"trend\""), std::string::npos);
    const std::string message =
        english
            ? "Page recorded (LOG.HTML).\n \n"
              " The history trafhist.csv cannot be read: it is kept, without this week.\n"
              " Its first line is not the header of a history.\n"
              " Program halted.\n"
            : "Page enregistr\x82"
              "e (LOG.HTML).\n \n"
              " L'historique trafhist.csv est illisible : il est conserv\x82, sans cette semaine.\n"
              " Sa premi\x8Are ligne n'est pas l'en-t\x88te d'un historique.\n"
              " Programme stopp\x82.\n";
    EXPECT_NE(h.screen.transcript().find(message), std::string::npos) << h.screen.transcript();
    EXPECT_EQ(h.screen.bell_count(), 0);
  }
}

TEST(RunHistory, WithThePageAndTheDataTheTrendShowsTheWeeksRecorded) {
  StatisticsHarness h;
  h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  for (const int month : {3, 4}) {
    const std::string log = "VOKLOG.0" + std::to_string(month);
    h.dir.write(log, week_log(month, month));
    ASSERT_EQ(h.run_program({log, "--history", "--json", "--html"}), 0) << h.screen.transcript();
  }
  EXPECT_NE(
      h.screen.transcript().find("Page recorded (LOG.HTML).\nHistory recorded (TRAFHIST.CSV).\n"),
      std::string::npos);
  const std::string json = *h.dir.read("LOG.JSON");
  const std::size_t history = json.find("\"history\":[");
  ASSERT_NE(history, std::string::npos);
  EXPECT_NE(json.find("\"from\":\"1991-03-14\"", history), std::string::npos);
  EXPECT_NE(json.find("\"port\":\"T\",\"name\":\"\",\"connections\":9,", history),
            std::string::npos)
      << json.substr(history);
  const std::string html = *h.dir.read("LOG.HTML");
  EXPECT_NE(html.find("<section id=\"trend\">"), std::string::npos);
  EXPECT_NE(html.find("<g class=\"week now\" data-from=\"1991-04-14\" data-count=\"9\">"),
            std::string::npos);
  EXPECT_NE(html.find("<g class=\"week\" data-from=\"1991-03-14\" data-count=\"8\">"),
            std::string::npos);
}

TEST(RunHistory, ALogNamedLikeTheHistoryIsRefusedBeforeAnyReport) {
  for (const char* name : {"trafhist.csv", "TRAFHIST.$$$"}) {
    StatisticsHarness h;
    h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
    h.dir.write(name, week_log(3, 0));
    EXPECT_EQ(h.run_program({name, "--history"}), 1) << name;
    EXPECT_EQ(*h.dir.read(name), week_log(3, 0)) << name;
    EXPECT_FALSE(h.dir.exists("LOG.T")) << name;
    EXPECT_NE(h.screen.transcript().find("would be overwritten by one of its own reports"),
              std::string::npos)
        << name;
  }
}

// A whole run whose history write is refused at every byte: the reports are written, the
// run stops with the error number naming the temporary file, and the old history stays.
TEST(RunHistory, AWriteFailingAtAnyByteOfTheHistoryLeavesTheOldOne) {
  StatisticsHarness h;
  h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  h.dir.write("VOKLOG.03", week_log(3, 0));
  h.dir.write("VOKLOG.05", week_log(5, 1));
  ASSERT_EQ(h.run_program({"VOKLOG.03", "--history"}), 0);
  const std::string old_history = *h.dir.read("TRAFHIST.CSV");
  h.directory.written = 0;
  ASSERT_EQ(h.run_program({"VOKLOG.05", "--history"}), 0);
  const std::size_t new_size = h.dir.read("TRAFHIST.CSV")->size();
  const std::size_t reports = h.directory.written - new_size;  // the bytes before the history
  for (std::size_t at = 0; at < new_size; ++at) {
    h.dir.write("TRAFHIST.CSV", old_history);
    h.directory.written = 0;
    h.directory.fail_after_bytes = reports + at;
    ASSERT_EQ(h.run_program({"VOKLOG.05", "--history"}), ENOSPC) << "at byte " << at;
    ASSERT_EQ(*h.dir.read("TRAFHIST.CSV"), old_history) << "at byte " << at;
    ASSERT_FALSE(h.dir.exists("TRAFHIST.$$$")) << "at byte " << at;
    ASSERT_TRUE(h.dir.exists("LOG.T")) << "at byte " << at;
  }
  EXPECT_NE(h.screen.transcript().find(
                " Input/output failure: cannot write TRAFHIST.$$$: No space left on device "
                "(error 28).\n"),
            std::string::npos);
}

TEST(RunHistory, TheHistoryHasItsScreenLineBeforeTheLastOne) {
  for (const StatisticsTexts* texts : {&ENGLISH_STATISTICS_TEXTS, &FRENCH_STATISTICS_TEXTS}) {
    const bool english = texts == &ENGLISH_STATISTICS_TEXTS;
    StatisticsHarness h(*texts);
    h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
    h.dir.write("VOKLOG.03", week_log(3, 0));
    ASSERT_EQ(h.run_program({"VOKLOG.03", "--history", "--json"}), 0);
    // Ports @, A and B: the total on row 9, then the data, the history and the last line.
    EXPECT_EQ(h.screen.row(10), english ? "Data recorded (LOG.JSON)."
                                        : "Donn\x82"
                                          "es enregistr\x82"
                                          "es (LOG.JSON).");
    EXPECT_EQ(h.screen.row(11), english ? "History recorded (TRAFHIST.CSV)."
                                        : "Historique enregistr\x82 (TRAFHIST.CSV).");
    EXPECT_EQ(h.screen.row(12),
              english ? " Process successfull. Program terminated." : "Termin\x82.");
    EXPECT_EQ(h.screen.bell_count(), 1);
  }
}

// The BBS appends to its log all week: a run in mid-week and one at its end are one week,
// its rows those of the last run, in the file and in the trend.
TEST(RunHistory, AGrowingLogIsOneWeekWhateverItsLastDay) {
  StatisticsHarness h;
  h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  h.dir.write("VOKLOG.03", week_log(3, 0));  // up to the 18th
  ASSERT_EQ(h.run_program({"VOKLOG.03", "--history"}), 0) << h.screen.transcript();
  h.dir.write("VOKLOG.03", week_log(3, 2));  // two more connections on the 20th
  ASSERT_EQ(h.run_program({"VOKLOG.03", "--history", "--json"}), 0) << h.screen.transcript();
  std::vector<std::string> rows;
  const History history = history_of(h.dir);
  for (std::size_t i = 0; i < history.size(); ++i) {
    const CsvRecord row = history.row(i);
    rows.push_back(row[FROM_COLUMN] + " " + row[TO_COLUMN] + " " + row[PORT_COLUMN] + " " +
                   row[CONNECTIONS_COLUMN]);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"1991-03-14 1991-03-20 @ 3", "1991-03-14 1991-03-20 A 2",
                                            "1991-03-14 1991-03-20 B 2",
                                            "1991-03-14 1991-03-20 T 7"}));
  const std::string json = *h.dir.read("LOG.JSON");
  const std::string total_row = "\"port\":\"T\"";
  const std::size_t first = json.find(total_row, json.find("\"history\":["));
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(json.find(total_row, first + 1), std::string::npos) << json;
}

// Names from the configuration and the command line that a spreadsheet would run as a
// formula go into the file behind a quote; on reading, only that quote goes.
TEST(RunHistory, NamesThatASpreadsheetWouldRunAreWrittenBehindAQuote) {
  StatisticsHarness h;
  h.dir.write("LOGVOK.CNF",
              "N0CALL BBS\r\n=1+1,console\r\n+VHF,1200 bds\r\n-UHF,9600 bds\r\n***\r\nYES\r\n"
              "F\r\nFrance\r\n");
  h.dir.write("@VOKLOG.03", week_log(3, 0));
  h.dir.write("TRAFHIST.CSV",
              "from,to,log,port,name,connections,minutes,users,messages_read,messages_killed,"
              "forwarded,received,note\r\n"
              "1991-02-14,1991-02-20,VOKLOG.02,@,'@home,1,2,1,0,0,0,0,=SUM(A1)\r\n"
              "1991-02-14,1991-02-20,VOKLOG.02,A,'quoted,1,2,1,0,0,0,0,'=kept\r\n"
              "1991-02-14,1991-02-20,VOKLOG.02,B,=typed,1,2,1,0,0,0,0,-1\r\n"
              "1991-02-14,1991-02-20,VOKLOG.02,T,,3,6,1,0,0,0,0,\r\n");
  ASSERT_EQ(h.run_program({"@VOKLOG.03", "--history", "--json"}), 0) << h.screen.transcript();
  const std::string written = *h.dir.read("TRAFHIST.CSV");
  for (const char* row : {
           "1991-02-14,1991-02-20,VOKLOG.02,@,'@home,1,2,1,0,0,0,0,=SUM(A1)\r\n",
           "1991-02-14,1991-02-20,VOKLOG.02,A,'quoted,1,2,1,0,0,0,0,'=kept\r\n",
           "1991-02-14,1991-02-20,VOKLOG.02,B,'=typed,1,2,1,0,0,0,0,-1\r\n",
           "1991-03-14,1991-03-18,'@VOKLOG.03,@,'=1+1,",
           "1991-03-14,1991-03-18,'@VOKLOG.03,A,'+VHF,",
           "1991-03-14,1991-03-18,'@VOKLOG.03,B,'-UHF,",
           "1991-03-14,1991-03-18,'@VOKLOG.03,T,,",
       })
    EXPECT_NE(written.find(row), std::string::npos) << row << "\n" << written;
  // The data gives the names as they are, the user's own column as it was.
  const std::string json = *h.dir.read("LOG.JSON");
  for (const char* field :
       {"\"log\":\"VOKLOG.02\",\"port\":\"@\",\"name\":\"@home\"", "\"note\":\"=SUM(A1)\"",
        "\"name\":\"'quoted\"", "\"note\":\"'=kept\"", "\"name\":\"=typed\"",
        "\"log\":\"@VOKLOG.03\",\"port\":\"@\",\"name\":\"=1+1\""})
    EXPECT_NE(json.find(field), std::string::npos) << field << "\n" << json;
}

// A log's name in UTF-8 is the history's as it is, never read as code page 437 again.
TEST(RunHistory, ALogNamedInUtf8KeepsItsName) {
  StatisticsHarness h;
  h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  h.dir.write("s\xC3\xA9maine.03", week_log(3, 0));
  ASSERT_EQ(h.run_program({"s\xC3\xA9maine.03", "--history"}), 0) << h.screen.transcript();
  const History history = history_of(h.dir);
  ASSERT_EQ(history.size(), 4u);
  EXPECT_EQ(history.row(3)[LOG_COLUMN], "S\xC3\xA9MAINE.03");
}

TEST(RunHistory, AHistoryLargerThan64MiBIsKeptUnread) {
  for (const StatisticsTexts* texts : {&ENGLISH_STATISTICS_TEXTS, &FRENCH_STATISTICS_TEXTS}) {
    const bool english = texts == &ENGLISH_STATISTICS_TEXTS;
    StatisticsHarness h(*texts);
    h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
    h.dir.write("VOKLOG.03", week_log(3, 0));
    const std::string start =
        "from,to,log,port,name,connections,minutes,users,messages_read,messages_killed,"
        "forwarded,received\r\n";
    h.dir.write("TRAFHIST.CSV", start);
    const std::uintmax_t size = 64u * 1024 * 1024 + 1;
    std::filesystem::resize_file(h.dir.path() / "TRAFHIST.CSV", size);  // sparse: quick
    EXPECT_EQ(h.run_program({"VOKLOG.03", "--history", "--json"}), 1);
    EXPECT_EQ(std::filesystem::file_size(h.dir.path() / "TRAFHIST.CSV"), size);
    EXPECT_EQ(h.dir.read("TRAFHIST.CSV")->substr(0, start.size()), start);
    EXPECT_TRUE(h.dir.exists("LOG.T"));
    EXPECT_FALSE(h.dir.exists("TRAFHIST.$$$"));
    const std::string message =
        english ? " The history TRAFHIST.CSV cannot be read: it is kept, without this week.\n"
                  " It is larger than 64 MiB.\n"
                : " L'historique TRAFHIST.CSV est illisible : il est conserv\x82, sans cette "
                  "semaine.\n"
                  " Il d\x82passe 64 Mio.\n";
    EXPECT_NE(h.screen.transcript().find(message), std::string::npos) << h.screen.transcript();
  }
}
