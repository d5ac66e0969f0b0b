// The page and the data file in whole runs: the screen, and how the files are written.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "statistics/page/page_markup.h"
#include "statistics/page/report_page.h"
#include "statistics/page/text_sink.h"
#include "tests/support/statistics_harness.h"
#include "texts/page_texts.h"
#include "texts/report_texts.h"

// The options may stand before, between or after the log and "$NAME$". The data file comes before
// the page although --html is given first, because the order is the program's own. With "$NAME$"
// the files take the log's name, VOKLOG; the French run below goes without it and gets LOG.
TEST(PageAndData, FilesAndTheirScreenLinesFollowTheTotal) {
  StatisticsHarness h;
  h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  h.dir.write("voklog.12", TWO_PORT_LOG);
  EXPECT_EQ(h.run_program({"--html", "voklog.12", "$NAME$", "--json"}), 0);
  EXPECT_EQ(h.screen.dump(),
            "01|Logbook of N0CALL VOK type BBS, Version 2.10\n"
            "04|Number of lines read :  4  Number of ports : 3\n"
            "06|Port VHF recorded (VOKLOG.@).\n"
            "07|Port UHF recorded (VOKLOG.A).\n"
            "08|Port 2 recorded (VOKLOG.B).\n"
            "09|Total Log recorded (VOKLOG.T).\n"
            "10|Data recorded (VOKLOG.JSON).\n"
            "11|Page recorded (VOKLOG.HTML).\n"
            "12| Process successfull. Program terminated.\n");
  // The exact set of names also shows that no temporary file stays behind.
  EXPECT_EQ(files_in(h.dir),
            (std::set<std::string>{"LOGVOK.CNF", "voklog.12", "VOKLOG.@", "VOKLOG.A", "VOKLOG.B",
                                   "VOKLOG.T", "VOKLOG.JSON", "VOKLOG.HTML", "TRAFSUM.LCK"}));

  StatisticsHarness french(FRENCH_STATISTICS_TEXTS);
  french.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  french.dir.write("voklog.12", TWO_PORT_LOG);
  EXPECT_EQ(french.run_program({"voklog.12", "--html"}), 0);
  // Byte 82 hex is an e with an acute accent in code page 437. The literal is split after it
  // because the "e" that follows would otherwise be read as a further hex digit.
  EXPECT_EQ(french.screen.row(10),
            "Page enregistr\x82"
            "e (LOG.HTML).");
  EXPECT_EQ(french.screen.row(11), "Termin\x82.");
  // The page takes its language from the same set of texts as the screen.
  EXPECT_NE(french.dir.read("LOG.HTML")->find("<html lang=\"fr\">"), std::string::npos);
}

// A file of the same name in another case is replaced under its spelling on disk, in one
// step: a failed one leaves it whole. A link is replaced; its target is never written.
TEST(PageAndData, ReplaceAnyCaseInOneRenameAndNeverWriteThroughALink) {
  StatisticsHarness h;
  h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  h.dir.write("voklog.12", TWO_PORT_LOG);
  // Differs from LOG.JSON in case alone, so the new data must land under this name and no second
  // file may appear.
  h.dir.write("log.json", "old");
  h.dir.write("target", "keep");
  // The link bears the page's own name. Writing through it would change "target", so the run has
  // to leave a regular file here and "keep" in the target.
  std::filesystem::create_symlink("target", h.dir.path() / "LOG.HTML");
  EXPECT_EQ(h.run_program({"voklog.12", "--json", "--html"}), 0);
  EXPECT_FALSE(h.dir.exists("LOG.JSON"));
  EXPECT_TRUE(h.dir.read("log.json")->starts_with("{"));
  EXPECT_FALSE(std::filesystem::is_symlink(h.dir.path() / "LOG.HTML"));
  EXPECT_TRUE(h.dir.read("LOG.HTML")->starts_with("<!DOCTYPE html>"));
  EXPECT_EQ(h.dir.read("target"), "keep");

  StatisticsHarness stopped;
  stopped.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  stopped.dir.write("voklog.12", TWO_PORT_LOG);
  stopped.dir.write("log.html", "old page");
  // The text reports LOG.@ to LOG.T are still expected below, so the failing rename stops the run
  // at the page. By then the new page's contents have been written, yet the old page must stand
  // and the temporary file be gone.
  stopped.directory.fail_rename = true;
  EXPECT_EQ(stopped.run_program({"voklog.12", "--html"}), ENOSPC);
  EXPECT_EQ(stopped.dir.read("log.html"), "old page");
  EXPECT_EQ(files_in(stopped.dir),
            (std::set<std::string>{"LOGVOK.CNF", "voklog.12", "log.html", "LOG.@", "LOG.A", "LOG.B",
                                   "LOG.T", "TRAFSUM.LCK"}));
}

// A write failing at any byte of either file is the I/O failure stop; the file keeps its
// old contents and no temporary file is left.
TEST(PageAndData, WriteFailureLeavesTheOldFileWhole) {
  // Two runs without failures measure the files, so that the loop below can aim at chosen bytes.
  // This one gives the size of the text reports, which are written first; the next gives the sizes
  // of the data and the page, which follow in that order.
  StatisticsHarness probe;
  probe.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  probe.dir.write("voklog.12", TWO_PORT_LOG);
  ASSERT_EQ(probe.run_program({"voklog.12"}), 0);
  std::size_t reports = 0;
  for (const char* name : {"LOG.@", "LOG.A", "LOG.B", "LOG.T"})
    reports += probe.dir.read(name)->size();

  StatisticsHarness sizes;
  sizes.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  sizes.dir.write("voklog.12", TWO_PORT_LOG);
  ASSERT_EQ(sizes.run_program({"voklog.12", "--json", "--html"}), 0);
  const std::size_t json = sizes.dir.read("LOG.JSON")->size();
  const std::size_t html = sizes.dir.read("LOG.HTML")->size();

  // The limit counts bytes over the whole run. With reports of 1000 bytes, data of 400 and a page
  // of 600, the four limits are 1000, 1200, 1400 and 1999: nothing of the data, half of it, all of
  // it but nothing of the page, and all but the page's last byte.
  for (const std::size_t at :
       {reports, reports + json / 2, reports + json, reports + json + html - 1}) {
    StatisticsHarness h;
    h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
    h.dir.write("voklog.12", TWO_PORT_LOG);
    h.dir.write("LOG.JSON", "old data");
    h.dir.write("LOG.HTML", "old page");
    h.directory.fail_after_bytes = at;
    EXPECT_EQ(h.run_program({"voklog.12", "--json", "--html"}), ENOSPC) << "at byte " << at;
    // From this limit on the data file is complete and already in place when the page fails, so it
    // keeps its new contents: each file is replaced by itself, not the two together.
    const bool json_written = at >= reports + json;
    EXPECT_EQ(*h.dir.read("LOG.JSON") == "old data", !json_written) << "at byte " << at;
    EXPECT_EQ(h.dir.read("LOG.HTML"), "old page");
    EXPECT_FALSE(h.dir.exists("LOG.JSON.$$$"));
    EXPECT_FALSE(h.dir.exists("LOG.HTML.$$$"));
    // The screen must name the file that failed. When the data fails, the run stops before the
    // page is begun.
    EXPECT_NE(h.screen.dump().find(json_written ? "LOG.HTML" : "LOG.JSON"), std::string::npos);
    EXPECT_EQ(h.screen.bell_count(), 0);
  }
  StatisticsHarness renames;
  renames.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  renames.dir.write("voklog.12", TWO_PORT_LOG);
  // Here no old file exists: after the failed rename there must be neither a LOG.JSON nor a
  // temporary file.
  renames.directory.fail_rename = true;
  EXPECT_EQ(renames.run_program({"voklog.12", "--json"}), ENOSPC);
  EXPECT_EQ(files_in(renames.dir),
            (std::set<std::string>{"LOGVOK.CNF", "voklog.12", "LOG.@", "LOG.A", "LOG.B", "LOG.T",
                                   "TRAFSUM.LCK"}));
}

// A page of several parts (250 users on port A) arrives whole, and a write failing in a later
// part keeps the old page.
TEST(PageAndData, APageOfManyPartsArrivesWholeOrNotAtAll) {
  std::string log;
  std::vector<std::string> calls;
  // Each user gets a call and a minute of its own. User 0 is F1AAX at 1000 and user 249 is F7JPX
  // at 1409. The two letters are the quotient and remainder by 26, so no call comes twice, and the
  // lines stay in time order.
  for (int u = 0; u < 250; ++u) {
    const std::string& call =
        calls.emplace_back("F" + std::to_string(1 + u % 9) + static_cast<char>('A' + u / 26) +
                           static_cast<char>('A' + u % 26) + "X");
    const std::string minute =
        std::to_string(10 + u / 60) + (u % 60 < 10 ? "0" : "") + std::to_string(u % 60);
    log += "1214" + minute + "0001CA " + call + "-1\r\n1214" + minute + "3001XB\r\n";
  }
  // Keeps the harness alive after the run, so that its directory and byte count can still be
  // looked at.
  struct Outcome {
    std::unique_ptr<StatisticsHarness> h = std::make_unique<StatisticsHarness>();
    int status = -1;
  };
  const auto run = [&](std::size_t fail_after_bytes) {
    Outcome outcome;
    StatisticsHarness& h = *outcome.h;
    h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
    h.dir.write("voklog.12", log);
    h.dir.write("LOG.HTML", "old page");
    h.directory.fail_after_bytes = fail_after_bytes;
    outcome.status = h.run_program({"voklog.12", "--html"});
    return outcome;
  };
  // The largest size_t as the limit means that no write fails.
  const Outcome whole = run(static_cast<std::size_t>(-1));
  ASSERT_EQ(whole.status, 0);
  const std::string page = *whole.h->dir.read("LOG.HTML");
  ASSERT_GT(page.size(), TEXT_PART * 3 / 2);  // two parts at least
  EXPECT_TRUE(page.ends_with("</html>\n"));
  // Each part once, in order, none left out.
  EXPECT_EQ(page.find("<!DOCTYPE"), 0u);
  EXPECT_EQ(page.find("<!DOCTYPE", 1), std::string::npos);
  // The closing tag and its line feed are 8 bytes. As find() gives the first match, this also
  // proves that the tag comes once.
  EXPECT_EQ(page.find("</html>"), page.size() - 8);
  for (const std::string_view call : calls)
    EXPECT_NE(page.find("<tr><td>" + std::string(call) + "</td>"), std::string::npos) << call;

  // The page is the last file written, so the bytes before it are the run's count less its size.
  // The first limit fails beyond the first TEXT_PART bytes, when a part has already gone out; the
  // second fails on the very last byte.
  const std::size_t reports = whole.h->directory.written - page.size();
  for (const std::size_t at : {reports + TEXT_PART + 10, reports + page.size() - 1}) {
    const Outcome failed = run(at);
    EXPECT_EQ(failed.status, ENOSPC) << "at byte " << at;
    EXPECT_EQ(failed.h->dir.read("LOG.HTML"), "old page");
    EXPECT_FALSE(failed.h->dir.exists("LOG.HTML.$$$"));
  }
}

TEST(PageMarkup, TextFromTheLogIsEscapedAndControlBytesShown) {
  // The length of 20 covers the literal up to its last byte. The escape byte and 7F each become
  // "?", while the harmless "[2J" after the escape stays, and byte 82 becomes the two UTF-8 bytes
  // of an accented e.
  EXPECT_EQ(html_text(std::string("<a href=\"x\">&'\x1b[2J\x7f\x82", 20)),
            "&lt;a href=&quot;x&quot;&gt;&amp;&#39;?[2J?\xC3\xA9");
}

TEST(PageMarkup, ConfigurationAndCallsReachThePageOnlyEscaped) {
  StatisticsHarness h;
  // Markup is planted in each place whose text comes from outside: the header line, two port
  // names, the last line of the configuration and a call in the log.
  h.dir.write("LOGVOK.CNF",
              "<b>\x01\r\n<i>VHF,<script>x</script>\r\nUHF,9600 bds\r\n***\r\nYES\r\nF,TK,FR\r\n"
              "\"France\" & <co>\r\n");
  h.dir.write("voklog.12",
              "120310150001C@ \r\n120310160002CB F<X>&-1\r\n120310170002XB\r\n120310180001XB\r\n");
  ASSERT_EQ(h.run_program({"voklog.12", "--html"}), 0) << h.screen.dump();
  const std::string page = *h.dir.read("LOG.HTML");
  // The page's own cells are <i> elements: the port name's must not be one.
  for (const char* raw : {"<b>", "<i>VHF", "<script", "<X>", "<co>", "\x01"})
    EXPECT_EQ(page.find(raw), std::string::npos) << raw;
  // The "?" is the control byte that follows the tag in the configuration.
  EXPECT_NE(page.find("&lt;b&gt;?"), std::string::npos);
  EXPECT_NE(page.find("F&lt;X&gt;&amp;"), std::string::npos);
  // The page must stand by itself, with nothing in it that would make a browser fetch another
  // file.
  for (const char* external : {"http:", "https:", "src=", "<link", "@import", "url("})
    EXPECT_EQ(page.find(external), std::string::npos) << external;
}
