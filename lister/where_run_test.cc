/*
 * Runs the lister's --where from its arguments to its output, on a data base in the harness's
 * directory. The data base comes from a real bulletin through the updater or, for the sets that
 * the model cannot follow, from record bytes written directly. The tests cover the table's columns
 * in both languages, the JSON form, the sets left without a position and the refusals.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "lister/lister_run.h"
#include "tests/support/updater_harness.h"
#include "texts/lister_texts.h"
#include "updater/updater_run.h"

namespace {

const std::filesystem::path REAL = std::filesystem::path(VOK_SOURCE_DIR) / "tests/fixtures/real";
constexpr std::int64_t NOW = 1'792'497'600;  // 2026-10-20 12:00 UTC, a week after the bulletin

struct Station : UpdaterHarness {
  // The clock is fixed, so a run without --from reports on NOW and the ages of the sets do not
  // change from one day to the next.
  Station() : UpdaterHarness(ENGLISH_UPDATER_TEXTS, nullptr, NOW) {}
  ListerOutput list(const std::vector<std::string>& args,
                    const ListerTexts& texts = ENGLISH_LISTER_TEXTS) {
    return run_lister(args, texts, directory, clock);
  }
  void bulletin() {
    dir.write("IN.TXT", read_file_bytes(REAL / "tle-amsat-nasa-all-2026-10-bulletin-satbox.txt"));
    // A failed ASSERT ends this helper, not the test that called it, which goes on with what is
    // there.
    ASSERT_EQ(run_updater({"IN.TXT", "/n"}, ENGLISH_UPDATER_TEXTS, platform), 0);
  }
};

// A final line end adds no empty line, while a blank line inside the text is kept; the line counts
// below rely on both.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Where, ListsEverySetUnderItsHeadingsWithTheOldOnesBelow) {
  for (const ListerTexts* texts : {&ENGLISH_LISTER_TEXTS, &FRENCH_LISTER_TEXTS}) {
    Station m;
    m.bulletin();
    const ListerOutput out = m.list({"--where", "--at", "JN18du"}, *texts);
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_TRUE(out.out_is_text);
    const std::vector<std::string> lines = lines_of(out.out);
    ASSERT_GT(lines.size(), 4u);
    if (texts == &ENGLISH_LISTER_TEXTS) {
      EXPECT_EQ(lines[0],
                "Positions at 2026-10-20 12:00:00 UTC, seen from JN18du (48.8542, 2.2917, 0 m)");
    }
    // lines_of took the line end off, and the text has it.
    EXPECT_EQ(lines[1] + "\n", texts->where_columns_at);
    // Headings and values end on the same columns, within 80.
    const std::size_t ends[] = {26, 34, 43, 51, 57, 63, 72, 79};
    // Columns count from 1: the character at `end` is not blank, and the next one is blank or past
    // the end of the line.
    const auto ends_there = [](const std::string& line, std::size_t end) {
      return line.size() >= end && line[end - 1] != ' ' && (line.size() == end || line[end] == ' ');
    };
    std::size_t rows = 0;
    // Starts at the headings, so that they are held to the same columns, and stops at the blank
    // line before the notes. `rows` is added to after ++i: the headings make i 2 and count
    // nothing, the first row makes it 3 and counts 1.
    for (std::size_t i = 1; i < lines.size() && !lines[i].empty(); ++i, rows += i > 2) {
      for (std::size_t end : ends) EXPECT_TRUE(ends_there(lines[i], end)) << lines[i] << " at " << end;
      EXPECT_EQ(lines[i].size(), 79u) << lines[i];
    }
    EXPECT_LE(lines[1].size(), 80u);
    EXPECT_GT(rows, 50u);
    // Paired with their rows of SATEL.OMM, the sets have their drag term: only the old ones
    // are listed below. Without the file, every set is, as having none.
    const std::string footer = out.out.substr(out.out.find(texts->old_heading));
    const std::string no_drag = texts == &ENGLISH_LISTER_TEXTS ? ", no drag" : ", sans terme";
    // Two lines come before the sets in the footer, so fewer than rows + 2 means that some of the
    // rows are not listed as old.
    EXPECT_LT(lines_of(footer).size(), rows + 2);
    EXPECT_EQ(footer.find(no_drag), std::string::npos);
    std::filesystem::remove(m.dir.path() / "SATEL.OMM");
    const std::string alone = m.list({"--where", "--at", "JN18du"}, *texts).out;
    const std::vector<std::string> old = lines_of(alone.substr(alone.find(texts->old_heading)));
    // Records have a fixed size, so the file's length gives the number of sets.
    EXPECT_EQ(old.size(), m.dir.read("SATEL.DAT")->size() / RECORD_SIZE + 2);
    for (std::size_t i = 2; i < old.size(); ++i) EXPECT_NE(old[i].find(no_drag), std::string::npos);
  }
}

TEST(Where, ChoosesByNameOrNumberAndWritesJson) {
  Station m;
  m.bulletin();
  // The name is given in lower case and must still find ISS.
  const ListerOutput by_name = m.list({"--where", "--only", "iss", "--json"});
  ASSERT_EQ(by_name.status, 0) << by_name.err;
  EXPECT_FALSE(by_name.out_is_text);
  // 42 characters reach into "satellites", which shows that no "place" comes before it when there
  // is no station.
  EXPECT_EQ(by_name.out.substr(0, 42), "{\"time\":\"2026-10-20T12:00:00.000Z\",\n\"satel");
  EXPECT_NE(by_name.out.find("{\"catalog\":25544,\"name\":\"ISS\",\"latitude\":"), std::string::npos);
  EXPECT_EQ(by_name.out.find("azimuth"), std::string::npos);  // no station, no look angles
  EXPECT_NE(by_name.out.find("\"stopped\":[],\n\"old_elements\":[]}"), std::string::npos);
  // Half a day after NOW the same set is listed as old, where the run above had none. The
  // arguments also try --only with an equals sign and an --at value that starts with a minus sign.
  const ListerOutput by_number =
      m.list({"--where", "--only=25544", "--at", "-33.9,151.2", "--from", "2026-10-21T00:00Z"});
  ASSERT_EQ(by_number.status, 0) << by_number.err;
  EXPECT_EQ(lines_of(by_number.out).size(), 2u + 1u + 3u);  // headings, ISS, its set 14.5 days old
  EXPECT_EQ(lines_of(by_number.out)[0],
            "Positions at 2026-10-21 00:00:00 UTC, seen from -33.9,151.2 (-33.9000, 151.2000, 0 m)");
}

TEST(Where, NamesSetsTheModelCannotFollow) {
  Station m;
  // Day 400 is in no year, so this set gets no model. Day 290 of 2026, used for the other, is 17
  // October, the time asked for below.
  SatRecord no_date = sat(1, "NO DATE", 26, 400.0);
  no_date.mean_motion = 15.5;
  SatRecord below_ground = sat(2, "BELOW GROUND", 26, 290.0);
  below_ground.mean_motion = 16.5;  // perigee inside the earth
  below_ground.eccentricity = 0.2;
  std::string bytes;
  // The records go straight into SATEL.DAT, without the updater.
  for (const SatRecord& r : {no_date, below_ground}) {
    const RecordBytes b = record_bytes(r);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  m.dir.write("SATEL.DAT", bytes);
  // At its epoch it is at its perigee, 1100 km below the ground.
  const ListerOutput out = m.list({"--where", "--from", "2026-10-17T00:00Z"});
  // Stopped sets are reported as notes; the run itself succeeds.
  ASSERT_EQ(out.status, 0);
  // Neither set gets a row, so the notes follow the headings directly.
  EXPECT_EQ(out.out,
            "Positions at 2026-10-17 00:00:00 UTC\n" + std::string(ENGLISH_LISTER_TEXTS.where_columns) +
                "\nModel stopped:\n  NO DATE (1): its epoch is not a date\n"
                "  BELOW GROUND (2): decayed\n");
  // null marks the set without a model, and 6 is the error code that the model gave for the other.
  EXPECT_NE(m.list({"--where", "--json", "--from", "2026-10-17T00:00Z"}).out.find(
                "\"stopped\":[\n{\"catalog\":1,\"name\":\"NO DATE\",\"error\":null},\n"
                "{\"catalog\":2,\"name\":\"BELOW GROUND\",\"error\":6}],\n\"old_elements\":[]}"),
            std::string::npos);
}

TEST(Where, RefusesBadValuesWithStatusOne) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // JZ18 fails because Z is past R, the last letter of the first pair; 2026 is not a leap year, so
  // 29 February is no date. In the last case ISS is in the data base, yet one unknown name refuses
  // the whole run.
  const Case cases[] = {
      {{"--where", "--at", "JZ18"},
       "ellist: --at needs a locator such as JN18du or LAT,LON[,ALT], not \"JZ18\"\n"},
      {{"--where", "--at"}, "ellist: --at needs a value (see ellist --help)\n"},
      {{"--where", "--from", "2026-02-29T00:00Z"},
       "ellist: --from needs a UTC time such as 2026-12-20T18:00Z, not \"2026-02-29T00:00Z\"\n"},
      {{"--at", "JN18"}, "ellist: --at goes with --where or --passes (see ellist --help)\n"},
      {{"--json", "--tle"}, "ellist: --json goes with --where or --passes (see ellist --help)\n"},
      {{"--where", "--tle"}, "ellist: --tle cannot go with --where (see ellist --help)\n"},
      {{"--where", "--only", "ISS", "--only", "NOPE"}, "ellist: no satellite NOPE in the data base\n"},
  };
  Station m;
  m.bulletin();
  for (const Case& c : cases) {
    const ListerOutput out = m.list(c.args);
    EXPECT_EQ(out.status, 1) << c.message;
    // A refused run writes no part of a listing: its whole answer is the one message.
    EXPECT_EQ(out.out, "");
    EXPECT_EQ(out.err, c.message);
  }
  // A value after --at is taken whatever it starts with.
  EXPECT_EQ(m.list({"--where", "--at", "-0.2,-78.5,2800"}).status, 0);
}

}  // namespace
