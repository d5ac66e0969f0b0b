/*
 * Runs read_config against configuration texts and checks the three things it leaves behind: the
 * exit status, the filled StatConfig and the screen. Each text goes through the helper read(),
 * which writes it to a file in a new harness, runs the reader and returns a snapshot for the
 * checks. Table-driven cases cover the stops and the line rules; their labels go into the failure
 * messages, since the checks sit in shared loops.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statistics/config.h"
#include "tests/support/statistics_harness.h"

namespace {

// Holds copies, because the harness that owns the state and the screen is gone once read()
// returns.
struct ConfigRead {
  int status;  // -1 when read_config returned
  StatConfig config;
  std::string screen;
};

// The prompt written first shows whether read_config cleared the screen: a good file replaces it
// with the banner, an error leaves it on row 1. Passing another name leaves LOGVOK.CNF absent.
ConfigRead read(std::string_view content, const char* name = "LOGVOK.CNF") {
  StatisticsHarness h;
  h.dir.write(name, content);
  h.screen.write("C:\\BBS>trafsum");
  const int status = h.stop_status([&] { read_config(h.run); });
  return {status, h.state->config, h.screen.dump()};
}

// Slots count from 1, since read_prefixes raises the count before it stores. The brackets make an
// empty prefix visible: "f,tk," gives "[F][TK][]".
std::string prefixes_of(const StatConfig& config) {
  std::string out;
  for (int i = 1; i <= config.call_prefix_count; ++i) out += "[" + config.call_prefixes[i] + "]";
  return out;
}

// Gives P1 to P40, the most a file may hold; one more prefix appended makes it fail.
std::string forty_prefixes() {
  std::string line = "P1";
  for (int i = 2; i <= 40; ++i) line += ",P" + std::to_string(i);
  return line;
}

}  // namespace

TEST(ReadConfig, ReadsTheExampleAndShowsTheBanner) {
  const ConfigRead got = read(SAMPLE_CONFIG);
  ASSERT_EQ(got.status, -1);
  EXPECT_EQ(got.config.bbs_callsign, "N0CALL");
  EXPECT_EQ(got.config.port_names[0], "VHF");
  EXPECT_EQ(got.config.port_descriptions[0], "1200 bds");
  EXPECT_EQ(got.config.port_names[1], "UHF");
  EXPECT_EQ(got.config.port_descriptions[1], "9600 bds");
  EXPECT_EQ(got.config.port_names[2], "2");
  EXPECT_EQ(got.config.port_descriptions[2], " ");
  EXPECT_EQ(got.config.port_names[8], "8");
  EXPECT_FALSE(got.config.direct_video);
  EXPECT_EQ(prefixes_of(got.config), "[F][TK][FR]");
  EXPECT_EQ(got.config.home_area_name, "France");
  EXPECT_EQ(got.screen, "01|Logbook of N0CALL VOK type BBS, Version 2.10\n");
}

TEST(ReadConfig, StopsOnMissingIncompleteOrOverfullFiles) {
  struct Case {
    const char* what;
    std::string content;
    // Picks the message to look for, as the exit status is 1 for every error.
    int error;
  };
  // After nine port lines the loop stops without reading on, so "***" is taken as the YES/NO line
  // and refused. "NO," fails because the word ends at a blank, not at a comma.
  const Case cases[] = {
      {"empty", "", 6},
      {"only blanks and empty lines", " \r\n\t\r\n\r\n  ", 6},
      {"Ctrl-Z first",
       "\x1A"
       "N0CALL\r\n***\r\nYES\r\n",
       6},
      {"ends after the callsign", "N0CALL\r\n", 6},
      {"ends within the port lines", "N0CALL\r\nVHF,a\r\nUHF,b\r\n", 6},
      {"ends right after ***", "N0CALL\r\nVHF,a\r\n***\r\n\r\n", 6},
      {"lower-case yes", "N0CALL\r\n***\r\nyes\r\n", 6},
      {"NO followed by a comma", "N0CALL\r\n***\r\nNO,\r\n", 6},
      {"*** after nine port lines",
       "N0CALL\r\n1,a\r\n2,b\r\n3,c\r\n4,d\r\n5,e\r\n6,f\r\n7,g\r\n8,h\r\n9,i\r\n***\r\nYES\r\n",
       6},
      {"41 prefixes", "N0CALL\r\n***\r\nYES\r\n" + forty_prefixes() + ",P41\r\n", 8},
  };
  for (const Case& c : cases) {
    const ConfigRead got = read(c.content);
    EXPECT_EQ(got.status, 1) << c.what;
    EXPECT_NE(got.screen.find(c.error == 6 ? "empty or incomplete" : "too much call prefixes"),
              std::string::npos)
        << c.what << "\n"
        << got.screen;
    // The screen is not cleared before an error: the report comes below what it held.
    EXPECT_EQ(got.screen.substr(0, 17), "01|C:\\BBS>trafsum") << c.what;
  }
  const ConfigRead missing = read(SAMPLE_CONFIG, "OTHER.CNF");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.screen.find(" The LOGVOK.CNF file is not in the current directory."),
            std::string::npos);
  // A folder of that name is not a configuration that can be read.
  StatisticsHarness h(FRENCH_STATISTICS_TEXTS);
  std::filesystem::create_directory(h.dir.path() / "LogVok.Cnf");
  EXPECT_EQ(h.stop_status([&] { read_config(h.run); }), 1);
  EXPECT_EQ(h.screen.row(2), " Le fichier LOGVOK.CNF est absent du repertoire courant.");
}

TEST(ReadConfig, FollowsTheLineRules) {
  struct Case {
    const char* what;
    std::string content;
    std::string callsign, port0, description0, port1, description1;
    // Runs opposite to the file's word: YES or OUI gives false, NO or NON gives true.
    bool direct_video;
    std::string prefixes, home;
  };
  // Several results come from cuts: "NONE" is cut to "NON" and accepted, "France" read as a prefix
  // line becomes "FRAN", and in "F, TK" the last prefix is empty because it starts with a blank.
  const Case cases[] = {
      {"blanks before lines are skipped, indented *** ends the ports",
       "\r\n  \r\n  N0CALL-10 BBS\r\n\r\n  VHF,1200\r\n\r\n   ***\r\n\r\n  NO comment\r\n",
       "N0CALL", "VHF", "1200", "1", " ", true, "", ""},
      {"cuts: callsign of 8 without blank, name and description at 10",
       "ABCDEFGH\r\nAVERYLONGPORTNAME,ADESCRIPTIONTOOLONG\r\nno comma in this line\r\n***\r\nNONE\r\n",
       "ABCDEF", "AVERYLONGP", "ADESCRIPTI", "", "no comma i", true, "", ""},
      {"lower-case prefixes, trailing comma, empty line after the prefix line",
       "N0CALL\r\n***\r\nOUI\r\nf,tk,\r\n\r\nFrance\r\n", "N0CALL", "", "", "1", " ", false,
       "[F][TK][]", ""},
      {"a blank after a comma: the last prefix ends at its first blank",
       "N0CALL\r\n***\r\nYES\r\nF, TK\r\nHome area\r\n", "N0CALL", "", "", "1", " ", false, "[F][]",
       "Home area"},
      {"an empty line after YES/NO is skipped: the next text is the prefix line",
       "N0CALL\r\n***\r\nYES\r\n\r\nFrance\r\n", "N0CALL", "", "", "1", " ", false, "[FRAN]", ""},
      {"nine port lines end the list without ***; blanks kept around commas",
       "N0CALL\r\n A , b\r\n2,b\r\n3,c\r\n4,d\r\n5,e\r\n6,f\r\n7,g\r\n8,h\r\n9,i\r\nYES\r\nFLONG ,X\r\n",
       "N0CALL", "A ", " b", "2", "b", false, "[FLON][X]", ""},
      {"Unix line ends and a Ctrl-Z end", "N0CALL\nVHF,a\n***\nNO\nF\nFrance\x1AIgnored\n",
       "N0CALL", "VHF", "a", "1", " ", true, "[F]", "France"},
      {"exactly 40 prefixes", "N0CALL\r\n***\r\nYES\r\n" + forty_prefixes() + "\r\n", "N0CALL", "",
       "", "1", " ", false, "", ""},
  };
  for (const Case& c : cases) {
    const ConfigRead got = read(c.content);
    ASSERT_EQ(got.status, -1) << c.what << "\n" << got.screen;
    EXPECT_EQ(got.config.bbs_callsign, c.callsign) << c.what;
    EXPECT_EQ(got.config.port_names[0], c.port0) << c.what;
    EXPECT_EQ(got.config.port_descriptions[0], c.description0) << c.what;
    // A port without a line keeps its defaults, here "1" and one blank, whereas a line without a
    // comma clears the name.
    EXPECT_EQ(got.config.port_names[1], c.port1) << c.what;
    EXPECT_EQ(got.config.port_descriptions[1], c.description1) << c.what;
    EXPECT_EQ(got.config.direct_video, c.direct_video) << c.what;
    // The last prefix sits at index 40, so this also proves that the table holds a full list.
    if (std::string_view(c.what) == "exactly 40 prefixes") {
      EXPECT_EQ(got.config.call_prefix_count, 40);
      EXPECT_EQ(got.config.call_prefixes[40], "P40");
    } else {
      EXPECT_EQ(prefixes_of(got.config), c.prefixes) << c.what;
    }
    // Empty both when the file ends after the prefix line and when an empty line follows it.
    EXPECT_EQ(got.config.home_area_name, c.home) << c.what;
  }
}

TEST(ReadConfig, FindsTheFileWhateverItsCase) {
  // Returning at all is proof enough, as an unopened file would stop with status 1.
  EXPECT_EQ(read(SAMPLE_CONFIG, "logvok.cnf").status, -1);
}
