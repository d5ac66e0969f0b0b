// The page as an operator reads it, from whole runs in both languages.
#include "statistics/page/report_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/statistics_harness.h"

namespace {

// Connections on 14 and 16 December (the 15th quiet), on ports @ and A, and a line of a reset
// clock on 1 January.
const std::string WEEK_WITH_GAPS =
    "121408000001CA F6ABC-1\r\n121408100001XB\r\n"
    "121408200001CA F1XYZ-2\r\n121408300001XB\r\n"
    "121409000002C@ \r\n121409100002XB\r\n"
    "010109000001CA F6ABC-1\r\n010109050001XB\r\n"
    "121620000001CA F6ABC-1\r\n121620400001XB\r\n";

// The log lines carry a month and a day but no year, so the clock, fixed at 21 December 2026, goes
// with the 2026 dates the tests look for. EXPECT is used because ASSERT cannot stand in a function
// that returns a value. Without a LOG.HTML the result is an empty string, and the searches for
// expected text then fail in the calling test.
std::string page_of(const StatisticsTexts& texts, const std::string& log = WEEK_WITH_GAPS) {
  StatisticsHarness h(texts);
  h.clock.set_local_time({2026, 12, 21, 7, 5, 0});
  h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  h.dir.write("VOKLOG.51", log);
  EXPECT_EQ(h.run_program({"voklog.51", "--html"}), 0) << h.screen.transcript();
  return h.dir.read("LOG.HTML").value_or("");
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // Moving on by one character, not by the length of `part`, counts overlapping matches too and
  // still ends when `part` is empty.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

TEST(ReportPage, EveryDayOfThePeriodWithItsWeekdayQuietDaysEmptyOutliersAfter) {
  const std::string page = page_of(ENGLISH_STATISTICS_TEXTS);
  const std::vector<std::string> rows = {
      "<i class=\"d b\" data-day=\"2026-12-14\">Mon 14</i>",
      "<i class=\"d q\" data-day=\"2026-12-15\" title=\"no line in the log\">Tue 15</i>"
      "<i></i><i></i>",
      "<i class=\"d\" data-day=\"2026-12-16\">Wed 16</i>",
      "<i class=\"d o\" data-day=\"2026-01-01\" title=\"outside the period\">01/01</i>",
      "<i class=\"d\" data-day=\"total\">Total</i>",
  };
  // If the table is missing, `at` is npos, the first search from there finds nothing and the
  // ASSERT below stops the test.
  std::size_t at = page.find("data-table=\"connections\"");
  for (const std::string& row : rows) {
    // Each search starts at the previous hit, so the rows must stand in this order: the period
    // from 14 to 16 December, then the outlier of 1 January, then the total.
    const std::size_t found = page.find(row, at);
    ASSERT_NE(found, std::string::npos) << row;
    at = found;
  }
  const std::string french = page_of(FRENCH_STATISTICS_TEXTS);
  EXPECT_NE(french.find(">lun. 14</i>"), std::string::npos);
  EXPECT_NE(french.find(">mar. 15</i>"), std::string::npos);
}

TEST(ReportPage, LegendOnceALinkBackAfterEachSectionAndTheTimeItWasMade) {
  const std::string page = page_of(ENGLISH_STATISTICS_TEXTS);
  EXPECT_EQ(count_of(page, "<dl class=\"legend\">"), 1u);
  // Ports @ and A and the total, then the legend.
  EXPECT_EQ(count_of(page, "<section"), 4u);
  EXPECT_EQ(count_of(page, "<p class=\"top\"><a href=\"#contents\">Back to the contents</a></p>"),
            4u);
  EXPECT_NE(page.find("<nav id=\"contents\">"), std::string::npos);
  EXPECT_NE(page.find("<a href=\"#legend\">Legend</a>"), std::string::npos);
  EXPECT_NE(page.find("Page made 2026-12-21 07:05"), std::string::npos);
  // The legend names the time column as the tables head it, and both meanings of the shared
  // column.
  EXPECT_NE(page.find("<dt>Minutes</dt><dd>Total connection time by user.</dd>"),
            std::string::npos);
  EXPECT_NE(page.find("<dt>X.F</dt>"), std::string::npos);
  EXPECT_NE(page.find("<dt>M.K</dt>"), std::string::npos);
  // Port @ has one user and port A has two, F6ABC and F1XYZ, so a single page shows both the
  // singular and the plural.
  EXPECT_NE(page.find(">1 user listed.<"), std::string::npos);
  EXPECT_NE(page.find(">2 users listed.<"), std::string::npos);
  EXPECT_EQ(page.find("1 users"), std::string::npos);
  EXPECT_NE(page_of(FRENCH_STATISTICS_TEXTS).find(">1 utilisateur list\xC3\xA9.<"),
            std::string::npos);
}

TEST(ReportPage, TheBusiestStandAtTheTopOfEachReport) {
  const std::string page = page_of(ENGLISH_STATISTICS_TEXTS);
  const std::size_t total = page.find("<section class=\"report\" id=\"total\">");
  ASSERT_NE(total, std::string::npos);
  const std::size_t box = page.find("<div class=\"busiest\">", total);
  EXPECT_LT(box, page.find("class=\"heat\"", total));
  // Cut at the first closing div, so that names and counts in the tables further down cannot
  // satisfy the checks.
  const std::string text = page.substr(box, page.find("</div>", box) - box);
  EXPECT_NE(text.find("Busiest hour</strong> 8&#8211;9 h, 2 connections"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Busiest day</strong> Mon 14/12, 3 connections"), std::string::npos) << text;
  // Equal counts keep the table's order.
  EXPECT_NE(text.find("Most connections</strong> F6ABC (3), F1XYZ (1), SYSOP (1)<"),
            std::string::npos)
      << text;
  // F6ABC has 10 minutes on 14 December, 5 on 1 January and 40 on 16 December, 55 in all: the day
  // outside the period counts here too.
  EXPECT_NE(text.find("Most minutes</strong> F6ABC (55), F1XYZ (10), SYSOP (10)<"),
            std::string::npos)
      << text;
  EXPECT_NE(page.find("<g class=\"bar b\" data-hour=\"8\""), std::string::npos);
}

TEST(ReportPage, TheSamplePageStaysSmall) {
  StatisticsHarness h;
  h.clock.set_local_time({1991, 12, 21, 8, 0, 0});
  for (const char* name : {"LOGVOK.CNF", "VOKLOG.51"})
    h.dir.write(name, read_file_bytes(VOK_SOURCE_DIR "/samples/statistics/" + std::string(name)));
  // With "$NAME$" among the arguments the page is read from VOKLOG.HTML, not LOG.HTML. A failed
  // run ends the test here, before the optional is dereferenced.
  ASSERT_EQ(h.run_program({"voklog.51", "$NAME$", "--html"}), 0);
  EXPECT_LE(h.dir.read("VOKLOG.HTML")->size(), 172u * 1024);
}

}  // namespace

namespace {

// The page's tables keep every digit, where the text report's fields cut them.
TEST(ReportPage, CountsAreWholeInTheUsersTables) {
  std::string log;
  // Each pass adds one connection from 08:00 to 08:01, so connections and minutes both come to
  // 1234.
  for (int i = 0; i < 1234; ++i) log += "121408000001CA F6ABC-1\r\n121408000101XB\r\n";
  const std::string page = page_of(ENGLISH_STATISTICS_TEXTS, log);
  EXPECT_NE(page.find("<tr><td>F6ABC</td><td>20</td><td>1234</td><td>1234</td>"),
            std::string::npos);
  EXPECT_EQ(page.find("<tr><td>F6ABC</td><td>20</td><td>1</td>"), std::string::npos);
}

}  // namespace
