// The history file's format: the header and value checks, the merge of one week and the
// weeks a trend shows.
#include "statistics/history/history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string HEADER =
    "from,to,log,port,name,connections,minutes,users,messages_read,messages_killed,forwarded,"
    "received\r\n";

// One week's reports of ports @ and A and the total, its numbers made from `seed`.
std::vector<HistoryFigures> week(const std::string& from, const std::string& to,
                                 const std::string& log, int seed) {
  std::vector<HistoryFigures> rows;
  for (const char port : {'@', 'A', 'T'}) {
    HistoryFigures f;
    f.from = from;
    f.to = to;
    f.log = log;
    f.port = port;
    f.name = port == 'T' ? "" : std::string("port ") + port;
    f.connections = seed * 10 + (port == 'T' ? 0 : 1);
    f.minutes = seed * 100;
    f.users = seed;
    f.messages_read = 1;
    f.messages_killed = 2;
    f.forwarded = 3;
    f.received = 70000;  // wider than any report field
    rows.push_back(f);
  }
  return rows;
}

std::vector<std::string> column(const History& history, HistoryColumn which) {
  std::vector<std::string> values;
  for (std::size_t i = 0; i < history.size(); ++i) values.push_back(history.row(i)[which]);
  return values;
}

}  // namespace

TEST(HistoryFile, ReadsAHistoryAndKeepsFurtherColumns) {
  const std::string text =
      "\xEF\xBB\xBF"  // as a spreadsheet saves it
      "from,to,log,port,name,connections,minutes,users,messages_read,messages_killed,forwarded,"
      "received,note\r\n"
      "2026-03-05,2026-03-11,VOKLOG.10,T,,5,60,3,1,0,2,4,\"busy, contest\"\r\n";
  auto parsed = parse_history(text);
  ASSERT_TRUE(std::holds_alternative<History>(parsed));
  History history = std::get<History>(parsed);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history.row(0).back(), "busy, contest");
  record_week(history, week("2026-03-12", "2026-03-18", "VOKLOG.11", 1));
  const std::string written = history_bytes(history);
  // A week run again keeps the note of its rows.
  History again = history;
  record_week(again, week("2026-03-05", "2026-03-11", "VOKLOG.10", 2));
  ASSERT_EQ(again.size(), 6u);
  EXPECT_EQ(again.row(2)[PORT_COLUMN], "T");
  EXPECT_EQ(again.row(2)[USERS_COLUMN], "2");
  EXPECT_EQ(again.row(2).back(), "busy, contest");
  EXPECT_EQ(again.row(0).back(), "");  // port @ had no row that week
  EXPECT_EQ(written.substr(0, written.find("2026-03-12")),
            text.substr(3));  // the old row and the header as they were
  EXPECT_NE(written.find("2026-03-12,2026-03-18,VOKLOG.11,T,,10,100,1,1,2,3,70000,\r\n"),
            std::string::npos)
      << written;
}

// A log's time stamps hold any two digits for a month or a day: the week of such a log is
// recorded, and the history that holds it reads back (found by the whole-run fuzzing).
TEST(HistoryFile, AWeekOfAnOddLogReadsBack) {
  History history = empty_history();
  record_week(history, week("1991-00-12", "1991-01-33", "VOKLOG.11", 1));
  auto parsed = parse_history(history_bytes(history));
  ASSERT_TRUE(std::holds_alternative<History>(parsed));
  EXPECT_EQ(history_bytes(std::get<History>(parsed)), history_bytes(history));
}

TEST(HistoryFile, NothingOrOnlyEmptyLinesIsAnEmptyHistory) {
  for (const std::string_view text : {std::string_view(""), std::string_view("\r\n\r\n")}) {
    auto parsed = parse_history(std::string(text));
    ASSERT_TRUE(std::holds_alternative<History>(parsed));
    EXPECT_EQ(history_bytes(std::get<History>(parsed)), HEADER);
  }
}

TEST(HistoryFile, RefusesWhatIsNotAHistory) {
  const std::string row = "2026-03-05,2026-03-11,VOKLOG.10,T,,5,60,3,1,0,2,4\r\n";
  struct Case {
    std::string text;
    HistoryFault fault;
    std::size_t line;
    std::size_t column;
  };
  const Case cases[] = {
      {"date;connections\r\n1;2\r\n", HistoryFault::UNKNOWN_HEADER, 1, 0},
      {"to,from,log,port,name,connections,minutes,users,messages_read,messages_killed,"
       "forwarded,received\r\n",
       HistoryFault::UNKNOWN_HEADER, 1, 0},
      {"from,to,log,port,name,connections,minutes,users\r\n", HistoryFault::UNKNOWN_HEADER, 1, 0},
      {HEADER + row + "2026-03-12,\"x\"y\r\n", HistoryFault::NOT_CSV, 3, 0},
      {HEADER + row + "2026-03-12,caf\xE9\r\n", HistoryFault::NOT_UTF8, 3, 0},
      {HEADER + row + "2026-03-12,2026-03-18\r\n", HistoryFault::FIELD_COUNT, 3, 0},
      {HEADER + "\r\n" + row + row + "x,y\r\n", HistoryFault::FIELD_COUNT, 5, 0},
      {HEADER + "2026-3-05,2026-03-11,VOKLOG.10,T,,5,60,3,1,0,2,4\r\n", HistoryFault::BAD_VALUE, 2,
       FROM_COLUMN},
      {HEADER + "2026-03-05,2026-03-1x,VOKLOG.10,T,,5,60,3,1,0,2,4\r\n", HistoryFault::BAD_VALUE, 2,
       TO_COLUMN},
      {HEADER + "2026-03-05,2026-03-11,,T,,5,60,3,1,0,2,4\r\n", HistoryFault::BAD_VALUE, 2,
       LOG_COLUMN},
      {HEADER + "2026-03-05,2026-03-11,VOKLOG.10,TT,,5,60,3,1,0,2,4\r\n", HistoryFault::BAD_VALUE,
       2, PORT_COLUMN},
      {HEADER + "2026-03-05,2026-03-11,VOKLOG.10,T,,5, 60,3,1,0,2,4\r\n", HistoryFault::BAD_VALUE,
       2, MINUTES_COLUMN},
      {HEADER + "2026-03-05,2026-03-11,VOKLOG.10,T,,5,60,3,1,0,2,\r\n", HistoryFault::BAD_VALUE, 2,
       RECEIVED_COLUMN},
      {HEADER + "2026-03-05,2026-03-11,VOKLOG.10,T,,99999999999999999999,60,3,1,0,2,4\r\n",
       HistoryFault::BAD_VALUE, 2, CONNECTIONS_COLUMN},
      // Own columns past what a page can repeat in each row of its trend.
      {HEADER.substr(0, HEADER.size() - 2) + std::string(4096, ',') + "\r\n",
       HistoryFault::LONG_HEADER, 1, 0},
      {HEADER + row + "2026-03-05,2026-03-11,VOKLOG.10,T,,5,60,3,1,0,2,\"" +
           std::string(65536, '\x01') + "\"\r\n",
       HistoryFault::LONG_ROW, 3, 0},
  };
  for (const Case& c : cases) {
    const auto parsed = parse_history(c.text);
    ASSERT_TRUE(std::holds_alternative<HistoryProblem>(parsed)) << c.text;
    const HistoryProblem& problem = std::get<HistoryProblem>(parsed);
    EXPECT_EQ(problem.fault, c.fault) << c.text;
    EXPECT_EQ(problem.line, c.line) << c.text;
    if (c.fault == HistoryFault::BAD_VALUE) {
      EXPECT_EQ(problem.column, c.column) << c.text;
    }
  }
}

// Names that begin like a formula, with a comma or a quote in them too, read back as they
// were: the guarding quote stands inside the CSV quotes.
TEST(HistoryFile, GuardedNamesReadBackAsTheyWere) {
  History history = empty_history();
  std::vector<HistoryFigures> rows = week("2026-03-05", "2026-03-11", "=VOK,1", 1);
  rows[0].name = "@\"home\", sweet";
  rows[1].name = "'plain";
  record_week(history, rows);
  const std::string bytes = history_bytes(history);
  EXPECT_NE(bytes.find(",\"'=VOK,1\",@,\"'@\"\"home\"\", sweet\","), std::string::npos) << bytes;
  auto parsed = parse_history(bytes);
  ASSERT_TRUE(std::holds_alternative<History>(parsed));
  const History& read = std::get<History>(parsed);
  EXPECT_EQ(read.row(0)[LOG_COLUMN], "=VOK,1");
  EXPECT_EQ(read.row(0)[NAME_COLUMN], "@\"home\", sweet");
  EXPECT_EQ(read.row(1)[NAME_COLUMN], "'plain");
  EXPECT_EQ(history_bytes(read), bytes);
}

TEST(HistoryMerge, EachWeekOnceInOrderOfFromWhateverTheRunOrder) {
  History history = empty_history();
  // Four weeks in turn, the third recorded before the second, then the second again with
  // other figures and its log named in lower case.
  record_week(history, week("2026-03-05", "2026-03-11", "VOKLOG.10", 1));
  record_week(history, week("2026-03-19", "2026-03-25", "VOKLOG.12", 3));
  record_week(history, week("2026-03-12", "2026-03-18", "VOKLOG.11", 2));
  record_week(history, week("2026-03-26", "2026-04-01", "VOKLOG.13", 4));
  const std::string before_rerun = history_bytes(history);
  record_week(history, week("2026-03-12", "2026-03-18", "voklog.11", 7));
  EXPECT_EQ(column(history, FROM_COLUMN),
            (std::vector<std::string>{"2026-03-05", "2026-03-05", "2026-03-05", "2026-03-12",
                                      "2026-03-12", "2026-03-12", "2026-03-19", "2026-03-19",
                                      "2026-03-19", "2026-03-26", "2026-03-26", "2026-03-26"}));
  EXPECT_EQ(column(history, USERS_COLUMN),
            (std::vector<std::string>{"1", "1", "1", "7", "7", "7", "3", "3", "3", "4", "4", "4"}));
  EXPECT_EQ(column(history, PORT_COLUMN),
            (std::vector<std::string>{"@", "A", "T", "@", "A", "T", "@", "A", "T", "@", "A", "T"}));
  // The other weeks' bytes are untouched.
  const std::string after = history_bytes(history);
  const auto cut = [](const std::string& text, std::string_view from) {
    return text.substr(text.find(from));
  };
  EXPECT_EQ(cut(after, "2026-03-19"), cut(before_rerun, "2026-03-19"));
  EXPECT_EQ(after.substr(0, after.find("2026-03-12")),
            before_rerun.substr(0, before_rerun.find("2026-03-12")));

  // The same log name over another period is another week (the next year's week 11).
  record_week(history, week("2027-03-11", "2027-03-17", "VOKLOG.11", 9));
  EXPECT_EQ(history.size(), 15u);
}

TEST(HistoryMerge, TheTrendShowsTwelveWeeksUpToThisRunsWeek) {
  History history = empty_history();
  std::vector<WeekId> ids;
  for (int n = 1; n <= 15; ++n) {
    const std::string day = (n < 10 ? "0" : "") + std::to_string(n);
    const std::string from = "2026-01-" + day;
    const std::string to = "2026-02-" + day;
    const std::string log = "VOKLOG." + std::to_string(n);
    record_week(history, week(from, to, log, n));
    ids.push_back(WeekId{from, log});
  }
  const std::vector<TrendWeek> last = trend_weeks(history, ids[14]);
  ASSERT_EQ(last.size(), 12u);
  EXPECT_EQ(last.front().week, ids[3]);
  EXPECT_EQ(last.back().week, ids[14]);
  ASSERT_EQ(last.back().reports.size(), 3u);
  EXPECT_EQ(last.back().reports[2].port, 'T');
  EXPECT_EQ(last.back().reports[2].connections, 150);
  EXPECT_EQ(last.back().reports[1].minutes, 1500);

  // An old week run again: the weeks after it are not its trend.
  const std::vector<TrendWeek> early =
      trend_weeks(history, WeekId{"2026-01-05", "voklog.5"});
  ASSERT_EQ(early.size(), 5u);
  EXPECT_EQ(early.back().week, ids[4]);
  EXPECT_TRUE(trend_weeks(history, WeekId{"2026-01-06", "VOKLOG.5"}).empty());

  // A history written when a week was also its last day may hold a port twice in a week:
  // the trend counts its later row.
  History twice = empty_history();
  record_week(twice, week("2026-01-05", "2026-01-08", "VOKLOG.5", 1));
  History later = empty_history();
  record_week(later, week("2026-01-05", "2026-01-11", "VOKLOG.5", 2));
  auto parsed = parse_history(history_bytes(twice) + history_bytes(later).substr(HEADER.size()));
  ASSERT_TRUE(std::holds_alternative<History>(parsed));
  const std::vector<TrendWeek> mended =
      trend_weeks(std::get<History>(parsed), WeekId{"2026-01-05", "VOKLOG.5"});
  ASSERT_EQ(mended.size(), 1u);
  EXPECT_EQ(mended[0].to, "2026-01-11");
  ASSERT_EQ(mended[0].rows.size(), 3u);
  EXPECT_EQ(mended[0].reports[2].connections, 20);
}
