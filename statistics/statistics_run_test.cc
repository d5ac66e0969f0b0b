/*
 * Runs the whole program on small logs in a test folder and judges it from outside: exit status,
 * final screen, everything written on the way, and the files left behind. The screen dump shows
 * what remains after rows are overwritten, while the transcript keeps the steps that were wiped. A
 * recurring subject is whether the log is read once or twice, since both ways must end in the same
 * reports and screen. Some tests make file opens fail from the third on, which tells the two ways
 * apart by exit status.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "statistics/engine/line_accounting.h"
#include "tests/support/statistics_harness.h"

namespace {

// The search resumes one character after the last match, not after its end, so overlapping matches
// count too: "aa" is found twice in "aaa". The part must not be empty.
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// The opening connection line counts as one, so the loop adds lines - 1 more: log_of(3) is one C
// line and two MS lines. Any value below 1 still gives one line.
std::string log_of(int lines) {
  std::string log = "120310150001C@ \r\n";
  for (int i = 1; i < lines; ++i) log += "120310150101MS " + std::to_string(i) + "\r\n";
  return log;
}

}  // namespace

TEST(RunStatistics, OnePortGivesItsReportAndTheTotal) {
  StatisticsHarness h;
  h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  h.dir.write("voklog.12", log_of(3));
  EXPECT_EQ(h.run_program({"voklog.12"}), 0);
  // With one port the last port index is 0, so the port is on row 6, the total on 7 + 0 and the
  // closing line on 8 + 0. That closing line takes the row where the port's progress stood, which
  // was cleared before.
  EXPECT_EQ(h.screen.dump(),
            "01|Logbook of N0CALL VOK type BBS, Version 2.10\n"
            "04|Number of lines read :  3  Number of ports : 1\n"
            "06|Port VHF recorded (LOG.@).\n"
            "07|Total Log recorded (LOG.T).\n"
            "08| Process successfull. Program terminated.\n");
  // Without a second argument the reports take the stem LOG, whatever the log is called.
  // TRAFSUM.LCK stays in the folder after the run.
  EXPECT_EQ(files_in(h.dir),
            (std::set<std::string>{"LOGVOK.CNF", "voklog.12", "LOG.@", "LOG.T", "TRAFSUM.LCK"}));
  // The bell sounds once, last, and the last line has no line end.
  EXPECT_EQ(h.screen.bell_count(), 1);
  // The program still clears the rest of the row after the bell; that leaves nothing in the
  // transcript, so the bell is its last character.
  EXPECT_TRUE(h.screen.transcript().ends_with("Program terminated.\a"));
  EXPECT_EQ(h.screen.cursor_row(), 8);
  EXPECT_EQ(h.screen.finish_count(), 1);
}

TEST(RunStatistics, EveryPortUpToTheHighestGetsAPassAndAReport) {
  for (const StatisticsTexts* texts : {&ENGLISH_STATISTICS_TEXTS, &FRENCH_STATISTICS_TEXTS}) {
    StatisticsHarness h(*texts);
    h.dir.write("logvok.cnf", SAMPLE_CONFIG);
    h.dir.write("VOKLOG.12", TWO_PORT_LOG);
    // Must be gone afterwards: the file set below holds VOKLOG.A and no voklog.a, so an old report
    // is replaced even when its name differs in case.
    h.dir.write("voklog.a", "an old report in another case");
    // The second argument makes the reports take the log's own name as their stem, VOKLOG in place
    // of LOG.
    EXPECT_EQ(h.run_program({"voklog.12", "$NAME$"}), 0);
    const bool english = texts == &ENGLISH_STATISTICS_TEXTS;
    // Three ports make the last port index 2: ports on rows 6 to 8, the total on 7 + 2 = 9 and the
    // closing line on 8 + 2 = 10.
    EXPECT_EQ(h.screen.dump(), english ? "01|Logbook of N0CALL VOK type BBS, Version 2.10\n"
                                         "04|Number of lines read :  4  Number of ports : 3\n"
                                         "06|Port VHF recorded (VOKLOG.@).\n"
                                         "07|Port UHF recorded (VOKLOG.A).\n"
                                         "08|Port 2 recorded (VOKLOG.B).\n"
                                         "09|Total Log recorded (VOKLOG.T).\n"
                                         "10| Process successfull. Program terminated.\n"
                                       : "01|Livre de bord du BBS N0CALL type VOK , Version 2.10\n"
                                         "04|Nombre de lignes lues : 4  Nombre de ports : 3\n"
                                         "06|Port VHF enregistr\x82 (VOKLOG.@).\n"
                                         "07|Port UHF enregistr\x82 (VOKLOG.A).\n"
                                         "08|Port 2 enregistr\x82 (VOKLOG.B).\n"
                                         "09|Total des LOGs enregistr\x82 (VOKLOG.T).\n"
                                         "10|Termin\x82.\n");
    EXPECT_EQ(files_in(h.dir),
              (std::set<std::string>{"logvok.cnf", "VOKLOG.12", "VOKLOG.@", "VOKLOG.A", "VOKLOG.B",
                                     "VOKLOG.T", "TRAFSUM.LCK"}));
    // These steps are overwritten or cleared before the run ends, so the final screen cannot show
    // them and the transcript is searched.
    const std::string& shown = h.screen.transcript();
    const std::vector<std::string> steps =
        english ? std::vector<std::string>{" Extracting port VHF\n", " Processing : 4 / 4",
                                           " Writing on disk...\n", " Recording the Total Log...\n"}
                : std::vector<std::string>{" Extraction pour le port UHF\n", " Traitement : 4 / 4",
                                           " Enregistrement sur disque.\n",
                                           "Enregistrement du total des LOGs.\n"};
    for (const std::string& step : steps) EXPECT_NE(shown.find(step), std::string::npos) << step;
  }
}

// Read once, the log shows its count on row 4 as it is read; each port then shows the count
// of its lines once. Read twice, the second reading shows port 0's count every ten lines.
TEST(RunStatistics, PassProgressShowsEveryTenLinesAndAtTheEnd) {
  StatisticsHarness nine;
  nine.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  nine.dir.write("VOKLOG.12", log_of(9));
  ASSERT_EQ(nine.run_program({"voklog.12"}), 0);
  // Nine lines stay below the step of ten, and the log is read once, so the sole progress text is
  // the one the port's report shows.
  EXPECT_EQ(occurrences(nine.screen.transcript(), " / "), 1u);
  EXPECT_EQ(occurrences(nine.screen.transcript(), "9 / 9"), 1u);

  StatisticsHarness many;
  many.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  many.dir.write("VOKLOG.12", log_of(25));
  ASSERT_EQ(many.run_program({"voklog.12"}), 0);
  // Cursor moves leave no trace in the transcript, so texts written over one another on the screen
  // follow each other here: the count at 20 lines, then the final 25.
  EXPECT_NE(many.screen.transcript().find("Number of lines read : 20 25  Number of ports : 1\n"
                                          " Extracting port VHF\n Processing : 25 / 25"),
            std::string::npos)
      << many.screen.transcript();

  StatisticsHarness twice;
  twice.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  // The leading tab is what forces the second reading: the first pass skips it, while the port
  // pass starts at the very first character.
  std::string tabbed = "\t";
  tabbed += log_of(25);
  twice.dir.write("VOKLOG.12", tabbed);
  ASSERT_EQ(twice.run_program({"voklog.12"}), 0);
  // "10 / 25" and "20 / 25" were written at the same place and so run together. No "25 / 25" comes
  // from the reading itself; the next text is the port's own start, which shows the full count
  // later.
  EXPECT_NE(twice.screen.transcript().find(" Processing : 10 / 2520 / 25 Extracting"),
            std::string::npos)
      << twice.screen.transcript();
  // Whichever way the log was read, the screen must end the same.
  EXPECT_EQ(twice.screen.dump(), many.screen.dump());
}

TEST(RunStatistics, APortPassReadsALeadingEmptyLineTheFirstPassSkips) {
  StatisticsHarness h;
  h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  h.dir.write("VOKLOG.12", "\r\n" + TWO_PORT_LOG);
  ASSERT_EQ(h.run_program({"./voklog.12"}), 0);
  EXPECT_EQ(h.screen.row(4), "Number of lines read :  4  Number of ports : 3");
  // The first pass counted 4 lines and the port pass 5, the empty one included. Each of the three
  // ports shows that pair once.
  EXPECT_EQ(occurrences(h.screen.transcript(), "5 / 4"), 3u);
  EXPECT_TRUE(h.dir.exists("LOG.T"));
}

TEST(RunStatistics, ALogInALowerCaseFolderGetsItsReportsBesideIt) {
  StatisticsHarness h;
  h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  std::filesystem::create_directory(h.dir.path() / "logs");
  h.dir.write("logs/wk.12", TWO_PORT_LOG);
  ASSERT_EQ(h.run_program({"logs/wk.12", "$NAME$"}), 0);
  // The file name is put in capitals but the folder keeps its case: logs/wk.12 gives logs/WK.@.
  EXPECT_TRUE(h.dir.exists("logs/WK.@"));
  EXPECT_TRUE(h.dir.exists("logs/WK.T"));
  EXPECT_FALSE(std::filesystem::exists(h.dir.path() / "LOGS"));
}

TEST(RunStatistics, ChecksStopBeforeAnyReportInBothLanguages) {
  struct Case {
    const char* what;
    bool config;
    std::vector<std::string> args;
    std::string english, french;
  };
  // The first case lacks both the configuration and the argument and expects the configuration
  // message, which fixes the order of the checks. The last one shows the name in capitals though
  // it was typed in small letters.
  const Case cases[] = {
      {"no configuration, no argument",
       false,
       {},
       " The LOGVOK.CNF file is not in the current directory.",
       " Le fichier LOGVOK.CNF est absent du repertoire courant."},
      {"no argument",
       true,
       {},
       " The LOG filename is missing.",
       " Il manque le nom du fichier LOG."},
      {"missing log",
       true,
       {"voklog.99"},
       " The file VOKLOG.99 does no exist.",
       " Le Fichier VOKLOG.99 n'existe pas."},
  };
  for (const Case& c : cases) {
    for (const StatisticsTexts* texts : {&ENGLISH_STATISTICS_TEXTS, &FRENCH_STATISTICS_TEXTS}) {
      StatisticsHarness h(*texts);
      if (c.config) h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
      h.dir.write("VOKLOG.12", TWO_PORT_LOG);
      EXPECT_EQ(h.run_program(c.args), 1) << c.what;
      const bool english = texts == &ENGLISH_STATISTICS_TEXTS;
      const int row = c.config ? 4 : 2;  // below the banner and its blank row
      EXPECT_EQ(h.screen.row(row), english ? c.english : c.french) << c.what;
      EXPECT_EQ(h.screen.row(row + 1), english ? " Program halted." : " Programme stopp\x82.");
      EXPECT_EQ(h.screen.row(row + 3),
                english
                    ? " To run again, type : \"TRAFSUM VOKLOG.nn\", nn being the week's number."
                    : " Pour relancer faire : \"TRAFSUM VOKLOG.nn\" avec nn le No de la semaine.");
      // The bell belongs to a completed run. The console is finished exactly once all the same,
      // because run_statistics does that after catching the stop.
      EXPECT_EQ(h.screen.bell_count(), 0);
      EXPECT_EQ(h.screen.finish_count(), 1);
      // The test's own files and nothing else: the log, plus the configuration where there is one.
      // These checks come before the folders are locked, so TRAFSUM.LCK is absent too.
      EXPECT_EQ(files_in(h.dir).size(), c.config ? 2u : 1u) << c.what;
    }
  }
}

TEST(RunStatistics, AFailedReportWriteStopsWithTheErrorNumber) {
  StatisticsHarness h;
  h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  h.dir.write("VOKLOG.12", TWO_PORT_LOG);
  // With no bytes allowed, the very first report write fails.
  h.directory.fail_after_bytes = 0;
  EXPECT_EQ(h.run_program({"voklog.12"}), ENOSPC);
  // The bar is the dump's separator after the row number, so this also checks that the message
  // starts its row.
  EXPECT_NE(h.screen.dump().find("| Input/output failure: cannot write LOG.@: " +
                                 std::string(std::strerror(ENOSPC)) + " (error 28)."),
            std::string::npos)
      << h.screen.dump();
  // LOG.@ exists although nothing could be written to it, and no later report was begun: the first
  // failure ends the run.
  EXPECT_EQ(files_in(h.dir),
            (std::set<std::string>{"LOGVOK.CNF", "VOKLOG.12", "LOG.@", "TRAFSUM.LCK"}));
  EXPECT_EQ(h.screen.bell_count(), 0);
}

// Read once, the log is opened once; read twice, a log that cannot be opened again stops
// the run there.
TEST(RunStatistics, ALogThatCannotBeReopenedStopsThePass) {
  for (const bool twice : {false, true}) {
    StatisticsHarness h(FRENCH_STATISTICS_TEXTS);
    h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
    h.dir.write("VOKLOG.12", (twice ? "\t" : "") + TWO_PORT_LOG);
    // A run that reads the log once never reaches a third open and must succeed; the tab forces
    // the reopen that fails.
    h.directory.fail_open_from = 3;  // the configuration, the log, then a reopen
    if (!twice) {
      EXPECT_EQ(h.run_program({"voklog.12"}), 0);
      continue;
    }
    EXPECT_EQ(h.run_program({"voklog.12"}), EACCES);
    // The text is split because a hex escape takes in every hex digit that follows: written in one
    // piece, the "e" of "e/sortie" would become part of \x82.
    EXPECT_NE(h.screen.dump().find(" Erreur d'entr\x82"
                                   "e/sortie (ouverture) sur VOKLOG.12 : "),
              std::string::npos)
        << h.screen.dump();
    // The folders are locked before the log is read, so the lock file is there, but both readings
    // come before the first report.
    EXPECT_EQ(files_in(h.dir),
              (std::set<std::string>{"LOGVOK.CNF", "VOKLOG.12", "TRAFSUM.LCK"}));
  }
}

// The log is read once for all the ports, yet everything comes out as one pass per port,
// port "@" first, would give it.
TEST(RunStatistics, OneReadingForAllPortsKeepsTheOrderAndTheFirstLineOfEachPortPass) {
  // F6AAA forwards on port B before F6ZZZ forwards on port A, but port A's pass comes
  // first: F6ZZZ is the first partner, and two partners keep their order unsorted.
  StatisticsHarness order;
  // The two digits before the letters tie the lines of a connection together: 02 carries F6AAA
  // with its 100 bytes, 03 carries F6ZZZ with its 200, interleaved in time.
  order.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  order.dir.write("VOKLOG.12",
                  "120310000002CB F6AAA-1\r\n"
                  "120310010002MW [100]\r\n"
                  "120310020003CA F6ZZZ-1\r\n"
                  "120310030003MW [200]\r\n"
                  "120310040002XB\r\n"
                  "120310050003XB\r\n");
  ASSERT_EQ(order.run_program({"voklog.12"}), 0);
  const std::string total = *order.dir.read("LOG.T");
  const std::size_t zzz = total.find("  F6ZZZ   :");
  const std::size_t aaa = total.find("  F6AAA   :");
  ASSERT_NE(zzz, std::string::npos) << total;
  ASSERT_NE(aaa, std::string::npos) << total;
  EXPECT_LT(zzz, aaa) << "partners in the order the port passes met them";
  // One message of 100 bytes: the 200 bytes logged meanwhile for the other connection must not
  // leak into port B.
  EXPECT_NE(order.dir.read("LOG.B")->find("  F6AAA   :        1  :      100"), std::string::npos);

  // A port pass reads the log from its very first character: after a tab, the first line's
  // fields shift, so the connection the first pass entered counts in no port's report.
  StatisticsHarness first;
  first.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  first.dir.write("VOKLOG.12",
                  "\t120310000002CA F6ABC-1\r\n"
                  "120310010003CA F6DEF-1\r\n"
                  "120310050003XB\r\n");
  ASSERT_EQ(first.run_program({"voklog.12"}), 0);
  for (const char* report : {"LOG.A", "LOG.T"}) {
    const std::string text = *first.dir.read(report);
    EXPECT_EQ(text.find("F6ABC "), std::string::npos) << report;
    EXPECT_NE(text.find("F6DEF "), std::string::npos) << report;
    // One user and not two, so the connection from the shifted line is missing from the count as
    // well as from the list of names.
    EXPECT_NE(text.find(" Number of users                     :      1"), std::string::npos)
        << report;
  }
}

// A log that brings more callsigns than are followed to the ports above the console is read
// twice (the log opened again), one at the bound once.
TEST(RunStatistics, BeyondTheFollowedCallsignsTheLogIsReadTwice) {
  for (const int beyond : {FOLLOWED_BEYOND_USERS, FOLLOWED_BEYOND_USERS + 1}) {
    std::string log = "120310000001C@ \r\n";
    // The U callsigns come first to use up the user list, so that the X callsigns after them
    // arrive when it has no room left.
    for (int i = 1; i < MAX_USERS; ++i)
      log += "120310000002CA U" + std::to_string(i) + "-1\r\n120310000102XB\r\n";
    for (int i = 1; i <= beyond; ++i)
      log += "120311000003CA X" + std::to_string(i) + "-1\r\n120311000003MW [100]\r\n"
             "120311010003XB\r\n";
    StatisticsHarness h;
    h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
    h.dir.write("VOKLOG.12", log);
    // At the bound the run succeeds without a third open; one callsign more needs the reopen and
    // gets its error.
    h.directory.fail_open_from = 3;  // the configuration, the log, then a reopen
    EXPECT_EQ(h.run_program({"voklog.12"}), beyond > FOLLOWED_BEYOND_USERS ? EACCES : 0) << beyond;

    // The same log again with every open allowed: read once or twice, it must give X1 the same
    // line.
    StatisticsHarness whole;
    whole.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
    whole.dir.write("VOKLOG.12", log);
    ASSERT_EQ(whole.run_program({"voklog.12"}), 0) << beyond;
    // The first partner beyond the user list, with its rate: 100 bytes in a minute, 13 bits/s.
    EXPECT_NE(whole.dir.read("LOG.A")->find("  X1      :        1  :      100  :        0  :        0  :      13"), std::string::npos)
        << *whole.dir.read("LOG.A");
  }
}
