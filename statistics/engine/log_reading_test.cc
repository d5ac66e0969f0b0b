/*
 * Feeds made-up logs to scan_log and checks the counts, the name and day lists, the screen and the
 * status of a halt. Most tests go through scan(), which writes the log, runs the pass in a fresh
 * harness and hands back its state; users() and days() flatten the lists into strings to compare.
 * The sorting test needs no log and fills a store with enter_user.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statistics/file_names.h"
#include "statistics/engine/log_reading.h"
#include "tests/support/statistics_harness.h"

namespace {

struct Scan {
  int status;  // -1 when scan_log returned
  std::unique_ptr<StatisticsState> state;
  std::string screen;
};

Scan scan(const std::string& log, const StatisticsTexts& texts = ENGLISH_STATISTICS_TEXTS) {
  StatisticsHarness h(texts);
  h.dir.write("VOKLOG.12", log);
  reset_store(h.state->store);
  const int status = h.stop_status([&] {
    open_log_file(h.run, {"voklog.12"});
    scan_log(h.run);
  });
  return {status, std::move(h.state), h.screen.dump()};
}

// Overflow entry 300 lies beyond user_count and does not appear; the brackets make an empty name
// visible.
std::string users(const StatStore& store) {
  std::string out;
  for (int i = 1; i <= store.user_count; ++i) {
    out += '[';
    out += store.user_names[i].view();
    out += ']';
  }
  return out;
}

std::string days(const StatStore& store) {
  std::string out;
  for (int i = 1; i <= store.day_count; ++i) out += std::string(store.day_keys[i].view()) + " ";
  return out;
}

// A well-formed line that opens no connection: it raises the line count but not the port count.
std::string lines_of(int count, const std::string& make_line_of_index_marker = "") {
  std::string out;
  for (int i = 0; i < count; ++i) out += "120310150001MS " + make_line_of_index_marker + "\r\n";
  return out;
}

}  // namespace

// Blank lines are not counted. The port count is the highest position met: C is fourth in "@ABC",
// so 4 although no line names B. A name ends at its dash and is cut to six bytes (F1XYZABCD-7
// gives F1XYZA), and without a dash it is empty.
TEST(ScanLog, CountsLinesFindsPortsAndBuildsTheLists) {
  const Scan got = scan(
      "\r\n120310150001C@ ignored\r\n"
      "  \t\r\n"
      "\t120410150002CC F6ABC-3 text\r\n"
      "120410160003Cc LOWER-1\r\n"
      "120510150004CA f6abc-1\r\n"
      "120510150005CA nodash\r\n"
      "120510150006C F1XYZABCD-7\r\n"
      "120310180007XB\r\n \r\n\r\n");
  ASSERT_EQ(got.status, -1) << got.screen;
  EXPECT_EQ(got.state->total_line_count, 7);
  EXPECT_EQ(got.state->store.port_count, 4);
  EXPECT_EQ(got.state->last_port_index, 3);
  EXPECT_EQ(users(got.state->store), "[SYSOP][F6ABC][LOWER][f6abc][][F1XYZA]");
  EXPECT_EQ(days(got.state->store), "1203 1204 1205 ");
  EXPECT_EQ(got.screen, "04|Number of lines read :  7  Number of ports : 4\n");
}

// The count appears at each multiple of 20 and at the end: 1 + 44 = 45 lines give 20, 40 and 45.
TEST(ScanLog, ShowsTheCountEveryTwentyLines) {
  const Scan nineteen = scan("120310150001C@\r\n" + lines_of(18));
  EXPECT_EQ(nineteen.screen, "04|Number of lines read :  19  Number of ports : 1\n");
  StatisticsHarness h(FRENCH_STATISTICS_TEXTS);
  h.dir.write("VOKLOG.12", "120310150001C@\r\n" + lines_of(44));
  reset_store(h.state->store);
  ASSERT_EQ(h.stop_status([&] {
    open_log_file(h.run, {"voklog.12"});
    scan_log(h.run);
  }),
            -1);
  EXPECT_EQ(h.screen.transcript(), "Nombre de lignes lues : 20 40 45  Nombre de ports : 1\n");
}

// Past the first thousand lines the count is shown less often, but a stop still leaves the
// last multiple of 20 on the screen, and the halt's text where it would stand.
TEST(ScanLog, ABadLineAfterTheFirstThousandLeavesTheLastTwentiethCount) {
  const Scan got = scan("120310150001C@\r\n" + lines_of(1232) + "X\r\n");
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.state->total_line_count, 1234);
  EXPECT_EQ(got.screen,
            "04|Number of lines read :  1220\n"
            "05| The datas in the VOKLOG.12 file are incompatible. See line :\n"
            "06| X\n"
            "07| Program halted.\n"
            "08| Correct what is wrong.\n"
            "09| To run again, type : \"TRAFSUM VOKLOG.nn\", nn being the week's number.\n");
}

TEST(ScanLog, StopsOnABadTimeStampWithTheLine) {
  struct Case {
    const char* what;
    std::string bad_line;
  };
  const Case cases[] = {
      {"a letter first", "X203101500 01CA F6ABC-1"},
      {"a letter in the stamp", "12031O150001CA F6ABC-1"},
      {"short", "120310150"},
      {"hour 24", "120324000001CA F6ABC-1"},
      {"hour 99", "120399595901XB"},
      {"control bytes", "12\x1B[2J0310150001"},
  };
  for (const Case& c : cases) {
    const Scan got =
        scan("120310150001C@\r\n120310150001XB\r\n" + c.bad_line + "\r\n120310150001C@\r\n");
    EXPECT_EQ(got.status, 1) << c.what;
    EXPECT_EQ(got.state->total_line_count, 3) << c.what;
    std::string shown = c.bad_line;
    // The cast keeps bytes from 128 up from being negative, and so turned into ?, where char is
    // signed.
    for (char& ch : shown)
      if (static_cast<unsigned char>(ch) < 32) ch = '?';
    EXPECT_EQ(got.screen,
              "04|Number of lines read :\n"
              "05| The datas in the VOKLOG.12 file are incompatible. See line :\n"
              "06| " +
                  shown +
                  "\n"
                  "07| Program halted.\n"
                  "08| Correct what is wrong.\n"
                  "09| To run again, type : \"TRAFSUM VOKLOG.nn\", nn being the week's number.\n")
        << c.what;
  }
  const Scan hour_23 = scan("120323595901C@\r\n");
  EXPECT_EQ(hour_23.status, -1);
}

TEST(ScanLog, StopsWhenNoConnectionHasASupportedPort) {
  // Ports beyond "H" are left out: they raise no port count, but their users are entered.
  for (const std::string log :
       {"120310150001MS x\r\n", "120310150001CJ F6ABC-1\r\n120310150001Cz A-1\r\n"}) {
    const Scan got = scan(log);
    EXPECT_EQ(got.status, 1) << log;
    EXPECT_NE(got.screen.find(
                  "Number of ports : 0\n06| No connexions in your Log !\n07| Program halted."),
              std::string::npos)
        << got.screen;
  }
  // One supported connection is enough: H is index 8, the last of the nine ports.
  const Scan beyond = scan("120310150001CZ F6ABC-1\r\n120310150001CH G1AAA-1\r\n");
  ASSERT_EQ(beyond.status, -1);
  EXPECT_EQ(beyond.state->last_port_index, 8);
  EXPECT_EQ(users(beyond.state->store), "[F6ABC][G1AAA]");
}

TEST(ScanLog, FullListsGoToTheirOverflowEntries) {
  std::string log;
  // Both lists overrun by two: U0 to U298 fill entries 1 to 299, and U299 and U300 share entry
  // 300; days 0101 to 0136 fill 36 entries, and 0137 and 0138 share entry 37. The scan accepts
  // such days past 31.
  for (int i = 0; i < 301; ++i) {
    const int day = 1 + i % 38;  // 38 distinct days
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "01%02d101500", day);
    log += std::string(stamp) + "01CA U" + std::to_string(i) + "-1\r\n";
  }
  for (const StatisticsTexts* texts : {&ENGLISH_STATISTICS_TEXTS, &FRENCH_STATISTICS_TEXTS}) {
    const Scan got = scan(log, *texts);
    ASSERT_EQ(got.status, -1);
    const StatStore& store = got.state->store;
    EXPECT_EQ(store.user_count, 299);
    EXPECT_EQ(store.user_names[299], "U298");
    EXPECT_EQ(store.user_names[300], texts->others_name);
    EXPECT_EQ(store.day_count, 36);
    EXPECT_EQ(store.day_keys[36], "0136");
    EXPECT_EQ(store.day_keys[37], "9999");
  }
  // Overflow entries are named only when something overflows.
  const Scan few = scan("010110150001CA U1-1\r\n");
  EXPECT_EQ(few.state->store.user_names[300], "");
  EXPECT_EQ(few.state->store.day_keys[37], "");
}

// Three names keep their order, four are sorted. Bytes compare unsigned: the empty name first, a
// name before its longer forms, capitals before small letters, 0x80 last.
TEST(SortUserNames, SortsOnlyMoreThanThreeUsersByTheirBytes) {
  struct Case {
    std::vector<std::string> names;
    std::string sorted;
  };
  const Case cases[] = {
      {{"B", "A", "C"}, "[B][A][C]"},
      {{"B", "A", "D", "C"}, "[A][B][C][D]"},
      {{"F6ABC", "F6AB", "f6abc",
        "\x80"
        "X",
        "", "SYSOP"},
       "[][F6AB][F6ABC][SYSOP][f6abc][\x80"
       "X]"},
  };
  for (const Case& c : cases) {
    StatStore store;
    for (const std::string& name : c.names) enter_user(store, name, "Others");
    // Set by hand, as the list is not full, to show that sorting leaves entry 300 alone.
    store.user_names[300] = std::string_view("Others");
    sort_user_names(store);
    EXPECT_EQ(users(store), c.sorted);
    EXPECT_EQ(store.user_names[300], "Others");
  }
}
