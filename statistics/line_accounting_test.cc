/*
 * Runs short log texts through the line accounting and checks the counters, sums, channel table
 * and link states it leaves in the store. The fixture follows a fixed order: enter_lists puts
 * users and days into their lists, then pass clears the port half, accounts the lines for one port
 * and credits the connections still open. Tests that need a state in the middle of a log, or a
 * line that the two-digit format cannot hold, set the port and the line themselves and call
 * account_line directly. Tests with a table of cases call reset_store for each case, because
 * totals, channels and link states otherwise carry over.
 */
#include "statistics/line_accounting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/memory.h"
#include "statistics/first_pass.h"
#include "statistics/log_reader.h"
#include "statistics/stat_store.h"
#include "statistics/statistics_state.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/transcript_console.h"
#include "texts/statistics_texts.h"

namespace {

using Log = std::vector<std::string>;

// A log line: time stamp MMDDhhmmss, two-digit channel, then the event code and its text.
std::string line(std::string_view stamp, int channel, std::string_view code_and_text) {
  // The channel is padded to two digits because nothing separates it from the stamp or the event
  // code: channel 5 at 10:00 gives "010110000005CA ...".
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", channel);
  return std::string(stamp) + digits + std::string(code_and_text);
}

// The two halves of a counter. pass() clears the P half at its start, so after several passes P
// holds the last port alone, while T holds the sum of all passes since reset_store.
constexpr Scope P = PORT_SCOPE;
constexpr Scope T = TOTAL_SCOPE;

// Shares its name with a struct inside line_accounting.cc; both sit in unnamed namespaces of
// separate translation units, so they do not clash.
class Accounting : public ::testing::Test {
 protected:
  Accounting() { reset_store(store); }

  // What the first pass leaves behind: the users of the connection lines and the days of
  // every line, in the order they first occur.
  void enter_lists(const Log& log) {
    // Must run before the accounting, which looks users and days up but does not add them to the
    // lists. Partners need no such step: the first forward event enters them.
    for (const std::string& text : log) {
      cut_log_line(text, state.line);
      const LogLine& l = state.line;
      if (l.event_code.view().starts_with("C")) {
        std::string_view user;
        // The user is derived as account_connection does it: port letter "@" means SYSOP whatever
        // the text says, otherwise the text up to the first dash, or an empty name without a dash.
        // If the two differed, the lookups would miss the entry.
        if (l.event_code.size() >= 2 && l.event_code[1] == '@') {
          user = "SYSOP";
        } else {
          const std::size_t dash = l.event_text.view().find('-');
          user = dash == std::string::npos ? std::string_view{}
                                           : std::string_view(l.event_text).substr(0, dash);
        }
        // Cut to six characters so that the entry equals the callsign looked up later:
        // "F6ABCDEF-1" is entered and counted as "F6ABCD".
        enter_user(store, user.substr(0, 6), "Others");
      }
      // Runs for lines of every kind, not just connections, since a forward is booked under the
      // day of its own line.
      enter_day(store, day_key(l));
    }
  }

  // One port pass over the whole log, as the main sequence makes it.
  void pass(int port, const Log& log) {
    // Clears the port half alone. Totals, channels and partner link states stay, so what one pass
    // leaves there is seen by the next one.
    reset_scope(store, PORT_SCOPE);
    state.current_port_index = static_cast<std::uint8_t>(port);
    for (const std::string& text : log) {
      cut_log_line(text, state.line);
      account_line(run);
    }
    // Has to follow the loop: state.line then still holds the last line read, of whatever port,
    // and its time stamp ends the open connections.
    close_open_connections(run);
  }

  // The first pass, then the passes of ports 0 to last_port.
  void run_log(const Log& log, int last_port = 1) {
    enter_lists(log);
    // Starts at port 0, the console, and goes up in order; the P half that a test reads afterwards
    // is that of last_port.
    for (int port = 0; port <= last_port; ++port) pass(port, log);
  }

  // Accounts a line built by hand, without cut_log_line, for field values that the text format or
  // the reader might not give.
  void account(const LogLine& l) {
    state.line = l;
    account_line(run);
  }

  // Returns row 0, the sum row, for a name that is not in the list, so count() and seconds() of an
  // unknown name read the sums. It also overwrites current_user and user_slot; calling it between
  // two lines does no harm, because accounting a line looks its user up afresh.
  std::uint16_t user(std::string_view name) {
    store.current_user = name;
    find_user(store);
    return store.user_slot;
  }
  // Looks up without adding, and gives 0 for a BBS that has not forwarded yet. Like user(), it
  // replaces current_user.
  std::uint16_t partner(std::string_view name) {
    store.current_user = name;
    find_partner(store);
    return store.partner_slot;
  }
  std::uint8_t day(std::string_view key) {
    find_day(store, key);
    return store.day_slot;
  }
  Counter count(std::string_view name, UserFunction f, Scope s = P) {
    return store.user_function_counts[user(name)][f][s];
  }
  Sum seconds(std::string_view name, Scope s = P) {
    return store.user_connect_seconds[user(name)][s];
  }
  // Everything counted in a user's columns other than the connections.
  Counter function_sum(std::string_view name, Scope s = P) {
    // Relies on FN_NBC standing before FN_XB in the enumeration.
    Counter sum = 0;
    for (int f = FN_XB; f < USER_FUNCTION_COUNT; ++f)
      sum += store.user_function_counts[user(name)][f][s];
    return sum;
  }
  Counter day_hour_total(
      const std::array<std::array<Halves<Counter>, HOURS_PER_DAY>, DAY_ROWS>& t) {
    // Adds the sum row and both halves as well, so one event in one pass gives 4 when its day is
    // listed (two rows, two halves) and 2 when it is not. Once a later pass has cleared the port
    // half, the 4 becomes 2.
    Counter sum = 0;
    for (const auto& row : t)
      for (const auto& cell : row) sum += cell[P] + cell[T];
    return sum;
  }

  // The order of these members matters, as they are initialised from top to bottom: state and
  // store refer into the object that holder owns, and run at the end takes state and platform.
  std::unique_ptr<StatisticsState> holder = std::make_unique<StatisticsState>();
  StatisticsState& state = *holder;
  StatStore& store = state.store;
  TranscriptConsole console;
  Directory directory{"."};
  FixedClock clock;
  SystemMemory memory;
  Platform platform{console, directory, clock, memory};
  // The English texts supply "Others", the same overflow name that enter_lists passes to
  // enter_user.
  StatisticsRun run{state, ENGLISH_STATISTICS_TEXTS, platform};
};

TEST_F(Accounting, ConnectionLineFillsDayHourTablesUserAndChannel) {
  const Log log = {line("0101100000", 5, "CA F6ABC-1"), line("0102153000", 5, "XB")};
  run_log(log, 2);  // the port "A" pass, then a pass of port "B" that counts nothing

  EXPECT_EQ(count("F6ABC", FN_NBC, T), 1u);
  EXPECT_EQ(count("F6ABC", FN_NBC, P), 0u) << "the last pass was port B's";
  EXPECT_EQ(store.user_function_counts[0][FN_NBC][T], 1u);
  EXPECT_EQ(store.connections_per_day_hour[day("0101")][10][T], 1u);
  EXPECT_EQ(store.connections_per_day_hour[0][10][T], 1u);
  // One connection in its day row and in the sum row, in the total half alone, since port B's pass
  // cleared the port half: 2.
  EXPECT_EQ(day_hour_total(store.connections_per_day_hour), 2u);

  // Repeats port A's pass without the "XB" line, so that channel 5 stays open and its record can
  // be read. The totals now count the connection twice, which is why the checks below read the
  // port half.
  pass(1, {log[0]});
  EXPECT_EQ(store.connections_per_day_hour[day("0101")][10][P], 1u);
  EXPECT_EQ(count("F6ABC", FN_NBC, P), 1u);
  const ChannelRecord& channel = store.channels[5];
  EXPECT_EQ(channel.port_letter, "A");
  EXPECT_EQ(channel.connect_stamp, "0101100000");
  EXPECT_EQ(channel.callsign, "F6ABC");
}

// The pass index is the letter's distance from "@", so "A" is 1 and "H" is 8. The "XB" line names
// no port; it counts in the same pass as its connection because no other pass fills channel 3.
TEST_F(Accounting, ConnectionCountsOnlyInThePassOfItsPortLetter) {
  const struct {
    std::string_view code_and_text;
    int port;  // -1: in no pass at all
    std::string_view user;
  } cases[] = {
      {"C@ whatever-1", 0, "SYSOP"},
      {"C F6ABC-1", 0, "F6ABC"},  // no letter: the console, but the user from the text
      {"CA F6ABC-1", 1, "F6ABC"},
      {"CH F6ABC-1", 8, "F6ABC"},
      {"CI F6ABC-1", -1, "F6ABC"},  // beyond "H": left out
      {"CZ F6ABC-1", -1, "F6ABC"},
      {"Ca F6ABC-1", -1, "F6ABC"},  // not a port letter
      {"CA F6ABCDEF-1", 1, "F6ABCD"},
  };
  for (const auto& c : cases) {
    reset_store(store);
    const Log log = {line("0101100000", 3, c.code_and_text), line("0101100500", 3, "XB")};
    enter_lists(log);
    for (int port = 0; port < PORT_COUNT; ++port) {
      pass(port, log);
      // The same 0 or 1 serves all three checks; the connection runs from 10:00:00 to 10:05:00,
      // hence 300 seconds in its own pass and none in the others.
      const Counter expected = port == c.port ? 1 : 0;
      EXPECT_EQ(count(c.user, FN_NBC, P), expected) << c.code_and_text << " port " << port;
      EXPECT_EQ(count(c.user, FN_XB, P), expected) << c.code_and_text << " port " << port;
      EXPECT_EQ(seconds(c.user, P), expected * 300) << c.code_and_text << " port " << port;
    }
    EXPECT_EQ(count(c.user, FN_NBC, T), c.port >= 0 ? 1u : 0u) << c.code_and_text;
    EXPECT_NE(user(c.user), 0) << "the first pass enters every connection's user";
  }
}

// Without a dash the callsign is empty, and an empty callsign is what marks a channel as free. The
// connection still counts for the empty user name, but the "DDIR" and "XB" lines find no
// connection on channel 5.
TEST_F(Accounting, ConnectionWithoutDashCountsButLeavesItsChannelFree) {
  run_log({line("0101100000", 5, "CA NODASH"), line("0101101000", 5, "DDIR"),
           line("0101110000", 5, "XB")});
  EXPECT_EQ(count("", FN_NBC, T), 1u);
  EXPECT_EQ(function_sum("", T), 0u);
  EXPECT_EQ(store.user_connect_seconds[0][T], 0);
}

// The new connection overwrites the channel record, so the first one loses its time and gets no
// disconnection. The "XB" credits F6XYZ from 10:30 to 11:00, 1800 seconds.
TEST_F(Accounting, SecondConnectionOnAnOpenChannelReplacesTheFirst) {
  run_log({line("0101100000", 5, "CA F6ABC-1"), line("0101103000", 5, "CA F6XYZ-2"),
           line("0101110000", 5, "XB")});
  EXPECT_EQ(seconds("F6XYZ", T), 1800);
  EXPECT_EQ(count("F6XYZ", FN_XB, T), 1u);
  EXPECT_EQ(seconds("F6ABC", T), 0);
  EXPECT_EQ(count("F6ABC", FN_NBC, T), 1u);
  EXPECT_EQ(count("F6ABC", FN_XB, T), 0u);
}

// Codes must match in full and in case: "DDI" gives the command "DI", which is in no group, and
// "dDIR" starts with a letter that account_line does not dispatch. In "YYU" the second "Y" is
// skipped and the third character decides.
TEST_F(Accounting, FileAndYappCommandsCountTheirColumn) {
  const struct {
    std::string_view code;
    int column;  // -1: no column
  } cases[] = {
      {"DDIR", FN_DR}, {"DPUT", FN_DE}, {"DYPU", FN_DE}, {"DEDI", FN_DE}, {"DXPU", FN_DE},
      {"DGET", FN_DL}, {"DTYP", FN_DL}, {"DYGE", FN_DL}, {"DXGE", FN_DL}, {"DDEL", -1},
      {"DDI", -1},     {"D", -1},       {"YU", FN_YE},   {"YD", FN_YL},   {"YW", FN_YR},
      {"YI", FN_YC},   {"YYU", FN_YE},  {"YYD", FN_YL},  {"YYW", FN_YR},  {"YYI", FN_YC},
      {"YZ", -1},      {"YYZ", -1},     {"Y", -1},       {"dDIR", -1},    {"QDIR", -1},
  };
  for (const auto& c : cases) {
    reset_store(store);
    // The second line on channel 8, where nobody connected, must add nothing; otherwise the sum
    // row would show 2.
    run_log({line("0101100000", 7, "CA F6ABC-1"), line("0101100100", 7, std::string(c.code) + " x"),
             line("0101100200", 8, std::string(c.code) + " free channel")});
    for (int f = FN_XB; f < USER_FUNCTION_COUNT; ++f) {
      const Counter expected = f == c.column ? 1 : 0;
      EXPECT_EQ(store.user_function_counts[user("F6ABC")][f][T], expected) << c.code << " " << f;
      EXPECT_EQ(store.user_function_counts[0][f][T], expected) << c.code << " " << f;
    }
  }
}

// An unknown or absent letter ("XZ", "X") has no column, yet it ends the connection like the
// others: the time is credited and the channel freed.
TEST_F(Accounting, DisconnectionCountsItsLetterCreditsTheTimeAndFreesTheChannel) {
  const struct {
    std::string_view code;
    int column;
  } cases[] = {{"XB", FN_XB}, {"XD", FN_XD},    {"XT", FN_XT}, {"XE", FN_XE},
               {"XI", FN_XI}, {"XF", FN_XF_MK}, {"XZ", -1},    {"X", -1}};
  for (const auto& c : cases) {
    reset_store(store);
    // The "DDIR" and the second "XB" come after the channel was freed and must leave no trace.
    // From 10:00:00 to 10:05:30 makes the 330 seconds.
    run_log({line("0101100000", 5, "CA F6ABC-1"), line("0101100530", 5, c.code),
             line("0101100600", 5, "DDIR"), line("0101100700", 5, "XB")});
    for (int f = FN_XB; f < USER_FUNCTION_COUNT; ++f) {
      // "XF" shares its column with the killed messages: its port half only.
      const Counter port_expected = f == c.column ? 1 : 0;
      const Counter total_expected = f == c.column && f != FN_XF_MK ? 1 : 0;
      EXPECT_EQ(count("F6ABC", static_cast<UserFunction>(f), P), port_expected) << c.code << f;
      EXPECT_EQ(count("F6ABC", static_cast<UserFunction>(f), T), total_expected) << c.code << f;
      EXPECT_EQ(store.user_function_counts[0][f][P], port_expected) << c.code << f;
    }
    EXPECT_EQ(seconds("F6ABC", P), 330) << c.code;
    EXPECT_EQ(seconds("F6ABC", T), 330) << c.code;
    EXPECT_EQ(store.user_connect_seconds[0][T], 330) << c.code;
    EXPECT_TRUE(store.channels[5].callsign.empty()) << c.code;
  }
}

// An end earlier in the day than the start gets 86400 seconds added: 23:59:00 is 86340 and
// 00:01:00 is 60, so 86460 - 86340 = 120. Equal times give 0 rather than a full day, because the
// comparison is strict.
TEST_F(Accounting, ConnectionTimeComparesOnlyTheTimesOfDay) {
  const struct {
    std::string_view connect;
    std::string_view disconnect;
    Sum seconds;
  } cases[] = {
      {"0101235900", "0102000100", 120},   // across midnight
      {"0101100000", "0102110000", 3600},  // a day later: the day is not compared
      {"0101100000", "0101100000", 0},
      {"0101120000", "0101115959", 86399},  // earlier in the day: taken as past midnight
      {"0101000000", "0101235959", 86399},
  };
  for (const auto& c : cases) {
    reset_store(store);
    run_log({line(c.connect, 1, "CA F6ABC-1"), line(c.disconnect, 1, "XT")});
    EXPECT_EQ(seconds("F6ABC", T), c.seconds) << c.connect << " to " << c.disconnect;
  }
}

// Port B's "DDIR" at 11:00 is the last line, so it ends both open connections: F6ABC from 10:00
// gets 3600 seconds and F6XYZ from 10:30 gets 1800, in the pass of its own port.
TEST_F(Accounting, OpenConnectionsAreCreditedUpToTheLastLineOfTheLog) {
  const Log log = {line("0101100000", 5, "CA F6ABC-1"), line("0101103000", 6, "CB F6XYZ-1"),
                   line("0101110000", 6, "DDIR")};
  enter_lists(log);
  pass(1, log);
  EXPECT_EQ(seconds("F6ABC", P), 3600) << "up to the last line, although it is port B's";
  EXPECT_EQ(function_sum("F6ABC", P), 0u) << "no disconnection column";
  EXPECT_EQ(store.channels[5].callsign, "F6ABC") << "crediting frees no channel";
  // Channel 5 still holds F6ABC from the first pass. Its port letter "A" keeps it out of this
  // pass's crediting, so the total for F6ABC stays at 3600 and the sum row ends at 5400.
  pass(2, log);
  EXPECT_EQ(seconds("F6XYZ", P), 1800);
  EXPECT_EQ(seconds("F6ABC", T), 3600);
  EXPECT_EQ(store.user_connect_seconds[0][T], 5400);
}

// Only the first two characters are compared, so "SQUIT" acts like "SQ". At 10:10 port A's
// connection is 600 seconds old and port B's 300; each is credited in its own pass.
TEST_F(Accounting, SystemLinesFreeEveryChannelAndOnlySqCreditsFirst) {
  const struct {
    std::string_view system_line;
    Sum seconds_a;  // connected at 10:00 on port A
    Sum seconds_b;  // connected at 10:05 on port B
  } cases[] = {
      {"SQ", 600, 300}, {"SQUIT", 600, 300}, {"SR restart", 0, 0}, {"S", 0, 0}, {"SX", 0, 0}};
  for (const auto& c : cases) {
    reset_store(store);
    // The "XB" lines at 10:20 meet channels that are already free. The closing "SR" makes sure
    // that the crediting at the end of the pass finds no open channel either.
    const Log log = {line("0101100000", 5, "CA F6ABC-1"),  line("0101100500", 6, "CB F6XYZ-1"),
                     line("0101101000", 0, c.system_line), line("0101102000", 5, "XB"),
                     line("0101102000", 6, "XB"),          line("0101103000", 9, "SR")};
    enter_lists(log);
    pass(1, log);
    EXPECT_EQ(seconds("F6ABC", P), c.seconds_a) << c.system_line;
    EXPECT_EQ(count("F6ABC", FN_XB, P), 0u) << c.system_line << ": the channel was freed";
    pass(2, log);
    EXPECT_EQ(seconds("F6XYZ", P), c.seconds_b) << c.system_line;
    EXPECT_EQ(count("F6XYZ", FN_XB, P), 0u) << c.system_line;
    EXPECT_EQ(store.user_connect_seconds[0][T], c.seconds_a + c.seconds_b) << c.system_line;
  }
}

TEST_F(Accounting, MessageLettersAndTheConsoleRules) {
  struct Expected {
    Counter me, ml, killed, received_forward, received_reverse, refused, forwarded;
    std::uint16_t partners;
  };
  // A partner entry appears for the four forward letters "W", "<", ">" and "F" alone; a refusal
  // ("N") counts but enters no partner. On the console the letters from "W" on are dropped before
  // any counter is touched.
  const struct {
    char letter;
    Expected on_port;      // any port but the console
    bool same_on_console;  // else nothing at all on the console
  } cases[] = {
      {'L', {0, 0, 0, 0, 0, 0, 0, 0}, true},  {'S', {1, 0, 0, 0, 0, 0, 0, 0}, true},
      {'C', {1, 0, 0, 0, 0, 0, 0, 0}, true},  {'R', {0, 1, 0, 0, 0, 0, 0, 0}, true},
      {'K', {0, 0, 1, 0, 0, 0, 0, 0}, true},  {'W', {1, 0, 0, 1, 0, 0, 0, 1}, false},
      {'N', {0, 0, 0, 0, 0, 1, 0, 0}, false}, {'<', {1, 0, 0, 0, 1, 0, 0, 1}, false},
      {'>', {0, 0, 0, 0, 0, 0, 1, 1}, false}, {'F', {0, 0, 0, 0, 0, 0, 1, 1}, false},
      {'Z', {0, 0, 0, 0, 0, 0, 0, 0}, true},
  };
  for (const auto& c : cases) {
    for (const bool console_port : {false, true}) {
      reset_store(store);
      const std::string name = console_port ? "SYSOP" : "F6BBS";
      const std::string code = std::string("M") + c.letter + " P 1234 [100] F:F6ABC";
      const Log log = {line("0101100000", 2, console_port ? "C@ sysop" : "CA F6BBS-1"),
                       line("0101100100", 2, code)};
      enter_lists(log);
      // A single pass, so the port and total halves must agree, except in the shared column
      // FN_XF_MK, which is checked separately below.
      pass(console_port ? 0 : 1, log);
      const Expected none{};
      const Expected& e = console_port && !c.same_on_console ? none : c.on_port;
      const std::string what = std::string(1, c.letter) + (console_port ? " on @" : " on A");
      for (const Scope s : {P, T}) {
        EXPECT_EQ(count(name, FN_ME, s), e.me) << what;
        EXPECT_EQ(count(name, FN_ML, s), e.ml) << what;
        EXPECT_EQ(store.messages_killed[s], e.killed) << what;
        EXPECT_EQ(store.messages_received_forward[s], e.received_forward) << what;
        EXPECT_EQ(store.messages_received_reverse[s], e.received_reverse) << what;
        EXPECT_EQ(store.messages_refused[s], e.refused) << what;
        EXPECT_EQ(store.messages_forwarded[s], e.forwarded) << what;
      }
      // A killed message goes to the shared column's total half only.
      EXPECT_EQ(count(name, FN_XF_MK, T), e.killed) << what;
      EXPECT_EQ(store.user_function_counts[0][FN_XF_MK][T], e.killed) << what;
      EXPECT_EQ(count(name, FN_XF_MK, P), 0u) << what;
      EXPECT_EQ(store.partner_count, e.partners) << what;
    }
  }
}

// Of the five message lines, two receive (1000 + 500 bytes) and two send (2000 + 0, as "MF" has no
// size). One forward falls in hour 9 and three in hour 10; the "MN" line adds neither a forward
// nor its 77 bytes.
TEST_F(Accounting, ForwardEventsBookThePartnerAndTheForwardTables) {
  run_log({line("0101093000", 4, "CB F6BBS-1"), line("0101094000", 4, "MW B 12 [1000] F:F6A"),
           line("0101101000", 4, "M< P 13 [500]"), line("0101101500", 4, "M> P 14 [2000]"),
           line("0101102000", 4, "MF P 15"), line("0101103000", 4, "MN P 16 [77]")},
          2);
  const std::uint16_t p = partner("F6BBS");
  ASSERT_EQ(p, 1);
  for (const Scope s : {P, T}) {
    EXPECT_EQ(store.partner_message_counts[p][DIR_RECEIVED][s], 2u);
    EXPECT_EQ(store.partner_message_bytes[p][DIR_RECEIVED][s], 1500);
    EXPECT_EQ(store.partner_message_counts[p][DIR_SENT][s], 2u);
    EXPECT_EQ(store.partner_message_bytes[p][DIR_SENT][s], 2000);
    EXPECT_EQ(store.forwards_per_day_hour[day("0101")][9][s], 1u);
    EXPECT_EQ(store.forwards_per_day_hour[day("0101")][10][s], 3u);
    EXPECT_EQ(store.forwards_per_day_hour[0][10][s], 3u);
  }
  // Four forwards, each in its day row and the sum row, in both halves.
  EXPECT_EQ(day_hour_total(store.forwards_per_day_hour), 16u) << "refused is no forward";
  EXPECT_EQ(store.partner_link_state[p], LINK_FORWARDING) << "a connection without its X";
  // Both directions feed the one link sum: 1000 + 500 + 2000 + 0. It would be cleared by the
  // disconnection, which this log does not have.
  EXPECT_EQ(store.partner_link_bytes[p], 3500);
}

// The closing bracket is searched after the opening one, so "]5[7]" gives 7. A leading blank or
// sign is accepted, a trailing blank is not, and a value outside 32 bits signed gives 0. The
// message is counted in each case, whatever its size.
TEST_F(Accounting, MessageSizeIsTheNumberInTheFirstBrackets) {
  const struct {
    std::string_view text;
    Sum size;
  } cases[] = {
      {"B 12 [1000] F:F6A", 1000},
      {"[ 12]", 12},
      {"[+5]", 5},
      {"[-5]", -5},
      {"[x]", 0},
      {"[12", 0},
      {"[12 ]", 0},
      {"[]", 0},
      {"]5[7]", 7},
      {"[3][4]", 3},
      {"no size", 0},
      {"[2147483647]", 2147483647},
      {"[2147483648]", 0},
      {"[99999999999]", 0},
      {"[-2147483648]", -2147483648LL},
  };
  for (const auto& c : cases) {
    reset_store(store);
    run_log(
        {line("0101100000", 4, "CA F6BBS-1"), line("0101100100", 4, "MW " + std::string(c.text))});
    EXPECT_EQ(store.partner_message_bytes[1][DIR_RECEIVED][T], c.size) << c.text;
    EXPECT_EQ(store.partner_message_counts[1][DIR_RECEIVED][T], 1u) << c.text;
  }
}

// 2147483647 twice plus 2 is 4294967296, one more than 32 bits can hold. The sum has to survive
// both in the message bytes and in the link bytes that the disconnection moves to the efficiency
// table.
TEST_F(Accounting, ByteSumsDoNotWrapAt32Bits) {
  run_log({line("0101100000", 4, "CA F6BBS-1"), line("0101100100", 4, "MW [2147483647]"),
           line("0101100200", 4, "MW [2147483647]"), line("0101100300", 4, "MW [2]"),
           line("0101100400", 4, "XB")});
  EXPECT_EQ(store.partner_message_bytes[1][DIR_RECEIVED][T], 4294967296LL);
  EXPECT_EQ(store.efficiency_bytes[1][T], 4294967296LL);
  EXPECT_EQ(store.efficiency_seconds[1][T], 240);
}

TEST_F(Accounting, CountersPass65535) {
  const Log log = {line("0101100000", 4, "CA F6ABC-1"), line("0101100100", 4, "DDIR"),
                   line("0101100200", 4, "MK")};
  enter_lists(log);
  // Taken once before the lines run, and used as a plain index from then on.
  const std::uint16_t u = user("F6ABC");
  // Each counter starts at 65535 and gets one more event, so a 16-bit counter would end at 0. The
  // lines are accounted directly and not through pass(), which would clear the port half set here.
  for (const int s : {P, T}) {
    store.user_function_counts[u][FN_DR][s] = 65535;
    store.user_function_counts[0][FN_DR][s] = 65535;
    store.connections_per_day_hour[0][10][s] = 65535;
    store.messages_killed[s] = 65535;
  }
  state.current_port_index = 1;
  for (const std::string& text : log) {
    cut_log_line(text, state.line);
    account_line(run);
  }
  for (const Scope s : {P, T}) {
    EXPECT_EQ(store.user_function_counts[u][FN_DR][s], 65536u);
    EXPECT_EQ(store.user_function_counts[0][FN_DR][s], 65536u);
    EXPECT_EQ(store.connections_per_day_hour[0][10][s], 65536u);
    EXPECT_EQ(store.messages_killed[s], 65536u);
  }
}

// The efficiency tables get bytes and time at the disconnection, and only if the link is not
// excluded and has moved more than 0 bytes. One reading, listing, file, YAPP, writing or killing
// event after the first forward excludes the link until the connection ends, so the earlier bytes
// are lost to the tables too.
TEST_F(Accounting, EfficiencyComesOnlyFromForwardingOnlyConnections) {
  const struct {
    std::string_view name;
    std::vector<std::string_view> middle;  // lines between the connection and its end
    Sum bytes;
    Sum seconds;
  } cases[] = {
      {"two forwards", {"MW [1000]", "M> [2000]"}, 3000, 300},
      {"and a read", {"MW [1000]", "MR 12", "M> [2000]"}, 0, 0},
      {"and a list", {"MW [1000]", "ML", "M> [2000]"}, 0, 0},
      {"and a file command", {"MW [1000]", "DDIR", "M> [2000]"}, 0, 0},
      {"and a YAPP line", {"M> [2000]", "YU"}, 0, 0},
      {"and a written message", {"M> [2000]", "MS [10]"}, 0, 0},
      // Before its first forward the partner is not known by name, so nothing excludes it.
      {"a read before", {"MR 12", "M> [2000]"}, 2000, 300},
      {"and a killed message", {"M> [2000]", "MK"}, 0, 0},
      {"without sizes", {"MW", "M> x"}, 0, 0},
      {"refused only", {"MN [500]"}, 0, 0},
  };
  for (const auto& c : cases) {
    reset_store(store);
    Log log = {line("0101100000", 4, "CA F6BBS-1")};
    // The middle lines share the stamp 10:01:00; the time credited runs from the connection at
    // 10:00:00 to the "XB" at 10:05:00, 300 seconds.
    for (std::string_view middle : c.middle) log.push_back(line("0101100100", 4, middle));
    log.push_back(line("0101100500", 4, "XB"));
    run_log(log);
    // The partner must already be known by name for the disconnection to find it: the
    // first connection of a new partner only opens its entry through the forward event.
    const std::uint16_t p = partner("F6BBS");
    // A refusal enters no partner, so the lookup gives 0 and the checks below read row 0, which
    // the efficiency booking leaves alone.
    EXPECT_EQ(p, c.name == "refused only" ? 0 : 1) << c.name;
    EXPECT_EQ(store.efficiency_bytes[p][T], c.bytes) << c.name;
    EXPECT_EQ(store.efficiency_seconds[p][T], c.seconds) << c.name;
    EXPECT_EQ(store.efficiency_bytes[p][P], c.bytes) << c.name;
    EXPECT_EQ(store.partner_link_state[p], LINK_IDLE) << c.name;
    EXPECT_EQ(store.partner_link_bytes[p], 0) << c.name;
  }
}

// A known partner's connection turns an idle link into a forwarding one and any other state into
// an excluded one, with the bytes set to 0. Excluding keeps the bytes but stops the adding (50
// stays 50), and a disconnection or system line returns to idle.
TEST_F(Accounting, PartnerLinkStateFollowsItsConnections) {
  state.current_port_index = 1;
  const struct {
    std::string text;
    LinkState state;
    Sum link_bytes;
  } steps[] = {
      {line("0101100000", 5, "CA F6BBS-1"), LINK_IDLE, 0},  // not a partner yet
      {line("0101100100", 5, "MW [100]"), LINK_FORWARDING, 100},
      {line("0101100200", 5, "M< [20]"), LINK_FORWARDING, 120},
      {line("0101100300", 5, "XB"), LINK_IDLE, 0},
      {line("0101100400", 5, "CA F6BBS-1"), LINK_FORWARDING, 0},
      {line("0101100500", 5, "MW [30]"), LINK_FORWARDING, 30},
      {line("0101100600", 6, "CA F6BBS-1"), LINK_EXCLUDED, 0},  // a second one while open
      {line("0101100700", 6, "MW [40]"), LINK_EXCLUDED, 0},
      {line("0101100800", 6, "XD"), LINK_IDLE, 0},
      {line("0101100900", 5, "M> [50]"), LINK_FORWARDING, 50},  // still open on channel 5
      {line("0101101000", 5, "YD"), LINK_EXCLUDED, 50},
      {line("0101101100", 5, "M> [60]"), LINK_EXCLUDED, 50},
      {line("0101101200", 9, "SX"), LINK_IDLE, 0},
      {line("0101101300", 5, "M> [70]"), LINK_IDLE, 0},  // the channel was freed
  };
  Log log;
  for (const auto& step : steps) log.push_back(step.text);
  // All lines are entered first because the steps are accounted one at a time, without pass(), so
  // that the state can be read after each.
  enter_lists(log);
  for (const auto& step : steps) {
    cut_log_line(step.text, state.line);
    account_line(run);
    const std::uint16_t p = partner("F6BBS");
    EXPECT_EQ(store.partner_link_state[p], step.state) << step.text;
    EXPECT_EQ(store.partner_link_bytes[p], step.link_bytes) << step.text;
  }
  // Only the first connection qualifies: 100 + 20 bytes from 10:00 to 10:03, 180 seconds. The one
  // on channel 6 was excluded, and the one on channel 5 ended by a system line, which books no
  // efficiency.
  EXPECT_EQ(store.efficiency_bytes[1][P], 120);
  EXPECT_EQ(store.efficiency_seconds[1][P], 180);
}

TEST_F(Accounting, LinkStateCarriesIntoTheNextPass) {
  // F6BBS forwards on port A and stays connected to the end; on port B it then connects,
  // forwards and disconnects, but its state from port A's pass excludes that connection.
  const Log log = {line("0101100000", 5, "CA F6BBS-1"), line("0101100100", 5, "MW [100]"),
                   line("0101110000", 6, "CB F6BBS-1"), line("0101110100", 6, "MW [200]"),
                   line("0101110500", 6, "XB")};
  enter_lists(log);
  pass(1, log);
  EXPECT_EQ(store.partner_link_state[1], LINK_FORWARDING);
  // The "CB" line finds the link already forwarding and so excludes it. The 200 bytes still count
  // as message bytes, 100 + 200 = 300, but the "XB" books no efficiency and sets the link back to
  // idle.
  pass(2, log);
  EXPECT_EQ(store.partner_link_state[1], LINK_IDLE);
  EXPECT_EQ(store.partner_message_bytes[1][DIR_RECEIVED][T], 300);
  EXPECT_EQ(store.efficiency_bytes[1][T], 0);
  EXPECT_EQ(store.efficiency_seconds[1][T], 0);
}

// Two BBSs exceed the limit and send two messages each, hence 4 in the shared entry. At their "XB"
// the lookup goes by their own name, which is in no entry, so nothing reaches the efficiency
// table; listed BBS39 gets 100 + 100 bytes over 180 seconds.
TEST_F(Accounting, PartnersBeyondTheLimitShareTheLastEntryWithoutEfficiency) {
  Log log;
  for (int i = 1; i <= MAX_PARTNERS + 2; ++i) {
    const std::string name = "BBS" + std::to_string(i);
    log.push_back(line("0101100000", 1, "CA " + name + "-1"));
    log.push_back(line("0101100100", 1, "MW [100]"));
    log.push_back(line("0101100200", 1, "MW [100]"));
    log.push_back(line("0101100300", 1, "XB"));
  }
  run_log(log);
  EXPECT_EQ(store.partner_count, MAX_PARTNERS);
  EXPECT_EQ(store.partner_names[OTHERS_PARTNER_INDEX], "Others");
  EXPECT_EQ(store.partner_message_counts[OTHERS_PARTNER_INDEX][DIR_RECEIVED][T], 4u);
  EXPECT_EQ(store.efficiency_bytes[OTHERS_PARTNER_INDEX][T], 0);
  EXPECT_EQ(store.efficiency_bytes[partner("BBS39")][T], 200);
  EXPECT_EQ(store.efficiency_seconds[partner("BBS39")][T], 180);
}

TEST_F(Accounting, OverflowEntriesTakeTheNameOfTheBuild) {
  // A second run over the same state with other texts: the overflow name comes from the run handed
  // to account_line, not from the store.
  StatisticsRun french{state, FRENCH_STATISTICS_TEXTS, platform};
  // Fills both lists to their limits by hand, so that the first new callsign has to go to the
  // overflow entries.
  for (int i = 1; i <= MAX_PARTNERS; ++i) store.partner_names[i].assign("B" + std::to_string(i));
  store.partner_count = MAX_PARTNERS;
  for (int i = 1; i <= MAX_USERS; ++i) store.user_names[i].assign("U" + std::to_string(i));
  store.user_count = MAX_USERS;
  state.current_port_index = 1;
  for (const std::string& text :
       {line("0101100000", 1, "CA NEWBBS-1"), line("0101100100", 1, "MW [5]")}) {
    cut_log_line(text, state.line);
    account_line(french);
  }
  EXPECT_EQ(store.user_names[OTHERS_USER_INDEX], "Autres");
  EXPECT_EQ(store.partner_names[OTHERS_PARTNER_INDEX], "Autres");
  EXPECT_EQ(store.user_function_counts[OTHERS_USER_INDEX][FN_ME][P], 1u);
  EXPECT_EQ(store.partner_message_bytes[OTHERS_PARTNER_INDEX][DIR_RECEIVED][P], 5);
}

// Home or foreign depends on whether the text after the first "F:", at most six characters and
// ended by a blank, starts with a prefix. The bulletin mark is read apart from that, at the first
// blank of the text: in "PB F:F6A" the character before it is "B".
TEST_F(Accounting, MessageOriginsCountHomeAndForeignMessagesAndBulletins) {
  struct Origins {
    Counter home, home_bulletins, foreign, foreign_bulletins;
  };
  const struct {
    std::string_view code_and_text;
    Origins expected;
  } cases[] = {
      {"MS P 12 F:F6ABC [100]", {1, 0, 0, 0}},
      {"MS B 12 F:DL1ABC", {0, 0, 1, 1}},
      {"MC B F:ON4XYZ", {1, 1, 0, 0}},
      {"MW PB F:F6A", {1, 1, 0, 0}},  // the character before the first blank
      {"M< BF:F6ABC", {1, 1, 0, 0}},  // no blank: the first character
      {"MS  B F:F6A", {1, 0, 0, 0}},  // a leading blank: no bulletin mark
      {"MS P F:ONX", {1, 0, 0, 0}},
      {"MS P F:O", {0, 0, 1, 0}},         // shorter than the prefix "ON"
      {"MS P F:F 6", {1, 0, 0, 0}},       // the origin ends at a blank
      {"MS P F:XXF6ABCD", {0, 0, 1, 0}},  // only the start of the origin counts
      {"MS P F:", {0, 0, 1, 0}},
      {"MS P no origin", {0, 0, 0, 0}},
      {"MS B F:F6ABC F:DL1", {1, 1, 0, 0}},  // the first "F:" only
      {"MR B F:F6ABC", {0, 0, 0, 0}},        // reading, sending and killing book no origin
      {"M> B F:F6ABC", {0, 0, 0, 0}},
      {"MK B F:F6ABC", {0, 0, 0, 0}},
      {"ML B F:F6ABC", {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    reset_store(store);
    // The prefixes are numbered from 1; entry 0 is not compared.
    state.config.call_prefixes[1] = "F";
    state.config.call_prefixes[2] = "ON";
    state.config.call_prefix_count = 2;
    // Port B's pass follows as a check: these four counters have no halves, so a message accounted
    // in more than its own port's pass would show as 2.
    run_log({line("0101100000", 3, "CA F6ABC-1"), line("0101100100", 3, c.code_and_text)}, 2);
    EXPECT_EQ(store.home_messages, c.expected.home) << c.code_and_text;
    EXPECT_EQ(store.home_bulletins, c.expected.home_bulletins) << c.code_and_text;
    EXPECT_EQ(store.foreign_messages, c.expected.foreign) << c.code_and_text;
    EXPECT_EQ(store.foreign_bulletins, c.expected.foreign_bulletins) << c.code_and_text;
  }
}

// With a prefix count of 0 the origin is not looked at, so the message is neither home nor
// foreign. An empty prefix is different: any text starts with it, which makes even DL1ABC a home
// message.
TEST_F(Accounting, OriginsNeedPrefixesAndAnEmptyPrefixMatchesEveryOrigin) {
  const Log log = {line("0101100000", 3, "CA F6ABC-1"), line("0101100100", 3, "MS B F:DL1ABC")};
  run_log(log);
  EXPECT_EQ(store.home_messages + store.foreign_messages, 0u) << "no prefixes: no origins";

  reset_store(store);
  state.config.call_prefixes[1] = "ON";
  state.config.call_prefixes[2] = "";
  state.config.call_prefix_count = 2;
  run_log(log);
  EXPECT_EQ(store.home_messages, 1u);
  EXPECT_EQ(store.home_bulletins, 1u);
  EXPECT_EQ(store.foreign_messages, 0u);
}

// The connection line counts by its own port letter, but no channel record is kept, so the lines
// after it find no user or port. The "MW" on channel 60 therefore adds nothing, and the 1 expected
// for received messages comes from channel 2.
TEST_F(Accounting, ChannelsBeyondTheTableCountOnlyTheirConnection) {
  // F6BBS becomes a partner on channel 2 first, so that its link state can be seen.
  const Log log = {line("0101090000", 2, "CA F6BBS-1"),  line("0101090100", 2, "MW [10]"),
                   line("0101090200", 2, "XB"),          line("0101100000", 60, "CA F6BBS-1"),
                   line("0101100100", 60, "MW [500]"),   line("0101100200", 60, "DDIR"),
                   line("0101100300", 99, "CA F6ABC-1"), line("0101100400", 99, "XB")};
  enter_lists(log);
  pass(1, log);
  EXPECT_EQ(count("F6BBS", FN_NBC), 2u);
  EXPECT_EQ(count("F6ABC", FN_NBC), 1u);
  EXPECT_EQ(store.connections_per_day_hour[day("0101")][10][P], 2u);
  EXPECT_EQ(store.partner_link_state[partner("F6BBS")], LINK_FORWARDING)
      << "the connection on channel 60 opened its link";
  EXPECT_EQ(store.partner_message_counts[1][DIR_RECEIVED][P], 1u) << "its later lines: nothing";
  EXPECT_EQ(count("F6BBS", FN_DR), 0u);
  EXPECT_EQ(count("F6ABC", FN_XB), 0u);
  EXPECT_EQ(seconds("F6ABC"), 0);
  for (const ChannelRecord& channel : store.channels) EXPECT_TRUE(channel.callsign.empty());

  // The channel number has to be tested before it is used as an index, on the connection line and
  // on the later lines alike.
  LogLine wide;  // a channel number the two digits of a log cannot give
  wide.time_stamp = "0101110000";
  wide.channel_number = 255;
  wide.event_code = "CA";
  wide.event_text = "F6ABC-1";
  account(wide);
  wide.event_code = "XB";
  account(wide);
  EXPECT_EQ(count("F6ABC", FN_NBC), 2u);
  EXPECT_EQ(count("F6ABC", FN_XB), 0u);
}

TEST_F(Accounting, HourBeyondTheDayIsLeftOutOfTheDayHourTablesOnly) {
  // Only the first line of a port pass reaches here unchecked; whatever its hour, the rest
  // of the line is accounted.
  enter_lists({line("0101100000", 5, "CA F6BBS-1"), line("0101100100", 5, "MW [10]")});
  state.current_port_index = 1;
  // Hours 24, 99 and -1: above the table at both distances, and below it, where a test of the
  // upper bound alone would let the index through.
  for (const std::string_view stamp : {"0101240000", "0101990000", "0101-10000"}) {
    // Clears the port half so that each stamp is checked against 1. The day-hour totals need no
    // clearing, as nothing may ever be added to them here.
    reset_scope(store, PORT_SCOPE);
    LogLine l;
    l.time_stamp = stamp;
    l.channel_number = 5;
    l.event_code = "CA";
    l.event_text = "F6BBS-1";
    account(l);
    l.event_code = "MW";
    l.event_text = "[10]";
    account(l);
    EXPECT_EQ(day_hour_total(store.connections_per_day_hour), 0u) << stamp;
    EXPECT_EQ(day_hour_total(store.forwards_per_day_hour), 0u) << stamp;
    EXPECT_EQ(count("F6BBS", FN_NBC), 1u) << stamp;
    EXPECT_EQ(count("F6BBS", FN_ME), 1u) << stamp;
    EXPECT_EQ(store.partner_message_counts[1][DIR_RECEIVED][P], 1u) << stamp;
    EXPECT_EQ(store.channels[5].connect_stamp, stamp);
  }
}

// A connection of an unlisted user adds nothing to FN_NBC, not even in the sum row, while later
// commands and the time do go to the sum row. The time runs from 10:00:00 to 10:02:00, 120
// seconds, although the two stamps name different days.
TEST_F(Accounting, EntriesMissingFromTheListsCountOnceInTheSumRows) {
  // A port pass's first line is read without the first pass's end test, so it may hold a
  // day and a user that the lists never got.
  enter_lists({line("0101090000", 1, "CA F6ABC-1")});
  state.current_port_index = 1;
  LogLine l;
  l.time_stamp = "1231100000";
  l.channel_number = 5;
  l.event_code = "CA";
  l.event_text = "NOBODY-1";
  account(l);
  EXPECT_EQ(store.connections_per_day_hour[0][10][P], 1u);
  EXPECT_EQ(day_hour_total(store.connections_per_day_hour), 2u) << "row 0, both halves";
  EXPECT_EQ(store.user_function_counts[0][FN_NBC][P], 0u) << "an unknown user: no NbC";
  l.time_stamp = "0101100100";
  l.event_code = "DDIR";
  account(l);
  l.time_stamp = "0101100200";
  l.event_code = "XB";
  account(l);
  EXPECT_EQ(store.user_function_counts[0][FN_DR][P], 1u);
  EXPECT_EQ(store.user_function_counts[0][FN_XB][P], 1u);
  EXPECT_EQ(store.user_connect_seconds[0][P], 120);
}

// The expected figures fix the limits: 302 connections are MAX_USERS + 2 plus the one left open,
// so MAX_USERS is 299, and 38 connections by day are MAX_DAYS + 2, so MAX_DAYS is 36.
TEST_F(Accounting, UsersAndDaysBeyondTheLimitsUseTheOverflowEntries) {
  Log log;
  for (int i = 1; i <= MAX_USERS + 2; ++i) {
    log.push_back(line("0101100000", 1, "CA U" + std::to_string(i) + "-1"));
    log.push_back(line("0101100100", 1, "XB"));
  }
  log.push_back(line("0101110000", 2, "CA U301-1"));  // left open at the end
  // Moves the last time stamp to 12:00 and counts for nothing itself, as channel 3 is free. The
  // open U301 would be due 3600 seconds, but the crediting looks up its own name without the
  // overflow entry and skips it.
  log.push_back(line("0101120000", 3, "DDIR"));
  run_log(log);
  EXPECT_EQ(store.user_count, MAX_USERS);
  EXPECT_EQ(store.user_names[OTHERS_USER_INDEX], "Others");
  // The two users past the limit connect once each, and U301 once more at 11:00: 3. Two of these
  // are ended by an "XB" after 60 seconds, which makes the 120 below.
  EXPECT_EQ(store.user_function_counts[OTHERS_USER_INDEX][FN_NBC][T], 3u);
  EXPECT_EQ(store.user_function_counts[OTHERS_USER_INDEX][FN_XB][T], 2u);
  EXPECT_EQ(store.user_connect_seconds[OTHERS_USER_INDEX][T], 120)
      << "an open connection of the overflow entry is not credited";
  EXPECT_EQ(store.user_function_counts[0][FN_NBC][T], 302u);
  EXPECT_EQ(store.user_connect_seconds[0][T], 301 * 60);

  reset_store(store);
  log.clear();
  for (int d = 1; d <= MAX_DAYS + 2; ++d) {
    char stamp[16];
    // The loop number fills the month digits, giving a new four-character day key each time.
    // Values above 12 do no harm, since the keys are looked up as text.
    std::snprintf(stamp, sizeof stamp, "%02d01100000", d);
    log.push_back(line(stamp, 1, "CA F6ABC-1"));
    log.push_back(line(stamp, 1, "MW [1]"));
  }
  run_log(log);
  EXPECT_EQ(store.day_count, MAX_DAYS);
  EXPECT_EQ(store.day_keys[OVERFLOW_DAY_INDEX], "9999");
  EXPECT_EQ(store.connections_per_day_hour[OVERFLOW_DAY_INDEX][10][T], 2u);
  EXPECT_EQ(store.forwards_per_day_hour[OVERFLOW_DAY_INDEX][10][T], 2u);
  EXPECT_EQ(store.connections_per_day_hour[MAX_DAYS][10][T], 1u);
  EXPECT_EQ(store.connections_per_day_hour[0][10][T], 38u);
}

}  // namespace
