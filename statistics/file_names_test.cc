/*
 * Checks how the log's name and the report stem come out of the command line, how a report file is
 * named, and when opening the log stops the run. The first two tests only compare strings. The
 * open_log_file tests run it through a StatisticsHarness on files in the harness's directory and
 * read the outcome from the stop status, row 2 of the screen and the state.
 */
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

#include "statistics/file_names.h"
#include "statistics/engine/log_line.h"
#include "tests/support/statistics_harness.h"

TEST(LogNames, CutUpperCaseAndStemAsTheCommandLineSays) {
  struct Case {
    std::vector<std::string> args;
    std::string log_file_name, log_open_name, report_stem;
  };
  // In "voklog.1234" the dot is at 6, so 10 characters stay; in "logs.d/voklog.1234" the own name
  // starts at 7, its dot is at 13 and 17 characters stay. "averylongname" has no dot, so the limit
  // of 10 alone cuts its stem. The option counts only as the second argument, in capitals and with
  // nothing after it. The literal with \xE9 is split because the "b" would otherwise be read as
  // part of the hex escape.
  const Case cases[] = {
      {{"voklog.12"}, "VOKLOG.12", "VOKLOG.12", "LOG"},
      {{"voklog.12", "$NAME$"}, "VOKLOG.12", "VOKLOG.12", "VOKLOG"},
      {{"voklog.12", "$name$"}, "VOKLOG.12", "VOKLOG.12", "LOG"},
      {{"voklog.12", "$NAME$X"}, "VOKLOG.12", "VOKLOG.12", "LOG"},
      {{"voklog.12", "other", "$NAME$"}, "VOKLOG.12", "VOKLOG.12", "LOG"},
      {{"voklog.1234"}, "VOKLOG.123", "VOKLOG.123", "LOG"},
      {{"week12", "$NAME$"}, "WEEK12", "WEEK12", "WEEK12"},
      {{"averylongname", "$NAME$"}, "AVERYLONGNAME", "AVERYLONGNAME", "AVERYLONGN"},
      {{"Log.a.b", "$NAME$"}, "LOG.A.B", "LOG.A.B", "LOG"},
      {{"a\xE9"
        "b.x"},
       "A\xE9"
       "B.X",
       "A\xE9"
       "B.X",
       "LOG"},
      // The dot of a directory part is not the extension's; the directory keeps its case.
      {{"./voklog.12"}, "./VOKLOG.12", "./VOKLOG.12", "LOG"},
      {{"logs.d/voklog.1234", "$NAME$"}, "LOGS.D/VOKLOG.123", "logs.d/VOKLOG.123", "logs.d/VOKLOG"},
      // The 10 characters are the own name's: a long directory part is never cut.
      {{"../other/averylongname.1", "$NAME$"},
       "../OTHER/AVERYLONGNAME.1",
       "../other/AVERYLONGNAME.1",
       "../other/AVERYLONGN"},
      {{std::string(70, 'd') + "/abcdefgh", "$NAME$"},
       std::string(70, 'D') + "/ABCDEFGH",
       std::string(70, 'd') + "/ABCDEFGH",
       std::string(70, 'd') + "/ABCDEFGH"},
      {{"..\\week.12", "$NAME$"}, "..\\WEEK.12", "..\\WEEK.12", "..\\WEEK"},
      // Long names are used whole: a cut one would name another file.
      {{std::string(90, 'a')}, std::string(90, 'A'), std::string(90, 'A'), "LOG"},
      {{std::string(67, 'd') + "/voklog.51", "$NAME$"},
       std::string(67, 'D') + "/VOKLOG.51",
       std::string(67, 'd') + "/VOKLOG.51",
       std::string(67, 'd') + "/VOKLOG"},
      {{std::string(200, 'd') + "/voklog.5123"},
       std::string(200, 'D') + "/VOKLOG.512",
       std::string(200, 'd') + "/VOKLOG.512",
       "LOG"},
  };
  for (const Case& c : cases) {
    const LogNames names = log_names(c.args);
    EXPECT_EQ(names.log_file_name, c.log_file_name) << c.args[0];
    EXPECT_EQ(names.log_open_name, c.log_open_name) << c.args[0];
    EXPECT_EQ(names.report_stem, c.report_stem) << c.args[0];
  }
}

TEST(ReportFileName, StemDotLetterNeverCut) {
  EXPECT_EQ(report_file_name("VOKLOG", '@'), "VOKLOG.@");
  EXPECT_EQ(report_file_name("VOKLOG", 'H'), "VOKLOG.H");
  EXPECT_EQ(report_file_name("VOKLOG", 'T'), "VOKLOG.T");
  const std::string long_stem = std::string(85, 'd') + "/VOKLOG";  // no cut at 80 characters
  EXPECT_EQ(report_file_name(long_stem, 'T'), long_stem + ".T");
}

TEST(OpenLogFile, StopsOnMissingUnreadableOrEmptyLogs) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* file;  // null: no log
    std::string content;
    std::string message;
  };
  // The cut name is the one looked up, so an existing "voklog.1234" does not help when VOKLOG.123
  // is missing. The "is empty" rows also show that the file was found in another letter case,
  // since a failed match would give the other message. Bytes up to 32 are skipped and \x1A ends
  // the text, so the digits after it do not count as content.
  const Case cases[] = {
      {"no argument", {}, nullptr, "", " The LOG filename is missing."},
      {"missing", {"voklog.99"}, nullptr, "", " The file VOKLOG.99 does no exist."},
      {"cut name missing",
       {"voklog.1234"},
       "voklog.1234",
       "x",
       " The file VOKLOG.123 does no exist."},
      {"zero bytes", {"voklog.12"}, "voklog.12", "", " The file VOKLOG.12 is empty."},
      {"Ctrl-Z first",
       {"voklog.12"},
       "VOKLOG.12",
       "\x1A"
       "1203101500",
       " The file VOKLOG.12 is empty."},
      {"only blanks",
       {"voklog.12"},
       "VokLog.12",
       " \r\n\t\r\n\x01\r\n \x1A"
       "12",
       " The file VOKLOG.12 is empty."},
  };
  for (const Case& c : cases) {
    // A new harness for each case, so that a log written for one row cannot be found by the next.
    StatisticsHarness h;
    if (c.file != nullptr) h.dir.write(c.file, c.content);
    EXPECT_EQ(h.stop_status([&] { open_log_file(h.run, c.args); }), 1) << c.what;
    EXPECT_EQ(h.screen.row(2), c.message) << c.what;
  }
  // A directory with the log's name yields no file to read, so it gets the same message as a
  // missing log.
  StatisticsHarness directory_log;
  std::filesystem::create_directory(directory_log.dir.path() / "VOKLOG.12");
  EXPECT_EQ(directory_log.stop_status([&] { open_log_file(directory_log.run, {"voklog.12"}); }), 1);
  EXPECT_EQ(directory_log.screen.row(2), " The file VOKLOG.12 does no exist.");
}

TEST(OpenLogFile, OpensWhateverTheCaseAndLeavesTheFirstCharacterAboveBlank) {
  StatisticsHarness h;
  std::filesystem::create_directory(h.dir.path() / "logs.d");
  h.dir.write("logs.d/voklog.12", "\r\n  \t120310150001CA X-1\r\n");
  // An assertion, not an expectation: a stop can come before state->log is set, and the read below
  // needs it.
  ASSERT_EQ(h.stop_status([&] { open_log_file(h.run, {"logs.d/voklog.12", "$NAME$"}); }), -1);
  EXPECT_EQ(h.state->log_file_name, "LOGS.D/VOKLOG.12");
  EXPECT_EQ(h.state->report_stem, "logs.d/VOKLOG");
  std::string line;
  h.state->log->read_line(line, MAX_LINE_LENGTH);
  EXPECT_EQ(line, "120310150001CA X-1");
}

