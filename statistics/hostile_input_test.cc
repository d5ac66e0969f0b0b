// Whole runs on logs and configurations that no BBS writes but anyone on the air can cause:
// binary garbage, NUL bytes, a line of 1 MiB, files of only line ends or Ctrl-Z, and lists
// and tables filled far beyond their limits. Each run ends with its message or its reports,
// never reads or writes outside a table, and keeps the log and LOGVOK.CNF as they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/statistics_harness.h"

namespace {

using namespace std::string_literals;

constexpr std::size_t MIB = 1024 * 1024;

// Bytes of every value, the same on every run.
std::string garbage(std::size_t size, char first) {
  std::string bytes(size, '\0');
  std::uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  bytes[0] = first;
  return bytes;
}

std::string stamp(int day, int hour, int minute = 0) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d00", day, hour, minute);
  return text;
}

std::string line(const std::string& time_stamp, int channel, const std::string& event) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", channel);
  return time_stamp + text + event + "\r\n";
}

// 100,000 distinct users, one connection each on channel 1.
std::string many_users_log() {
  std::string log;
  for (int user = 0; user < 100'000; ++user) {
    char name[16];
    std::snprintf(name, sizeof name, "U%05d", user);
    log += line(stamp(1203, user / 5000, user % 60), 1, std::string("CA ") + name + "-1");
    log += line(stamp(1203, user / 5000, user % 60), 1, "XB");
  }
  return log;
}

// 1,000 days (month and day keys 0000 to 0999), a connection on each.
std::string many_days_log() {
  std::string log;
  for (int day = 0; day < 1000; ++day) {
    log += line(stamp(day, day % 24), 1, "CA F6ABC-1");
    log += line(stamp(day, day % 24, 30), 1, "XB");
  }
  return log;
}

// 1,000 forwarding partners, each connecting and forwarding one bulletin.
std::string many_partners_log() {
  std::string log;
  for (int partner = 0; partner < 1000; ++partner) {
    char name[16];
    std::snprintf(name, sizeof name, "P%04d", partner);
    const int hour = partner / 60 % 24;
    log += line(stamp(1203, hour, partner % 60), 2, std::string("CA ") + name + "-1");
    log += line(stamp(1203, hour, partner % 60), 2, "MW 1B F:F6ABC [1000]");
    log += line(stamp(1203, hour, partner % 60), 2, "XB");
  }
  return log;
}

// A connection and its end on every channel 0 to 99, at every hour of the day.
std::string every_channel_log() {
  std::string log;
  for (int channel = 0; channel <= 99; ++channel)
    log += line(stamp(1203, channel % 24), channel, "CA F6ABC-1");
  for (int channel = 0; channel <= 99; ++channel)
    log += line(stamp(1203, channel % 24, 59), channel, "XB");
  return log;
}

const std::string GOOD_LOG = "120310150001C@ \r\n120310160001XB\r\n";

struct Case {
  const char* what;
  std::string config;
  std::string log;
  int status;
  std::string shown;   // on the screen, when not empty
  std::string report;  // in LOG.T, when not empty
};

std::vector<Case> cases() {
  const std::string config = std::string(SAMPLE_CONFIG);
  const std::string empty_log = " The file VOKLOG.12 is empty.";
  const std::string bad_line = " The datas in the VOKLOG.12 file are incompatible. See line :";
  const std::string bad_config = " The LOGVOK.CNF file is empty or incomplete.";
  const std::string huge(MIB, 'x');
  std::vector<Case> all = {
      // the log
      {"garbage log", config, garbage(MIB, 'x'), 1, bad_line, ""},
      {"NUL bytes only", config, std::string(4096, '\0'), 1, empty_log, ""},
      {"NUL in a time stamp", config,
       "1203\0"
       "10150001C@ \r\n"s,
       1, bad_line + "\n 1203?10150001C@", ""},
      {"NUL in a callsign", config, "120310150001CA F6\0AB-1\r\n120310160001XB\r\n"s, 0, "",
       "F6\0AB"s},
      {"line of 1 MiB", config, "120310150001C@ " + huge + "\r\n120310160001XB\r\n", 0, "", ""},
      {"line of 1 MiB without a line end", config, "120310150001C@ " + huge, 0, "", ""},
      {"1 MiB of line ends before the log", config, std::string(MIB, '\n') + GOOD_LOG, 0, "", ""},
      {"a stamp of 1 MiB", config, std::string(MIB, '1'), 1, " No connexions in your Log !", ""},
      {"only CR", config, std::string(1000, '\r'), 1, empty_log, ""},
      {"only LF", config, std::string(1000, '\n'), 1, empty_log, ""},
      {"only Ctrl-Z", config, std::string(1000, '\x1A'), 1, empty_log, ""},
      {"Ctrl-Z then garbage", config, GOOD_LOG + "\x1A" + garbage(4096, 'x'), 0, "", ""},
      {"a tab before the first line", config, "\t" + GOOD_LOG, 0, "", ""},
      {"100,000 distinct users", config, many_users_log(), 0, "", "\r\nOthers "},
      {"1,000 days", config, many_days_log(), 0, "", "\r\n99 "},
      {"1,000 partners", config, many_partners_log(), 0, "", "\r\n  Others  :"},
      {"every channel 0 to 99", config, every_channel_log(), 0, "", ""},
      // LOGVOK.CNF
      {"garbage configuration", garbage(MIB, 'N'), GOOD_LOG, 1, bad_config, ""},
      {"NUL bytes only configuration", std::string(4096, '\0'), GOOD_LOG, 1, bad_config, ""},
      {"NUL in the callsign", "N0\0ALL BBS\r\nVHF,1200\r\n***\r\nYES\r\n"s, GOOD_LOG, 0,
       "Logbook of N0?ALL VOK type BBS", ""},
      {"NUL in a port name", "N0CALL\r\nV\0F,1200\r\n***\r\nYES\r\n"s, GOOD_LOG, 0,
       "Port V?F recorded", ""},
      {"callsign line of 1 MiB", "N0CALL" + huge + "\r\n***\r\nYES\r\n", GOOD_LOG, 0,
       "Logbook of N0CALL VOK", ""},
      {"prefix line of 1 MiB", "N0CALL\r\n***\r\nYES\r\n" + std::string(MIB, 'F') + "\r\nHome\r\n",
       GOOD_LOG, 0, "", ""},
      {"1 MiB of commas in the prefixes",
       "N0CALL\r\n***\r\nYES\r\n" + std::string(MIB, ',') + "\r\n", GOOD_LOG, 1,
       " There are too much call prefixes in your LOGVOK.CNF file.", ""},
      {"only CR configuration", std::string(1000, '\r'), GOOD_LOG, 1, bad_config, ""},
      {"only LF configuration", std::string(1000, '\n'), GOOD_LOG, 1, bad_config, ""},
      {"only Ctrl-Z configuration", std::string(1000, '\x1A'), GOOD_LOG, 1, bad_config, ""},
  };
  // Every hour 00 to 99: the tables hold 00 to 23, a later hour is a bad line.
  std::string day;
  for (int hour = 0; hour <= 23; ++hour) day += line(stamp(1203, hour), 1, "CA F6ABC-1");
  all.push_back({"hours 00 to 23", config, day, 0, "", ""});
  for (int hour = 24; hour <= 99; ++hour) {
    const std::string bad = line(stamp(1203, hour), 1, "CA F6ABC-1");
    all.push_back({"an hour above 23", config, GOOD_LOG + bad, 1,
                   bad_line + "\n " + bad.substr(0, bad.size() - 2), ""});
  }
  return all;
}

}  // namespace

TEST(HostileInput, EveryRunEndsWithItsMessageOrItsReportsAndKeepsItsFiles) {
  for (const Case& c : cases()) {
    StatisticsHarness h;
    h.dir.write("LOGVOK.CNF", c.config);
    h.dir.write("VOKLOG.12", c.log);
    EXPECT_EQ(h.run_program({"voklog.12"}), c.status) << c.what << "\n" << h.screen.transcript();
    if (!c.shown.empty()) {
      EXPECT_NE(h.screen.transcript().find(c.shown), std::string::npos) << c.what << "\n"
                                                                        << h.screen.transcript();
    }
    EXPECT_EQ(h.dir.read("LOGVOK.CNF"), c.config) << c.what;
    EXPECT_EQ(h.dir.read("VOKLOG.12"), c.log) << c.what;
    std::set<std::string> expected{"LOGVOK.CNF", "VOKLOG.12"};
    // An empty lock file stays once the log has been opened (its own tests say when).
    if (h.dir.read("TRAFSUM.LCK") == "") expected.insert("TRAFSUM.LCK");
    if (c.status == 0) {
      expected.insert("LOG.@");
      expected.insert("LOG.T");
      for (const auto& name : files_in(h.dir)) {
        if (name.starts_with("LOG.") && name != "LOG.T") expected.insert(name);
      }
      const std::optional<std::string> total = h.dir.read("LOG.T");
      ASSERT_TRUE(total) << c.what;
      EXPECT_TRUE(total->ends_with("\r\n")) << c.what;
      if (!c.report.empty()) {
        EXPECT_NE(total->find(c.report), std::string::npos) << c.what;
      }
    }
    EXPECT_EQ(files_in(h.dir), expected) << c.what;
  }
}

// The same hostile files in the French build, which has its own texts and overflow names.
TEST(HostileInput, TheFrenchBuildKeepsItsFilesToo) {
  const std::vector<Case> all = cases();
  for (std::size_t i = 0; i < all.size(); i += 3) {
    const Case& c = all[i];
    StatisticsHarness h(FRENCH_STATISTICS_TEXTS);
    h.dir.write("LOGVOK.CNF", c.config);
    h.dir.write("VOKLOG.12", c.log);
    EXPECT_EQ(h.run_program({"voklog.12"}), c.status) << c.what << "\n" << h.screen.transcript();
    EXPECT_EQ(h.dir.read("LOGVOK.CNF"), c.config) << c.what;
    EXPECT_EQ(h.dir.read("VOKLOG.12"), c.log) << c.what;
    EXPECT_EQ(h.dir.exists("LOG.T"), c.status == 0) << c.what;
  }
}
