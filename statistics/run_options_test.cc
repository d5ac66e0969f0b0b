// The "--" options of the command line: where they may stand, what is refused before
// anything is read, and the help that names them.
#include "statistics/run_options.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/statistics_harness.h"
#include "texts/program_help.h"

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

// The help is one text of its own: a new option must be added to it too.
TEST(RunOptions, HelpNamesEveryOption) {
  for (const ProgramHelp* help : {&TRAFSUM_HELP, &TRAFSUM_FR_HELP}) {
    for (const OptionSpec& option : OPTION_SPECS)
      EXPECT_NE(help->help.find(std::string(option.name) + " "), std::string_view::npos)
          << help->program_name << " " << option.name;
  }
}
