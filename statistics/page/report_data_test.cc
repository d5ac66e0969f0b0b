// The data file against the text reports of the same run: every day-and-hour cell, the
// summary figures, the partners and the users, read from the reports' fixed columns. A
// number wider than its text field must be whole in the data and cut in the report.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "statistics/reports/report_fields.h"
#include "statistics/reports/report_figures.h"
#include "tests/support/numbered.h"
#include "tests/support/statistics_harness.h"
#include "texts/report_texts.h"

namespace {

using nlohmann::json;

// A line ends at CR LF, so text after the last CR LF is dropped, and two line ends in a row give
// an empty line. Empty lines have to stay, since the checks below reach their rows by the distance
// from a heading.
std::vector<std::string> lines_of(const std::string& report) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = report.find("\r\n"); end != std::string::npos;
       start = end + 2, end = report.find("\r\n", start))
    lines.push_back(report.substr(start, end - start));
  return lines;
}

// A report line may stop before the column asked for. That gives an empty string, where substr
// alone would throw for a start past the end. A line that ends inside the field gives the shorter
// piece.
std::string field(const std::string& line, std::size_t first, std::size_t width) {
  return first >= line.size() ? std::string() : line.substr(first, width);
}

// Text that is not found gives lines.size(), which the callers compare with to tell that a line or
// a table is absent. A `from` past the end gives the same answer.
std::size_t line_starting(const std::vector<std::string>& lines, std::string_view start,
                          std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].starts_with(start)) return i;
  return lines.size();
}

// One day-and-hour table of the report, from its header line on.
void expect_table(const std::vector<std::string>& lines, std::size_t header, const json& table) {
  // A missing header ends this function but not its caller, which goes on with the other checks.
  ASSERT_LT(header, lines.size());
  const json& days = table["days"];
  // Day d of the data must be the report's row d + 1 lines below the header, so both have to list
  // the days in the same order. With too few lines, at() throws instead of reading past the end.
  for (std::size_t d = 0; d < days.size(); ++d) {
    const std::string& row = lines.at(header + 1 + d);
    SCOPED_TRACE(row);
    const int day = days[d]["day"];
    // The day takes columns 0 and 1, then each hour takes three: hour 0 starts at 2 and hour 23
    // fills 71 to 73, which is why the row's total starts at 74.
    EXPECT_EQ(field(row, 0, 2), numbered("", day, 2));
    for (int h = 0; h < HOURS_PER_DAY; ++h)
      EXPECT_EQ(field(row, 2 + 3 * h, 3), count_cell(days[d]["hours"][h], 3)) << "hour " << h;
    EXPECT_EQ(field(row, 74, 5), number_field(days[d]["total"], 5));
    // Summed from the data alone, because the comparison with the text cannot see digits that the
    // field has cut off.
    std::int64_t sum = 0;
    for (const json& count : days[d]["hours"]) sum += count.get<std::int64_t>();
    EXPECT_EQ(days[d]["total"], sum);
  }
  // The hours' totals are six columns wide while an hour has only three, so odd and even hours
  // stand on two lines. One line lies between the last day and these: with 7 days they are at
  // header + 9 and header + 10.
  const std::string& odd = lines.at(header + 2 + days.size());
  const std::string& even = lines.at(header + 3 + days.size());
  EXPECT_EQ(field(odd, 0, 2), "Tt");
  std::int64_t grand = 0;
  for (int h = 0; h < HOURS_PER_DAY; ++h) {
    const std::int64_t total = table["hour_totals"][h];
    grand += total;
    const std::string& line = h % 2 == 1 ? odd : even;
    // A total ends under the last column of its hour: hour 1 fills 2 to 7, and its cells in the
    // day rows end at 7 too. Hour 0 would have to start at -1, so it starts at 0 and is five wide.
    const std::size_t first = h == 0 ? 0 : 3 * h - 1;
    EXPECT_EQ(field(line, first, h == 0 ? 5 : 6), number_field(total, h == 0 ? 5 : 6))
        << "hour " << h;
    std::int64_t column = 0;
    for (const json& day : days) column += day["hours"][h].get<std::int64_t>();
    EXPECT_EQ(column, total) << "hour " << h;
  }
  // On the even line hour 22 ends at column 70, and the grand total fills 71 to 78, ending where
  // the days' totals end.
  EXPECT_EQ(field(even, 71, 8), number_field(table["total"], 8));
  EXPECT_EQ(table["total"], grand);
}

// A line that is not there gives "(none)", which is no number, so the failure message tells a
// missing line from a wrong value.
std::string value_after(const std::vector<std::string>& lines, std::string_view start, int width) {
  const std::size_t at = line_starting(lines, start);
  return at < lines.size() ? field(lines[at], start.size(), static_cast<std::size_t>(width))
                           : "(none)";
}

// A value is read right behind its line's starting text, so the texts of the run's language fix
// the column. The widths are the report's: six for times and counts, eight for the forwarding
// figures.
void expect_summary(const std::vector<std::string>& lines, const ReportTexts& texts,
                    const json& report) {
  const json& s = report["summary"];
  EXPECT_EQ(value_after(lines, texts.total_time_start, 6),
            number_field(s["connection_minutes"], 6));
  EXPECT_EQ(value_after(lines, texts.mean_time_start, 6),
            number_field(s["mean_minutes_per_connection"], 6));
  EXPECT_EQ(value_after(lines, texts.user_time_start, 6),
            number_field(s["mean_minutes_per_user"], 6));
  EXPECT_EQ(value_after(lines, texts.messages_killed_start, 6),
            number_field(s["messages_killed"], 6));
  EXPECT_EQ(value_after(lines, texts.messages_read_start, 6), number_field(s["messages_read"], 6));
  // The data keeps the count and the "users_more" mark apart, where the report has one field: 300
  // with the mark becomes ">300", set to the right in six columns. The key's presence counts here,
  // not its value.
  const std::string users = numbered(s.contains("users_more") ? ">" : "", s["users"].get<int>());
  EXPECT_EQ(value_after(lines, texts.users_start, 6), right_field(users, 6));
  EXPECT_EQ(value_after(lines, texts.forwarded_start, 8), number_field(s["messages_forwarded"], 8));
  EXPECT_EQ(value_after(lines, texts.received_forward_start, 8),
            number_field(s["messages_received_forward"], 8));
  EXPECT_EQ(value_after(lines, texts.received_reverse_start, 8),
            number_field(s["messages_received_reverse"], 8));
  EXPECT_EQ(value_after(lines, texts.refused_start, 8), number_field(s["messages_refused"], 8));
  if (report["scope"] == "total") {
    EXPECT_EQ(value_after(lines, texts.log_lines_start, 6), number_field(s["log_lines"], 6));
    // The ports' lines follow one another in the order of "port_minutes", so finding the first is
    // enough and `at` then steps through them.
    std::size_t at = line_starting(lines, texts.port_time_start);
    for (const json& port : s["port_minutes"]) {
      ASSERT_LT(at, lines.size());
      const std::size_t value = texts.port_time_start.size() + 22 + texts.port_time_colon.size();
      EXPECT_EQ(field(lines[at], value, 6), padded_number(port["minutes"], 6));
      EXPECT_TRUE(lines[at].ends_with(padded_number(port["percent"], 3) +
                                      std::string(texts.port_time_end)));
      ++at;
    }
    // The line after the last port compared must not be a port's line, or the report would list a
    // port that the data lacks.
    EXPECT_FALSE(lines.at(at).starts_with(texts.port_time_start));
  } else {
    EXPECT_FALSE(s.contains("log_lines"));
  }
}

void expect_partners(const std::vector<std::string>& lines, const ReportTexts& texts,
                     const json& partners) {
  // Without partners the report leaves out the whole table, so its heading must not be found.
  // Otherwise the rows start two lines below it.
  const std::size_t heading = line_starting(lines, texts.partner_heading_2);
  if (partners.empty()) {
    EXPECT_EQ(heading, lines.size());
    return;
  }
  for (std::size_t b = 0; b < partners.size(); ++b) {
    const std::string& row = lines.at(heading + 2 + b);
    const json& p = partners[b];
    SCOPED_TRACE(row);
    EXPECT_EQ(field(row, 2, 8), text_field(p["call"].get<std::string>(), 8));
    EXPECT_EQ(field(row, 11, 9), number_field(p["messages_received"], 9));
    EXPECT_EQ(field(row, 23, 9), number_field(p["bytes_received"], 9));
    EXPECT_EQ(field(row, 35, 9), number_field(p["messages_sent"], 9));
    EXPECT_EQ(field(row, 47, 9), number_field(p["bytes_sent"], 9));
    // A null rate is "nc" in the report and ends its row: eight columns are asked for, and only
    // these four characters may come back.
    EXPECT_EQ(field(row, 59, 8), p["bits_per_second"].is_null()
                                     ? std::string("  nc")
                                     : number_field(p["bits_per_second"], 8));
  }
  // A line of a single space closes the table, so this also shows that the report has no more
  // partners than the data.
  EXPECT_EQ(lines.at(heading + 2 + partners.size()), " ");
}

void expect_users(const std::vector<std::string>& lines, const ReportTexts& texts,
                  const json& report) {
  const std::size_t heading = line_starting(lines, texts.functions_columns_first);
  ASSERT_LT(heading, lines.size());
  const json& users = report["users"];
  // The data's key for a function is its column heading, which can differ between a port's report
  // and the total, so the scope has to be known before a key is looked up.
  const bool per_port = report["scope"] == "port";
  for (std::size_t u = 0; u < users.size(); ++u) {
    const std::string& row = lines.at(heading + 2 + u);
    const json& user = users[u];
    SCOPED_TRACE(row);
    EXPECT_EQ(field(row, 0, 6), text_field(user["call"].get<std::string>(), 6));
    EXPECT_EQ(field(row, 6, 7), user_time_cell(user["minutes"]));
    EXPECT_EQ(field(row, 13, 4), count_cell(user["connections"], 4));
    // Function 0 is the connections, compared above under their own key, so the loop starts at 1.
    // Function f has the four columns from 13 + 4 * f.
    for (int f = 1; f < USER_FUNCTION_COUNT; ++f)
      EXPECT_EQ(field(row, 13 + 4 * f, 4),
                count_cell(user[std::string(function_heading(f, per_port))], 4));
  }
  // The totals are eight wide over columns of four, so they too alternate between two lines.
  // Function 1 fills 13 to 20 on the odd line, and its cells in the rows above fill 17 to 20: both
  // end at the same column.
  const std::string& odd = lines.at(heading + 3 + users.size());
  const std::string& even = lines.at(heading + 4 + users.size());
  const json& totals = report["user_totals"];
  EXPECT_EQ(field(odd, 6, 7), number_field(totals["minutes"], 7));
  EXPECT_EQ(field(even, 0, 6), number_field(totals["users_listed"], 6));
  for (int f = 0; f < USER_FUNCTION_COUNT; ++f) {
    const json& total =
        f == 0 ? totals["connections"] : totals[std::string(function_heading(f, per_port))];
    EXPECT_EQ(field(f % 2 ? odd : even, static_cast<std::size_t>(9 + 4 * f), 8),
              number_field(total, 8));
  }
}

// Runs trafsum with --json on a case's LOGVOK.CNF and log and checks the data against every
// report the run wrote.
json expect_data_matches_reports(const std::string& case_input, const std::string& log,
                                 const StatisticsTexts& texts, std::vector<std::string> args) {
  StatisticsHarness h(texts);
  h.clock.set_local_time({1991, 12, 21, 8, 0, 0});  // the day after the sample's week
  h.dir.write("LOGVOK.CNF", read_file_bytes(case_input + "/LOGVOK.CNF"));
  h.dir.write(log, read_file_bytes(case_input + "/" + log));
  // Added before the stem is worked out, whose size test counts it: a log and "$NAME$" then make
  // three arguments.
  args.push_back("--json");
  EXPECT_EQ(h.run_program(args), 0) << h.screen.dump();
  // With "$NAME$" the files are named after the log up to its first dot, so VOKLOG.51 gives
  // VOKLOG.JSON. The written file's upper-case name is used, not the argument as typed.
  const std::string stem =
      args.size() > 2 && args[1] == "$NAME$" ? log.substr(0, log.find('.')) : "LOG";
  const std::optional<std::string> data = h.dir.read(stem + ".JSON");
  // The ASSERT macros need a function that returns void, so the failure is added by hand.
  if (!data) {
    ADD_FAILURE() << "no " << stem << ".JSON";
    return {};
  }
  const json parsed = json::parse(*data);
  const ReportTexts& rt = *texts.report;
  for (const json& report : parsed["reports"]) {
    const std::string letter =
        report["scope"] == "total" ? "T" : report["letter"].get<std::string>();
    SCOPED_TRACE("report " + letter);
    const std::optional<std::string> text = h.dir.read(stem + "." + letter);
    if (!text) {
      ADD_FAILURE() << "no report " << letter;
      continue;
    }
    const std::vector<std::string> lines = lines_of(*text);
    const std::size_t connections = line_starting(lines, rt.day_hour_header);
    expect_table(lines, connections, report["connections"]);
    // Both tables begin with the same header line, so the second search starts past the first
    // find. With no forwards at all the report has no second table.
    const std::size_t forwards = line_starting(lines, rt.day_hour_header, connections + 1);
    if (report["forwards"]["total"] == 0)
      EXPECT_EQ(forwards, lines.size());
    else
      expect_table(lines, forwards, report["forwards"]);
    expect_summary(lines, rt, report);
    expect_partners(lines, rt, report["partners"]);
    expect_users(lines, rt, report);
  }
  return parsed;
}

const std::string CASES = VOK_SOURCE_DIR "/tests/e2e/cases/";

}  // namespace

TEST(ReportData, SampleRunMatchesItsReports) {
  const json data = expect_data_matches_reports(VOK_SOURCE_DIR "/samples/statistics", "VOKLOG.51",
                                                ENGLISH_STATISTICS_TEXTS, {"voklog.51", "$NAME$"});
  EXPECT_EQ(data["bbs"], "N0CALL");
  EXPECT_EQ(data["log"], "voklog.51");  // as typed
  EXPECT_EQ(data["lines"], 38);
  EXPECT_EQ(data["period"], (json{{"from", "1991-12-14"}, {"to", "1991-12-20"}}));
  ASSERT_EQ(data["reports"].size(), 4u);
  EXPECT_EQ(data["reports"][1]["name"], "VHF");
  EXPECT_TRUE(data["reports"][3].contains("origins"));
  EXPECT_FALSE(data["reports"][0].contains("origins"));
  // 14 December 1991 was a Saturday, so a weekday of 5 means that the days count from Monday as 0.
  EXPECT_EQ(data["days"][0],
            (json{{"key", "1214"}, {"date", "1991-12-14"}, {"weekday", 5}, {"outlier", false}}));
  EXPECT_EQ(data["made"], "1991-12-21 08:00");
  const json& busiest = data["reports"][3]["busiest"];
  EXPECT_EQ(busiest["hour"], 10);
  EXPECT_EQ(busiest["hour_connections"], 3);
  EXPECT_EQ(busiest["day"], "1991-12-14");
  EXPECT_EQ(busiest["users_by_connections"][0], (json{{"call", "F6ABC"}, {"connections", 3}}));
  EXPECT_EQ(busiest["users_by_minutes"].size(), 5u);
}

TEST(ReportData, SeveralPortsAndFullListsMatchTheirReports) {
  // The same log runs in both languages because the starting texts and the call shown in the
  // overflow row change with the language.
  for (const StatisticsTexts* texts : {&ENGLISH_STATISTICS_TEXTS, &FRENCH_STATISTICS_TEXTS}) {
    const bool french = texts == &FRENCH_STATISTICS_TEXTS;
    const json data = expect_data_matches_reports(CASES + "report-overflow/input", "VOKLOG.12",
                                                  *texts, {"VOKLOG.12"});
    const json& total = data["reports"].back();
    ASSERT_FALSE(total["users"].empty());
    EXPECT_EQ(total["users"].back()["overflow"], true);
    EXPECT_EQ(total["users"].back()["call"], french ? "Autres" : "Others");
    EXPECT_EQ(total["summary"]["users_more"], true);
    EXPECT_EQ(data["reports"][0]["users_overflow"], true);
  }
  expect_data_matches_reports(CASES + "report-ports-fr/input", "VOKLOG.10", FRENCH_STATISTICS_TEXTS,
                              {"voklog.10", "$NAME$"});
  expect_data_matches_reports(CASES + "report-forwarding/input", "VOKLOG.11",
                              ENGLISH_STATISTICS_TEXTS, {"VOKLOG.11"});
}

// 10500 connections in one hour: the report's cells keep their leading digits, the data
// keeps the numbers.
TEST(ReportData, CountsWiderThanTheirFieldsAreWhole) {
  TempDir input;
  input.write("LOGVOK.CNF", SAMPLE_CONFIG);
  std::string log;
  // Each turn adds two log lines and one connection in hour 8, hence 21000 lines for 10500
  // connections. The count is wider than an hour's three columns and a user's four.
  for (int i = 0; i < 10500; ++i) log += "121408000001CA F6ABC-1\r\n121408000101XB\r\n";
  input.write("VOKLOG.12", log);
  const json data = expect_data_matches_reports(input.path().string(), "VOKLOG.12",
                                                ENGLISH_STATISTICS_TEXTS, {"VOKLOG.12"});
  const json& total = data["reports"].back();
  EXPECT_EQ(total["connections"]["days"][0]["hours"][8], 10500);
  EXPECT_EQ(total["users"][0]["connections"], 10500);
  EXPECT_EQ(total["summary"]["log_lines"], 21000);
}

// A user whose call is empty still has every key; the log is named as it was typed, folder
// and UTF-8 included, on the page too.
TEST(ReportData, EveryUserRowHasItsCallAndTheLogIsNamedAsTyped) {
  StatisticsHarness h;
  h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  std::filesystem::create_directory(h.dir.path() / "logs");
  // The two escaped bytes are one UTF-8 letter; the second escape ends at the m, which is no hex
  // digit.
  const std::string typed = "logs/s\xC3\xA9maine.12";
  h.dir.write(typed,
              "120310150001C@ \r\n120310160002CB -1\r\n120310170002XB\r\n120310180001XB\r\n");
  ASSERT_EQ(h.run_program({typed, "--json", "--html"}), 0) << h.screen.transcript();
  const json data = json::parse(*h.dir.read("LOG.JSON"));
  EXPECT_EQ(data["log"], typed);
  // A set, since the same user can stand in a port's report and in the total.
  std::set<std::string> calls;
  for (const json& report : data["reports"]) {
    for (const json& user : report["users"]) {
      ASSERT_TRUE(user.contains("call")) << user;
      calls.insert(user["call"].get<std::string>());
    }
    EXPECT_FALSE(report["user_totals"].contains("call"));
  }
  EXPECT_EQ(calls, (std::set<std::string>{"", "SYSOP"}));
  EXPECT_NE(h.dir.read("LOG.HTML")->find(" " + typed + " "), std::string::npos);
}
