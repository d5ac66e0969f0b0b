/*
 * Checks append_tle_set along its three paths: lines built from a record alone, lines built from a
 * row's values, and a row's own two lines given back. The cases start from one known set,
 * starlette, so a difference in the result comes from what a test changes. Whole texts are
 * compared where possible, which pins columns, blanks and check digits together.
 */
#include "lister/tle_export.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "elements/full_set.h"
#include "updater/tle_reader.h"

namespace {

// The STARLETTE set of the real OMM sample, as the readers store it.
SatRecord starlette() {
  SatRecord r;
  set_name(r, "STARLETTE");
  r.catalog_number = 7646;
  r.epoch_year = 21;
  r.epoch_day = 81.55635677;
  r.decay_rate = -.00000147;
  r.inclination = 49.8237;
  r.ra_of_node = 93.8140;
  r.eccentricity = .0205751;
  r.arg_of_perigee = 224.8348;
  r.mean_anomaly = 133.5761;
  r.mean_motion = 13.82309053;
  r.epoch_rev = 32997;
  return r;
}

// The set, or its fault, when nothing is appended.
std::variant<std::string, TleFault> tle_set(const SatRecord& record) {
  std::string out;
  const std::optional<TleFault> fault = append_tle_set(out, record, std::nullopt);
  if (!fault) return out;
  // A fault must leave the output empty, with no half-written set.
  EXPECT_EQ(out, "");
  return *fault;
}

}  // namespace

// Day 81.55635677 gains a leading zero, and the decay rate loses the zero before its point.
TEST(TleSet, WritesTheColumnsWithNeutralValuesAndCheckDigits) {
  const auto set = tle_set(starlette());
  ASSERT_TRUE(std::holds_alternative<std::string>(set));
  EXPECT_EQ(std::get<std::string>(set),
            "STARLETTE\n"
            "1 07646U          21081.55635677 -.00000147  00000+0  00000+0 0  9990\n"
            "2 07646  49.8237  93.8140 0205751 224.8348 133.5761 13.82309053329974\n");
}

TEST(TleSet, WritesAlpha5AndLeavesOutWhatTheColumnsCannotHold) {
  SatRecord r = starlette();
  // Alpha-5 writes the tens of thousands as one letter, 10 as A, so 100057 is A0057.
  r.catalog_number = 100057;
  r.epoch_rev = 123456;  // modulo 100000
  r.decay_rate = 0.0;
  const std::string lines = std::get<std::string>(tle_set(r));
  const std::string line_1 = lines.substr(lines.find('\n') + 1, 69);
  const std::string line_2 = lines.substr(lines.rfind('\n', lines.size() - 2) + 1, 69);
  EXPECT_EQ(line_1.substr(0, 8), "1 A0057U");
  EXPECT_EQ(line_1.substr(33, 10), " .00000000");
  EXPECT_EQ(line_2.substr(0, 7), "2 A0057");
  EXPECT_EQ(line_2.substr(63, 5), "23456");
  EXPECT_EQ(tle_checksum(line_1), LineState::CHECKSUM_OK);
  EXPECT_EQ(tle_checksum(line_2), LineState::CHECKSUM_OK);

  struct Case {
    void (*change)(SatRecord&);
    TleFault fault;
  };
  // One field is spoiled at a time, so a fault has one cause. Some fail on width: a mean motion of
  // 100.0 prints as 12 characters for 11 columns, an inclination of 1000.0 as 9 for 8.
  const Case cases[] = {
      {[](SatRecord& s) { s.catalog_number = 340000; }, TleFault::NUMBER_TOO_LARGE},
      {[](SatRecord& s) { s.catalog_number = -5; }, TleFault::VALUE_TOO_WIDE},
      {[](SatRecord& s) { s.mean_motion = 100.0; }, TleFault::VALUE_TOO_WIDE},
      {[](SatRecord& s) { s.inclination = 1000.0; }, TleFault::VALUE_TOO_WIDE},
      {[](SatRecord& s) { s.eccentricity = 1.0; }, TleFault::VALUE_TOO_WIDE},
      {[](SatRecord& s) { s.decay_rate = -1.0; }, TleFault::VALUE_TOO_WIDE},
      {[](SatRecord& s) { s.epoch_day = 1000.0; }, TleFault::VALUE_TOO_WIDE},
      {[](SatRecord& s) { s.epoch_year = 100; }, TleFault::VALUE_TOO_WIDE},
      {[](SatRecord& s) { s.mean_anomaly = 0.0 / 0.0; }, TleFault::VALUE_TOO_WIDE},
  };
  for (const Case& c : cases) {
    SatRecord bad = starlette();
    c.change(bad);
    const auto set = tle_set(bad);
    ASSERT_TRUE(std::holds_alternative<TleFault>(set));
    EXPECT_EQ(std::get<TleFault>(set), c.fault);
  }
}

TEST(TleSet, ShowsARowsControlCharactersAsQuestionMarks) {
  FullSet row;
  row[FullSetField::OBJECT_NAME] = "STAR\x1b[2JLETTE";
  // Nine characters, the fewest designator_of accepts. The literal is split because the A would
  // otherwise be read as part of the hex escape.
  row[FullSetField::OBJECT_ID] = "1975-0\x07\x1b" "A";
  // Not = "\r": GCC 12 at -O3 warns of an overlap there is not.
  row[FullSetField::CLASSIFICATION_TYPE].assign(1, '\r');
  // 13:20:40.905 is 48040905000 microseconds, or 55602899.3 units of 864, so the day fraction is
  // .55602899. The record's is .55635677, which shows that the row's epoch wins.
  row[FullSetField::EPOCH] = "2021-03-22T13:20:40.905Z";
  std::string out;
  ASSERT_EQ(append_tle_set(out, starlette(), FullSetView(row)), std::nullopt);
  EXPECT_EQ(out,
            "STAR?[2JLETTE\n"
            "1 07646? 750??A   21081.55602899 -.00000147  00000+0  00000+0 0  9992\n"
            "2 07646  49.8237  93.8140 0205751 224.8348 133.5761 13.82309053329974\n");
}

// A row's own two lines come back as received, shown: made in one piece when the set is of
// usual size, line by line past it. Names are cut at 24 columns of code page 437.
TEST(TleSet, GivesBackARowsLinesShown) {
  const std::string line_1 = "1 07646U 75010A   21081.55635677 -.00000147  00000-0 -19327-4 0  9998";
  const std::string line_2 = "2 07646  49.8237  93.8140 0205751 224.8348 133.5761 13.82309053329977";
  // Takes the last case to 5 + 110 + 109 + 3 = 227 bytes, past the 187 that are made in one piece.
  const std::string long_tail(40, 'x');
  struct Case {
    std::string name, line_1, line_2, expected;
  };
  const Case cases[] = {
      {"STARLETTE", line_1, line_2, "STARLETTE\n" + line_1 + "\n" + line_2 + "\n"},
      {"", "1\x7f", "\t2", "\n1?\n?2\n"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", line_1, line_2,
       "ABCDEFGHIJKLMNOPQRSTUVWX\n" + line_1 + "\n" + line_2 + "\n"},
      // Two bytes of UTF-8 a character: the cut counts the characters.
      {"\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 "
       "\xC3\xA9t\xC3\xA9 \x1b",
       "1", "2", "\x82t\x82 \x82t\x82 \x82t\x82 \x82t\x82 \x82t\x82 \x82t\x82 \n1\n2\n"},
      {"LONG\x1b", line_1 + long_tail + "\x1b", line_2 + long_tail,
       "LONG?\n" + line_1 + long_tail + "?\n" + line_2 + long_tail + "\n"},
  };
  for (const Case& c : cases) {
    FullSet row;
    row[FullSetField::OBJECT_NAME] = c.name;
    row[FullSetField::TLE_LINE1] = c.line_1;
    row[FullSetField::TLE_LINE2] = c.line_2;
    // Text already there must stay in front of the set.
    std::string out = "before\n";
    ASSERT_EQ(append_tle_set(out, starlette(), FullSetView(row)), std::nullopt);
    EXPECT_EQ(out, "before\n" + c.expected) << c.name;
  }
}
