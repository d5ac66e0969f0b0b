#include "statistics/engine/line_accounting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "statistics/engine/log_reader.h"
#include "statistics/engine/log_reading.h"
#include "statistics/engine/partner_survey.h"
#include "statistics/engine/stat_store.h"

namespace {

using Log = std::vector<std::string>;

// A log line: time stamp MMDDhhmmss, two-digit channel, then the event code and its text.
std::string line(std::string_view stamp, int channel, std::string_view code_and_text) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", channel);
  return std::string(stamp) + digits + std::string(code_and_text);
}

void expect_same_tables(const ScopeTables& a, const ScopeTables& b, int scope) {
  EXPECT_EQ(a.connections_per_day_hour, b.connections_per_day_hour) << scope;
  EXPECT_EQ(a.forwards_per_day_hour, b.forwards_per_day_hour) << scope;
  EXPECT_EQ(a.user_function_counts, b.user_function_counts) << scope;
  EXPECT_EQ(a.user_connect_seconds, b.user_connect_seconds) << scope;
  EXPECT_EQ(a.messages_killed, b.messages_killed) << scope;
  EXPECT_EQ(a.messages_forwarded, b.messages_forwarded) << scope;
  EXPECT_EQ(a.messages_received_forward, b.messages_received_forward) << scope;
  EXPECT_EQ(a.messages_received_reverse, b.messages_received_reverse) << scope;
  EXPECT_EQ(a.messages_refused, b.messages_refused) << scope;
  EXPECT_EQ(a.partner_message_counts, b.partner_message_counts) << scope;
  EXPECT_EQ(a.partner_message_bytes, b.partner_message_bytes) << scope;
  EXPECT_EQ(a.efficiency_bytes, b.efficiency_bytes) << scope;
  EXPECT_EQ(a.efficiency_seconds, b.efficiency_seconds) << scope;
}

// Everything the reports read.
void expect_same_store(const StatStore& a, const StatStore& b) {
  EXPECT_EQ(a.user_count, b.user_count);
  EXPECT_EQ(a.user_names, b.user_names);
  EXPECT_EQ(a.day_count, b.day_count);
  EXPECT_EQ(a.day_keys, b.day_keys);
  EXPECT_EQ(a.partner_count, b.partner_count);
  EXPECT_EQ(a.partner_names, b.partner_names);
  EXPECT_EQ(a.partner_first_port, b.partner_first_port);
  EXPECT_EQ(a.partner_first_line, b.partner_first_line);
  EXPECT_EQ(a.users_overflow, b.users_overflow);
  EXPECT_EQ(a.days_overflow, b.days_overflow);
  EXPECT_EQ(a.partners_overflow, b.partners_overflow);
  for (int port = 0; port < PORT_COUNT; ++port) expect_same_tables(a.ports[port], b.ports[port], port);
  expect_same_tables(a.total, b.total, PORT_COUNT);
  EXPECT_EQ(a.home_messages, b.home_messages);
  EXPECT_EQ(a.home_bulletins, b.home_bulletins);
  EXPECT_EQ(a.foreign_messages, b.foreign_messages);
  EXPECT_EQ(a.foreign_bulletins, b.foreign_bulletins);
}

// The tables of the port whose pass a test looks at, or those over all ports.
enum Half { P, T };

class Accounting : public ::testing::Test {
 protected:
  Accounting() { reset_store(store); }

  // What the first pass of two readings leaves behind: the users of the connection lines
  // and the days of every line, in the order they first occur, and the partners it
  // foresees.
  void enter_lists(const Log& log) {
    const auto survey = std::make_unique<PartnerSurvey>();
    std::int32_t number = 0;
    for (const std::string& text : log) {
      const LogLine l = cut_log_line(text);
      if (line_kind(l) == 'C') enter_user(store, connection_user(l), others);
      enter_day(store, day_key(l));
      survey->account(l, ++number);
    }
    survey->enter_partners(store, others);
  }

  // The lists of `lists` (the log itself by default), then the reading of the log for the
  // ports 0 to last_port, as two readings make them; `before` runs between the two. P then
  // stands for last_port. A log of sound lines is also read once, lists and all, into a
  // store of its own, which must come out the same.
  void run_log(const Log& log, int last_port = 1, const Log* lists = nullptr,
               const std::function<void()>& before = {}) {
    reset_store(store);
    enter_lists(lists ? *lists : log);
    sort_user_names(store);
    if (before) before();
    LogAccounting accounting(store, config, others, LogAccounting::Partners::FORESEEN,
                             static_cast<std::uint8_t>(last_port));
    std::int32_t number = 0;
    std::string last_stamp;
    for (const std::string& text : log) {
      const LogLine l = cut_log_line(text);
      EXPECT_TRUE(accounting.account_line(l, ++number));
      last_stamp = l.time_stamp;
    }
    accounting.finish(last_stamp);
    port = last_port;
    if (!lists && !before) expect_the_same_read_once(log);
  }

  void expect_the_same_read_once(const Log& log) {
    const auto once = std::make_unique<StatStore>();
    const auto accounting = std::make_unique<LogAccounting>(
        *once, config, others, LogAccounting::Partners::SETTLED_AT_END,
        static_cast<std::uint8_t>(port));
    ListedLines lists;
    std::int32_t number = 0;
    for (const std::string& text : log) {
      const LogLine l = cut_log_line(text);
      ListedLine listed;
      if (!lists.enter(l, *once, others, listed)) return;  // the first pass would stop
      ASSERT_TRUE(accounting->account_line(l, ++number, listed));
    }
    accounting->finish(cut_log_line(log.back()).time_stamp);
    sort_user_names(*once);
    expect_same_store(*once, store);
  }

  // The passes up to `last_port`, as after that port's pass in a run.
  void pass(int last_port, const Log& log) { run_log(log, last_port); }

  const ScopeTables& tables(Half h) const { return h == T ? store.total : store.ports[port]; }
  std::uint16_t user(std::string_view name) { return find_user(store, name).value_or(0); }
  std::uint16_t partner(std::string_view name) { return find_partner(store, name).value_or(0); }
  std::uint8_t day(std::string_view key) { return find_day(store, key).value_or(0); }
  Counter count(std::string_view name, UserFunction f, Half h = P) {
    return tables(h).user_function_counts[user(name)][f];
  }
  Sum seconds(std::string_view name, Half h = P) {
    return tables(h).user_connect_seconds[user(name)];
  }
  // Everything counted in a user's columns other than the connections.
  Counter function_sum(std::string_view name, Half h = P) {
    Counter sum = 0;
    for (int f = FN_XB; f < USER_FUNCTION_COUNT; ++f)
      sum += tables(h).user_function_counts[user(name)][f];
    return sum;
  }
  Counter day_hour_total(DayHourTable ScopeTables::*table) {
    Counter sum = 0;
    for (const Half h : {P, T})
      for (const auto& row : tables(h).*table)
        for (const Counter cell : row) sum += cell;
    return sum;
  }

  std::unique_ptr<StatStore> holder = std::make_unique<StatStore>();
  StatStore& store = *holder;
  StatConfig config;
  std::string_view others = "Others";
  int port = 0;
};

TEST_F(Accounting, ConnectionLineFillsDayHourTablesUserAndChannel) {
  const Log log = {line("0101100000", 5, "CA F6ABC-1"), line("0102153000", 5, "XB")};
  run_log(log, 2);  // the port "A" pass, then a pass of port "B" that counts nothing

  EXPECT_EQ(count("F6ABC", FN_NBC, T), 1u);
  EXPECT_EQ(count("F6ABC", FN_NBC, P), 0u) << "the last pass was port B's";
  EXPECT_EQ(tables(T).user_function_counts[0][FN_NBC], 1u);
  EXPECT_EQ(tables(T).connections_per_day_hour[day("0101")][10], 1u);
  EXPECT_EQ(tables(T).connections_per_day_hour[0][10], 1u);
  EXPECT_EQ(day_hour_total(&ScopeTables::connections_per_day_hour), 2u);

  pass(1, log);
  EXPECT_EQ(tables(P).connections_per_day_hour[day("0101")][10], 1u);
  EXPECT_EQ(count("F6ABC", FN_NBC, P), 1u);
  EXPECT_EQ(seconds("F6ABC", P), 19800) << "the channel keeps the connection's stamp";
}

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
    for (int port = 0; port < PORT_COUNT; ++port) {
      pass(port, log);
      const Counter expected = port == c.port ? 1 : 0;
      EXPECT_EQ(count(c.user, FN_NBC, P), expected) << c.code_and_text << " port " << port;
      EXPECT_EQ(count(c.user, FN_XB, P), expected) << c.code_and_text << " port " << port;
      EXPECT_EQ(seconds(c.user, P), expected * 300) << c.code_and_text << " port " << port;
    }
    EXPECT_EQ(count(c.user, FN_NBC, T), c.port >= 0 ? 1u : 0u) << c.code_and_text;
    EXPECT_NE(user(c.user), 0) << "the first pass enters every connection's user";
  }
}

TEST_F(Accounting, ConnectionWithoutDashCountsButLeavesItsChannelFree) {
  run_log({line("0101100000", 5, "CA NODASH"), line("0101101000", 5, "DDIR"),
           line("0101110000", 5, "XB")});
  EXPECT_EQ(count("", FN_NBC, T), 1u);
  EXPECT_EQ(function_sum("", T), 0u);
  EXPECT_EQ(tables(T).user_connect_seconds[0], 0);
}

TEST_F(Accounting, SecondConnectionOnAnOpenChannelReplacesTheFirst) {
  run_log({line("0101100000", 5, "CA F6ABC-1"), line("0101103000", 5, "CA F6XYZ-2"),
           line("0101110000", 5, "XB")});
  EXPECT_EQ(seconds("F6XYZ", T), 1800);
  EXPECT_EQ(count("F6XYZ", FN_XB, T), 1u);
  EXPECT_EQ(seconds("F6ABC", T), 0);
  EXPECT_EQ(count("F6ABC", FN_NBC, T), 1u);
  EXPECT_EQ(count("F6ABC", FN_XB, T), 0u);
}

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
    run_log({line("0101100000", 7, "CA F6ABC-1"), line("0101100100", 7, std::string(c.code) + " x"),
             line("0101100200", 8, std::string(c.code) + " free channel")});
    for (int f = FN_XB; f < USER_FUNCTION_COUNT; ++f) {
      const Counter expected = f == c.column ? 1 : 0;
      EXPECT_EQ(tables(T).user_function_counts[user("F6ABC")][f], expected) << c.code << " " << f;
      EXPECT_EQ(tables(T).user_function_counts[0][f], expected) << c.code << " " << f;
    }
  }
}

TEST_F(Accounting, DisconnectionCountsItsLetterCreditsTheTimeAndFreesTheChannel) {
  const struct {
    std::string_view code;
    int column;
  } cases[] = {{"XB", FN_XB}, {"XD", FN_XD},    {"XT", FN_XT}, {"XE", FN_XE},
               {"XI", FN_XI}, {"XF", FN_XF_MK}, {"XZ", -1},    {"X", -1}};
  for (const auto& c : cases) {
    reset_store(store);
    run_log({line("0101100000", 5, "CA F6ABC-1"), line("0101100530", 5, c.code),
             line("0101100600", 5, "DDIR"), line("0101100700", 5, "XB")});
    for (int f = FN_XB; f < USER_FUNCTION_COUNT; ++f) {
      // "XF" shares its column with the killed messages: its port half only.
      const Counter port_expected = f == c.column ? 1 : 0;
      const Counter total_expected = f == c.column && f != FN_XF_MK ? 1 : 0;
      EXPECT_EQ(count("F6ABC", static_cast<UserFunction>(f), P), port_expected) << c.code << f;
      EXPECT_EQ(count("F6ABC", static_cast<UserFunction>(f), T), total_expected) << c.code << f;
      EXPECT_EQ(tables(P).user_function_counts[0][f], port_expected) << c.code << f;
    }
    EXPECT_EQ(seconds("F6ABC", P), 330) << c.code;
    EXPECT_EQ(seconds("F6ABC", T), 330) << c.code;
    EXPECT_EQ(tables(T).user_connect_seconds[0], 330) << c.code;
  }
}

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

TEST_F(Accounting, OpenConnectionsAreCreditedUpToTheLastLineOfTheLog) {
  const Log log = {line("0101100000", 5, "CA F6ABC-1"), line("0101103000", 6, "CB F6XYZ-1"),
                   line("0101110000", 6, "DDIR")};
  pass(1, log);
  EXPECT_EQ(seconds("F6ABC", P), 3600) << "up to the last line, although it is port B's";
  EXPECT_EQ(function_sum("F6ABC", P), 0u) << "no disconnection column";
  pass(2, log);
  EXPECT_EQ(seconds("F6XYZ", P), 1800);
  EXPECT_EQ(seconds("F6ABC", T), 3600);
  EXPECT_EQ(tables(T).user_connect_seconds[0], 5400);
}

TEST_F(Accounting, SystemLinesFreeEveryChannelAndOnlySqCreditsFirst) {
  const struct {
    std::string_view system_line;
    Sum seconds_a;  // connected at 10:00 on port A
    Sum seconds_b;  // connected at 10:05 on port B
  } cases[] = {
      {"SQ", 600, 300}, {"SQUIT", 600, 300}, {"SR restart", 0, 0}, {"S", 0, 0}, {"SX", 0, 0}};
  for (const auto& c : cases) {
    reset_store(store);
    const Log log = {line("0101100000", 5, "CA F6ABC-1"),  line("0101100500", 6, "CB F6XYZ-1"),
                     line("0101101000", 0, c.system_line), line("0101102000", 5, "XB"),
                     line("0101102000", 6, "XB"),          line("0101103000", 9, "SR")};
    pass(1, log);
    EXPECT_EQ(seconds("F6ABC", P), c.seconds_a) << c.system_line;
    EXPECT_EQ(count("F6ABC", FN_XB, P), 0u) << c.system_line << ": the channel was freed";
    pass(2, log);
    EXPECT_EQ(seconds("F6XYZ", P), c.seconds_b) << c.system_line;
    EXPECT_EQ(count("F6XYZ", FN_XB, P), 0u) << c.system_line;
    EXPECT_EQ(tables(T).user_connect_seconds[0], c.seconds_a + c.seconds_b) << c.system_line;
  }
}

TEST_F(Accounting, MessageLettersAndTheConsoleRules) {
  struct Expected {
    Counter me, ml, killed, received_forward, received_reverse, refused, forwarded;
    std::uint16_t partners;
  };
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
      pass(console_port ? 0 : 1, log);
      const Expected none{};
      const Expected& e = console_port && !c.same_on_console ? none : c.on_port;
      const std::string what = std::string(1, c.letter) + (console_port ? " on @" : " on A");
      for (const Half s : {P, T}) {
        EXPECT_EQ(count(name, FN_ME, s), e.me) << what;
        EXPECT_EQ(count(name, FN_ML, s), e.ml) << what;
        EXPECT_EQ(tables(s).messages_killed, e.killed) << what;
        EXPECT_EQ(tables(s).messages_received_forward, e.received_forward) << what;
        EXPECT_EQ(tables(s).messages_received_reverse, e.received_reverse) << what;
        EXPECT_EQ(tables(s).messages_refused, e.refused) << what;
        EXPECT_EQ(tables(s).messages_forwarded, e.forwarded) << what;
      }
      // A killed message goes to the shared column's total half only.
      EXPECT_EQ(count(name, FN_XF_MK, T), e.killed) << what;
      EXPECT_EQ(tables(T).user_function_counts[0][FN_XF_MK], e.killed) << what;
      EXPECT_EQ(count(name, FN_XF_MK, P), 0u) << what;
      EXPECT_EQ(store.partner_count, e.partners) << what;
    }
  }
}

TEST_F(Accounting, ForwardEventsBookThePartnerAndTheForwardTables) {
  run_log({line("0101093000", 4, "CB F6BBS-1"), line("0101094000", 4, "MW B 12 [1000] F:F6A"),
           line("0101101000", 4, "M< P 13 [500]"), line("0101101500", 4, "M> P 14 [2000]"),
           line("0101102000", 4, "MF P 15"), line("0101103000", 4, "MN P 16 [77]")},
          2);
  const std::uint16_t p = partner("F6BBS");
  ASSERT_EQ(p, 1);
  for (const Half s : {P, T}) {
    EXPECT_EQ(tables(s).partner_message_counts[p][DIR_RECEIVED], 2u);
    EXPECT_EQ(tables(s).partner_message_bytes[p][DIR_RECEIVED], 1500);
    EXPECT_EQ(tables(s).partner_message_counts[p][DIR_SENT], 2u);
    EXPECT_EQ(tables(s).partner_message_bytes[p][DIR_SENT], 2000);
    EXPECT_EQ(tables(s).forwards_per_day_hour[day("0101")][9], 1u);
    EXPECT_EQ(tables(s).forwards_per_day_hour[day("0101")][10], 3u);
    EXPECT_EQ(tables(s).forwards_per_day_hour[0][10], 3u);
  }
  // Four forwards, each in its day row and the sum row, in both halves.
  EXPECT_EQ(day_hour_total(&ScopeTables::forwards_per_day_hour), 16u) << "refused is no forward";
  EXPECT_EQ(tables(T).efficiency_bytes[p], 0) << "a connection without its X";
}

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
      {"[0]", 0},
      {"[00000042]", 42},
      {"[12345678]", 12345678},
      {"[123456789]", 123456789},
  };
  // Each also with the usual rest of a line behind it, so that sixteen bytes follow the "[".
  for (const auto& c : cases) {
    for (const std::string_view rest : {"", " F:F6ABC @FRA.EU"}) {
      const std::string text = std::string(c.text) + std::string(rest);
      reset_store(store);
      run_log({line("0101100000", 4, "CA F6BBS-1"), line("0101100100", 4, "MW " + text)});
      EXPECT_EQ(tables(T).partner_message_bytes[1][DIR_RECEIVED], c.size) << text;
      EXPECT_EQ(tables(T).partner_message_counts[1][DIR_RECEIVED], 1u) << text;
    }
  }
}

TEST_F(Accounting, ByteSumsDoNotWrapAt32Bits) {
  run_log({line("0101100000", 4, "CA F6BBS-1"), line("0101100100", 4, "MW [2147483647]"),
           line("0101100200", 4, "MW [2147483647]"), line("0101100300", 4, "MW [2]"),
           line("0101100400", 4, "XB")});
  EXPECT_EQ(tables(T).partner_message_bytes[1][DIR_RECEIVED], 4294967296LL);
  EXPECT_EQ(tables(T).efficiency_bytes[1], 4294967296LL);
  EXPECT_EQ(tables(T).efficiency_seconds[1], 240);
}

TEST_F(Accounting, CountersPass65535) {
  const Log log = {line("0101100000", 4, "CA F6ABC-1"), line("0101100100", 4, "DDIR"),
                   line("0101100200", 4, "MK")};
  std::uint16_t u = 0;
  run_log(log, 1, nullptr, [&] {
    // The port's cells: its sum rows and the total are made from them at the end.
    u = user("F6ABC");
    ScopeTables& t = store.ports[1];
    t.user_function_counts[u][FN_DR] = 65535;
    t.connections_per_day_hour[1][10] = 65535;
    t.messages_killed = 65535;
  });
  for (const Half s : {P, T}) {
    EXPECT_EQ(tables(s).user_function_counts[u][FN_DR], 65536u);
    EXPECT_EQ(tables(s).user_function_counts[0][FN_DR], 65536u);
    EXPECT_EQ(tables(s).connections_per_day_hour[1][10], 65536u);
    EXPECT_EQ(tables(s).connections_per_day_hour[0][10], 65536u);
    EXPECT_EQ(tables(s).messages_killed, 65536u);
  }
}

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
    for (std::string_view middle : c.middle) log.push_back(line("0101100100", 4, middle));
    log.push_back(line("0101100500", 4, "XB"));
    run_log(log);
    // The partner must already be known by name for the disconnection to find it: the
    // first connection of a new partner only opens its entry through the forward event.
    const std::uint16_t p = partner("F6BBS");
    EXPECT_EQ(p, c.name == "refused only" ? 0 : 1) << c.name;
    EXPECT_EQ(tables(T).efficiency_bytes[p], c.bytes) << c.name;
    EXPECT_EQ(tables(T).efficiency_seconds[p], c.seconds) << c.name;
    EXPECT_EQ(tables(P).efficiency_bytes[p], c.bytes) << c.name;
  }
}

TEST_F(Accounting, PartnerLinkStateFollowsItsConnections) {
  // A first forwarding-only connection (100 bytes in 120 seconds), then the lines of a case.
  const Log first = {line("0101100000", 5, "CA F6BBS-1"), line("0101100100", 5, "MW [100]"),
                     line("0101100200", 5, "XB")};
  const struct {
    std::string_view name;
    Log then;
    Sum bytes, seconds;  // the transfer rate the whole log leaves
  } cases[] = {
      {"a forward and a reverse forward",
       {line("0101100400", 5, "CA F6BBS-1"), line("0101100500", 5, "M< [20]"),
        line("0101100600", 5, "XB")},
       120,
       240},
      {"a second connection while one is open",
       {line("0101100400", 5, "CA F6BBS-1"), line("0101100500", 5, "MW [30]"),
        line("0101100600", 6, "CA F6BBS-1"), line("0101100700", 6, "MW [40]"),
        line("0101100800", 6, "XD"), line("0101100900", 5, "M> [50]"), line("0101101000", 5, "XB")},
       150,
       480},
      {"a YAPP line excludes the link",
       {line("0101100400", 5, "CA F6BBS-1"), line("0101100500", 5, "M> [50]"),
        line("0101100600", 5, "YD"), line("0101100700", 5, "XB")},
       100,
       120},
      {"a system line frees the channel and the link",
       {line("0101100400", 5, "CA F6BBS-1"), line("0101100500", 5, "M> [50]"),
        line("0101100600", 9, "SX"), line("0101100700", 5, "M> [70]"), line("0101100800", 5, "XB")},
       100,
       120},
  };
  for (const auto& c : cases) {
    Log log = first;
    log.insert(log.end(), c.then.begin(), c.then.end());
    run_log(log);
    EXPECT_EQ(tables(P).efficiency_bytes[1], c.bytes) << c.name;
    EXPECT_EQ(tables(P).efficiency_seconds[1], c.seconds) << c.name;
  }
}

TEST_F(Accounting, LinkStateCarriesIntoTheNextPass) {
  // F6BBS forwards on port A and stays connected to the end; on port B it then connects,
  // forwards and disconnects, but its state from port A's pass excludes that connection.
  const Log log = {line("0101100000", 5, "CA F6BBS-1"), line("0101100100", 5, "MW [100]"),
                   line("0101110000", 6, "CB F6BBS-1"), line("0101110100", 6, "MW [200]"),
                   line("0101110500", 6, "XB")};
  pass(2, log);
  EXPECT_EQ(tables(T).partner_message_bytes[1][DIR_RECEIVED], 300);
  EXPECT_EQ(tables(T).efficiency_bytes[1], 0);
  EXPECT_EQ(tables(T).efficiency_seconds[1], 0);

  // Closed on port A, its connection on port B counts; ended by an "S" line of port A's
  // pass (which every pass reads), the same.
  for (const std::string& end : {line("0101100200", 5, "XB"), line("0101100200", 9, "SX")}) {
    Log closed = log;
    closed.insert(closed.begin() + 2, end);
    pass(2, closed);
    EXPECT_EQ(tables(P).efficiency_bytes[1], 200) << end;
    EXPECT_EQ(tables(P).efficiency_seconds[1], 300) << end;
  }

  // Excluded on port A and left so, its first connection on port B is excluded as well.
  Log excluded = log;
  excluded.insert(excluded.begin() + 2, line("0101100200", 5, "DDIR"));
  pass(2, excluded);
  EXPECT_EQ(tables(P).efficiency_bytes[1], 0);
}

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
  EXPECT_EQ(tables(T).partner_message_counts[OTHERS_PARTNER_INDEX][DIR_RECEIVED], 4u);
  EXPECT_EQ(tables(T).efficiency_bytes[OTHERS_PARTNER_INDEX], 0);
  EXPECT_EQ(tables(T).efficiency_bytes[partner("BBS39")], 200);
  EXPECT_EQ(tables(T).efficiency_seconds[partner("BBS39")], 180);
}

TEST_F(Accounting, OverflowEntriesTakeTheNameOfTheBuild) {
  Log log;
  for (int i = 1; i <= MAX_USERS; ++i) {
    const std::string name = (i <= MAX_PARTNERS ? "B" : "U") + std::to_string(i);
    log.push_back(line("0101100000", 1, "CA " + name + "-1"));
    if (i <= MAX_PARTNERS) log.push_back(line("0101100100", 1, "MW [1]"));
    log.push_back(line("0101100200", 1, "XB"));
  }
  log.push_back(line("0101110000", 1, "CA NEWBBS-1"));
  log.push_back(line("0101110100", 1, "MW [5]"));
  others = "Autres";
  run_log(log);
  EXPECT_EQ(store.user_names[OTHERS_USER_INDEX], "Autres");
  EXPECT_EQ(store.partner_names[OTHERS_PARTNER_INDEX], "Autres");
  EXPECT_EQ(tables(P).user_function_counts[OTHERS_USER_INDEX][FN_ME], 1u);
  EXPECT_EQ(tables(P).partner_message_bytes[OTHERS_PARTNER_INDEX][DIR_RECEIVED], 5);
}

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
    config.call_prefixes[1] = "F";
    config.call_prefixes[2] = "ON";
    config.call_prefix_count = 2;
    run_log({line("0101100000", 3, "CA F6ABC-1"), line("0101100100", 3, c.code_and_text)}, 2);
    EXPECT_EQ(store.home_messages, c.expected.home) << c.code_and_text;
    EXPECT_EQ(store.home_bulletins, c.expected.home_bulletins) << c.code_and_text;
    EXPECT_EQ(store.foreign_messages, c.expected.foreign) << c.code_and_text;
    EXPECT_EQ(store.foreign_bulletins, c.expected.foreign_bulletins) << c.code_and_text;
  }
}

TEST_F(Accounting, OriginsNeedPrefixesAndAnEmptyPrefixMatchesEveryOrigin) {
  const Log log = {line("0101100000", 3, "CA F6ABC-1"), line("0101100100", 3, "MS B F:DL1ABC")};
  run_log(log);
  EXPECT_EQ(store.home_messages + store.foreign_messages, 0u) << "no prefixes: no origins";

  reset_store(store);
  config.call_prefixes[1] = "ON";
  config.call_prefixes[2] = "";
  config.call_prefix_count = 2;
  run_log(log);
  EXPECT_EQ(store.home_messages, 1u);
  EXPECT_EQ(store.home_bulletins, 1u);
  EXPECT_EQ(store.foreign_messages, 0u);
}

TEST_F(Accounting, AnOriginEndsAtItsBlankBeforeAPrefixHoldingOneIsTried) {
  config.call_prefixes[1] = "F 6";
  config.call_prefix_count = 1;
  run_log({line("0101100000", 3, "CA F6ABC-1"), line("0101100100", 3, "MS P F:F 6ABC")});
  EXPECT_EQ(store.home_messages, 0u) << "the origin is \"F\"";
  EXPECT_EQ(store.foreign_messages, 1u);
}

TEST_F(Accounting, ChannelsBeyondTheTableCountOnlyTheirConnection) {
  // F6BBS becomes a partner on channel 2 first, so that its link can be seen.
  const Log log = {line("0101090000", 2, "CA F6BBS-1"), line("0101090100", 2, "MW [10]"),
                   line("0101090200", 2, "XB"), line("0101100000", 60, "CA F6BBS-1"),
                   line("0101100100", 60, "MW [500]"), line("0101100200", 60, "DDIR"),
                   line("0101100300", 99, "CA F6ABC-1"), line("0101100400", 99, "XB"),
                   // a sign makes the two digits a channel of 247 in 8 bits
                   "0101110000-9CA F6ABC-1", "0101110100-9XB"};
  pass(1, log);
  EXPECT_EQ(count("F6BBS", FN_NBC), 2u);
  EXPECT_EQ(count("F6ABC", FN_NBC), 2u);
  EXPECT_EQ(tables(P).connections_per_day_hour[day("0101")][10], 2u);
  EXPECT_EQ(tables(P).partner_message_counts[1][DIR_RECEIVED], 1u) << "its later lines: nothing";
  EXPECT_EQ(count("F6BBS", FN_DR), 0u);
  EXPECT_EQ(count("F6ABC", FN_XB), 0u);
  EXPECT_EQ(seconds("F6ABC"), 0);
  EXPECT_EQ(seconds("F6BBS"), 120) << "only the connection on channel 2, closed";
}

TEST_F(Accounting, HourBeyondTheDayIsLeftOutOfTheDayHourTablesOnly) {
  // Only the first line of a port's reading reaches here unchecked; whatever its hour, the
  // rest of the line is accounted.
  for (const std::string_view stamp : {"0101240000", "0101990000", "0101-10000"}) {
    run_log({line(stamp, 5, "CA F6BBS-1"), line(stamp, 5, "MW [10]"), line("0101000100", 5, "XB")});
    EXPECT_EQ(day_hour_total(&ScopeTables::connections_per_day_hour), 0u) << stamp;
    EXPECT_EQ(day_hour_total(&ScopeTables::forwards_per_day_hour), 0u) << stamp;
    EXPECT_EQ(count("F6BBS", FN_NBC), 1u) << stamp;
    EXPECT_EQ(count("F6BBS", FN_ME), 1u) << stamp;
    EXPECT_EQ(tables(P).partner_message_counts[1][DIR_RECEIVED], 1u) << stamp;
  }
}

TEST_F(Accounting, EntriesMissingFromTheListsCountOnceInTheSumRows) {
  // A port's reading starts with a line the first pass may never have read as such (it
  // reads it after the end test), so it may hold a day and a user that the lists never got.
  const Log lists = {line("0101090000", 1, "CA F6ABC-1")};
  run_log({line("1231100000", 5, "CA NOBODY-1"), line("0101100100", 5, "DDIR"),
           line("0101100200", 5, "XB")},
          1, &lists);
  EXPECT_EQ(tables(P).connections_per_day_hour[0][10], 1u);
  EXPECT_EQ(day_hour_total(&ScopeTables::connections_per_day_hour), 2u) << "row 0, both";
  EXPECT_EQ(tables(P).user_function_counts[0][FN_NBC], 0u) << "an unknown user: no NbC";
  EXPECT_EQ(tables(P).user_function_counts[0][FN_DR], 1u);
  EXPECT_EQ(tables(P).user_function_counts[0][FN_XB], 1u);
  EXPECT_EQ(tables(P).user_connect_seconds[0], 120);
}

TEST_F(Accounting, UsersAndDaysBeyondTheLimitsUseTheOverflowEntries) {
  Log log;
  for (int i = 1; i <= MAX_USERS + 2; ++i) {
    log.push_back(line("0101100000", 1, "CA U" + std::to_string(i) + "-1"));
    log.push_back(line("0101100100", 1, "XB"));
  }
  log.push_back(line("0101110000", 2, "CA U301-1"));  // left open at the end
  log.push_back(line("0101120000", 3, "DDIR"));
  run_log(log);
  EXPECT_EQ(store.user_count, MAX_USERS);
  EXPECT_EQ(store.user_names[OTHERS_USER_INDEX], "Others");
  EXPECT_EQ(tables(T).user_function_counts[OTHERS_USER_INDEX][FN_NBC], 3u);
  EXPECT_EQ(tables(T).user_function_counts[OTHERS_USER_INDEX][FN_XB], 2u);
  EXPECT_EQ(tables(T).user_connect_seconds[OTHERS_USER_INDEX], 120)
      << "an open connection of the overflow entry is not credited";
  EXPECT_EQ(tables(T).user_function_counts[0][FN_NBC], 302u);
  EXPECT_EQ(tables(T).user_connect_seconds[0], 301 * 60);

  reset_store(store);
  log.clear();
  for (int d = 1; d <= MAX_DAYS + 2; ++d) {
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%02d01100000", d);
    log.push_back(line(stamp, 1, "CA F6ABC-1"));
    log.push_back(line(stamp, 1, "MW [1]"));
  }
  run_log(log);
  EXPECT_EQ(store.day_count, MAX_DAYS);
  EXPECT_EQ(store.day_keys[OVERFLOW_DAY_INDEX], "9999");
  EXPECT_EQ(tables(T).connections_per_day_hour[OVERFLOW_DAY_INDEX][10], 2u);
  EXPECT_EQ(tables(T).forwards_per_day_hour[OVERFLOW_DAY_INDEX][10], 2u);
  EXPECT_EQ(tables(T).connections_per_day_hour[MAX_DAYS][10], 1u);
  EXPECT_EQ(tables(T).connections_per_day_hour[0][10], 38u);
}

}  // namespace

namespace {

// 299 users, then `beyond` callsigns more, each connecting on port A, forwarding 100 bytes
// in 60 seconds.
Log callsigns_beyond_the_list(int beyond) {
  Log log;
  for (int i = 1; i <= MAX_USERS; ++i) {
    log.push_back(line("0101100000", 1, "CA U" + std::to_string(i) + "-1"));
    log.push_back(line("0101100100", 1, "XB"));
  }
  for (int i = 1; i <= beyond; ++i) {
    log.push_back(line("0101110000", 2, "CA X" + std::to_string(i) + "-1"));
    log.push_back(line("0101110000", 2, "MW [100]"));
    log.push_back(line("0101110100", 2, "XB"));
  }
  return log;
}

}  // namespace

TEST_F(Accounting, CallsignsBeyondTheUserListAreFollowedUpToTheBound) {
  // At the bound, one reading follows them all, as two readings do.
  run_log(callsigns_beyond_the_list(FOLLOWED_BEYOND_USERS));
  EXPECT_EQ(store.partner_count, MAX_PARTNERS);
  EXPECT_EQ(tables(P).efficiency_bytes[partner("X1")], 100);
  EXPECT_EQ(tables(P).efficiency_seconds[partner("X39")], 60);
  EXPECT_EQ(tables(P).partner_message_counts[OTHERS_PARTNER_INDEX][DIR_RECEIVED],
            static_cast<Counter>(FOLLOWED_BEYOND_USERS - MAX_PARTNERS));

  // One more, and the one reading gives up at its connection: the log is read twice.
  const Log log = callsigns_beyond_the_list(FOLLOWED_BEYOND_USERS + 1);
  const auto once = std::make_unique<StatStore>();
  LogAccounting accounting(*once, config, others, LogAccounting::Partners::SETTLED_AT_END);
  ListedLines lists;
  std::int32_t number = 0;
  for (const std::string& text : log) {
    const LogLine l = cut_log_line(text);
    ListedLine listed;
    ASSERT_TRUE(lists.enter(l, *once, others, listed));
    if (!accounting.account_line(l, ++number, listed)) break;
  }
  EXPECT_EQ(number, static_cast<std::int32_t>(log.size()) - 2) << "the last connection";
  run_log(log, 1, &log);  // two readings follow only the partners they foresaw
  EXPECT_EQ(tables(P).efficiency_bytes[partner("X39")], 100);
}
