// The trend section: one bar per week in each chart with the week's number, this run's week
// marked, ports absent from a week shown empty, and names from the history escaped.
#include "statistics/history/history_trend.h"

#include <gtest/gtest.h>

#include <limits>
#include <regex>
#include <string>

#include "texts/trend_texts.h"

namespace {

HistoryFigures report(const std::string& from, char port, std::string name, int connections) {
  HistoryFigures f;
  f.from = from;
  f.to = from;
  f.log = "VOKLOG." + from.substr(8);
  f.port = port;
  f.name = std::move(name);
  f.connections = connections;
  f.minutes = connections * 7;
  return f;
}

int count_of(const std::string& text, const std::string& pattern) {
  const std::regex re(pattern);
  return static_cast<int>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

}  // namespace

TEST(HistoryTrend, OneBarPerWeekWithItsNumberAndThisWeekMarked) {
  History history = empty_history();
  record_week(history,
              std::vector{report("2026-03-05", '@', "VHF", 3), report("2026-03-05", 'T', "", 3)});
  record_week(history, std::vector{report("2026-03-12", '@', "UHF?", 4),
                                   report("2026-03-12", 'A', "<b>&\x1B", 5),
                                   report("2026-03-12", 'T', "", 9)});
  record_week(history, std::vector{report("2026-03-19", '@', "VHF", 10),
                                   report("2026-03-19", 'T', "", 1000000)});
  const std::vector<TrendWeek> weeks =
      trend_weeks(history, WeekId{"2026-03-19", "VOKLOG.19"});
  ASSERT_EQ(weeks.size(), 3u);
  const PageSection section = trend_page_section(weeks, ENGLISH_TREND_TEXTS);
  EXPECT_EQ(section.heading, "Trend of the last weeks");
  const std::string& html = section.body;

  // Total, @ and A, each with a connections and a minutes chart of three weeks.
  EXPECT_EQ(count_of(html, "<svg class=\"trend\""), 6);
  EXPECT_EQ(count_of(html, "<g class=\"week"), 18);
  EXPECT_EQ(count_of(html, "<g class=\"week now\" data-from=\"2026-03-19\""), 6);
  EXPECT_EQ(count_of(html, "class=\"mark\""), 6);
  EXPECT_LT(html.find("data-port=\"T\""), html.find("data-port=\"@\""));
  EXPECT_LT(html.find("data-port=\"@\""), html.find("data-port=\"A\""));
  EXPECT_NE(
      html.find("data-port=\"T\" data-measure=\"connections\"><title>All ports, Connections</title>"
                "<rect class=\"ground\" width=\"320\" height=\"124\" rx=\"4\"/>"
                "<line class=\"base\" x1=\"6\" y1=\"94\" x2=\"314\" y2=\"94\"/>"
                "<g class=\"week\" data-from=\"2026-03-05\" data-count=\"3\">"),
      std::string::npos);
  EXPECT_NE(html.find("data-from=\"2026-03-19\" data-count=\"7000000\""), std::string::npos);
  // Port A has no report in two of the weeks: no figure there, neither a bar nor a "0",
  // only the week's date.
  EXPECT_EQ(count_of(html, "data-missing=\"1\"><text class=\"date\""), 4);
  EXPECT_EQ(count_of(html, "data-count=\"0\""), 0);
  // Every number and date is centred on its bar.
  EXPECT_EQ(count_of(html, "<text "), count_of(html, "<text [^>]*text-anchor=\"middle\""));
  // The name of @ is the latest the history gives; markup and control bytes never pass.
  EXPECT_NE(html.find("<h3>Port @ VHF</h3>"), std::string::npos);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_NE(html.find("<h3>Port A &lt;b&gt;&amp;?</h3>"), std::string::npos) << html;

  const PageSection french = trend_page_section(weeks, FRENCH_TREND_TEXTS);
  EXPECT_EQ(french.heading, "Tendance des derni\xC3\xA8res semaines");
  EXPECT_NE(french.body.find("cette semaine</title>"), std::string::npos);
}

// Numbers typed into the history may be as large or as negative as 64 bits hold.
TEST(HistoryTrend, BarsOfAnyNumberStayWithinTheChart) {
  const std::int64_t largest = std::numeric_limits<std::int64_t>::max();
  std::vector<TrendWeek> weeks;
  for (const std::int64_t connections : {largest - 1, std::int64_t{-5}, largest}) {
    TrendWeek week;
    week.week = WeekId{"2026-03-0" + std::to_string(weeks.size() + 1), "VOKLOG.10"};
    week.reports.push_back(TrendReport{'T', "", connections, connections});
    weeks.push_back(std::move(week));
  }
  const std::string html = trend_page_section(weeks, ENGLISH_TREND_TEXTS).body;
  EXPECT_EQ(count_of(html, "height=\"78\""), 4) << html;  // the two largest, in both charts
  EXPECT_EQ(count_of(html, "height=\"0\""), 2);           // the negative one
  EXPECT_EQ(html.find("height=\"-"), std::string::npos);
}
