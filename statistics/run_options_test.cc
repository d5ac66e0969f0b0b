// The "--" options of the command line: where they may stand, what is refused before
// anything is read, and the answers to --help and --version.
#include "statistics/run_options.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/statistics_harness.h"
#include "texts/option_texts.h"

TEST(RunOptions, AreTakenOutWhereverTheyStand) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> left;
    bool json, html;
  };
  const Case cases[] = {
      {{"voklog.51", "--html"}, {"voklog.51"}, false, true},
      {{"voklog.51", "$NAME$", "--html", "--json"}, {"voklog.51", "$NAME$"}, true, true},
      {{"--json", "voklog.51", "$NAME$"}, {"voklog.51", "$NAME$"}, true, false},
      {{"--json", "--json"}, {}, true, false},
      {{"-json", "x"}, {"-json", "x"}, false, false},  // one dash: an old argument
  };
  for (const Case& c : cases) {
    const ParsedArguments parsed = take_run_options(c.args);
    EXPECT_EQ(parsed.arguments, c.left);
    EXPECT_EQ(parsed.options.json, c.json);
    EXPECT_EQ(parsed.options.html, c.html);
    EXPECT_FALSE(parsed.unknown);
  }
  for (const std::string unknown : {"--JSON", "--", "--htm", "--json=1"})
    EXPECT_EQ(take_run_options({"voklog.51", unknown, "--bad"}).unknown, unknown);
}

TEST(RunOptions, UnknownOptionIsRefusedBeforeAnythingIsRead) {
  for (const StatisticsTexts* texts : {&ENGLISH_STATISTICS_TEXTS, &FRENCH_STATISTICS_TEXTS}) {
    StatisticsHarness h(*texts);
    h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
    h.dir.write("voklog.12", TWO_PORT_LOG);
    EXPECT_EQ(h.run_program({"voklog.12", "--jsno", "--html"}), 1);
    EXPECT_EQ(files_in(h.dir), (std::set<std::string>{"LOGVOK.CNF", "voklog.12"}));
    EXPECT_NE(h.screen.row(1).find("--jsno"), std::string::npos) << h.screen.dump();
    EXPECT_NE(h.screen.dump().find("--html"), std::string::npos);  // the usage follows
    EXPECT_EQ(h.screen.bell_count(), 0);
  }
  // Without a configuration the refusal is the same: nothing was read.
  StatisticsHarness h;
  EXPECT_EQ(h.run_program({"--x"}), 1);
  EXPECT_NE(h.screen.row(1).find("--x"), std::string::npos);
}

TEST(RunOptions, HelpAndVersionAnswerAndStop) {
  StatisticsHarness english;
  EXPECT_EQ(english.run_program({"voklog.12", "$NAME$", "--help"}), 0);
  const std::string help = english.screen.dump();
  EXPECT_NE(help.find("Usage: trafsum <log file>"), std::string::npos) << help;
  for (const OptionSpec& option : OPTION_SPECS)
    EXPECT_NE(help.find(option.name), std::string::npos);
  EXPECT_TRUE(files_in(english.dir).empty());

  StatisticsHarness french(FRENCH_STATISTICS_TEXTS);
  EXPECT_EQ(french.run_program({"--version"}), 0);
  EXPECT_EQ(french.screen.dump(), "01|trafsum-fr (outils VOK BBS) " VOK_VERSION "\n");
  StatisticsHarness french_help(FRENCH_STATISTICS_TEXTS);
  EXPECT_EQ(french_help.run_program({"--help"}), 0);
  EXPECT_NE(french_help.screen.dump().find("Usage : trafsum-fr"), std::string::npos);
}
