/*
 * Checks number reading and line cutting on literal inputs, with no log file or store behind them.
 * Two tests run tables of cases through log_number and cut_log_line, and a third works out by hand
 * the length left after leading blanks. EXPECT checks do not stop a test, so each message names
 * the input that failed.
 */
#include <gtest/gtest.h>

#include <string>

#include "statistics/engine/log_reader.h"

TEST(LogNumber, ReadsOnlyWhatTheLogWritesAsANumber) {
  struct Case {
    std::string_view text;
    std::int32_t value;
  };
  // A blank may lead but not trail, and text that is no number or is beyond 32 bits gives 0, not
  // an error.
  const Case cases[] = {
      {"05", 5},
      {" 7", 7},
      {"+3", 3},
      {"-2", -2},
      {"5 ", 0},
      {"", 0},
      {" ", 0},
      {"+", 0},
      {"0A", 0},
      {"ab", 0},
      {"1200", 1200},
      {"2147483647", 2147483647},
      {"2147483648", 0},
      {"-2147483648", -2147483647 - 1},
      {"99999999999999999999", 0},
      {"1 2", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(log_number(c.text), c.value) << "\"" << c.text << "\"";
}

TEST(CutLogLine, CutsTheFieldsOfALine) {
  struct Case {
    std::string raw;
    std::string line_text, time_stamp;
    int channel;
    std::string event_code, event_text;
  };
  const std::string long_text(100, 'x');
  // A channel is narrowed to eight bits, so "-1" is expected as 255. A first blank at index 10
  // leaves no code, and the text starts right after it.
  const Case cases[] = {
      {"120310150001CA F6ABC-1", "120310150001CA F6ABC-1", "1203101500", 1, "CA", "F6ABC-1"},
      {"   120310150005MS", "120310150005MS", "1203101500", 5, "MS", ""},
      {"120310150099XBXYZQ rest", "120310150099XBXYZQ rest", "1203101500", 99, "XBXY", "rest"},
      // A blank inside the first twelve characters leaves no event code.
      {"1203101500 5CA X", "1203101500 5CA X", "1203101500", 5, "", "5CA X"},
      {"120310150001 text", "120310150001 text", "1203101500", 1, "", "text"},
      {"1203101500AB", "1203101500AB", "1203101500", 0, "", ""},
      {"12031015000ACA x", "12031015000ACA x", "1203101500", 0, "CA", "x"},
      {"1203101500-1SQ", "1203101500-1SQ", "1203101500", 255, "SQ", ""},
      {"1203", "1203", "1203", 0, "", ""},
      {"", "", "", 0, "", ""},
      {"\t120310150001CA X", "\t120310150001CA X", "\t120310150", 0, "1CA", "X"},
      {"120310150001MW " + long_text, "120310150001MW " + long_text, "1203101500", 1, "MW",
       std::string(78, 'x')},
  };
  for (const Case& c : cases) {
    // The fields are views of c.raw, which outlives them here.
    const LogLine line = cut_log_line(c.raw);
    EXPECT_EQ(line.line_text, c.line_text) << c.raw;
    EXPECT_EQ(line.time_stamp, c.time_stamp) << c.raw;
    EXPECT_EQ(line.channel_number, c.channel) << c.raw;
    EXPECT_EQ(line.event_code, c.event_code) << c.raw;
    EXPECT_EQ(line.event_text, c.event_text) << c.raw;
  }
}

TEST(CutLogLine, ALineWithLeadingBlanksKeepsAtMost250Characters) {
  const std::string body = "120310150001MS " + std::string(240, 'y');  // 255 characters
  EXPECT_EQ(cut_log_line(body).line_text.size(), 255u);
  const std::string indented = "  " + body.substr(0, 253);
  // The first blank removed sets the end to 1 + 250 = 251; the second would allow 252, but the
  // smaller end stays, leaving 251 - 2 = 249 characters.
  const LogLine line = cut_log_line(indented);
  EXPECT_EQ(line.line_text, body.substr(0, 249));  // the cut after the first blank holds
  EXPECT_EQ(day_key(line), "1203");
}
