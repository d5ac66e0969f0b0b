/*
 * Checks the check digit rule on bare strings, then the bulletin reader on small texts built from
 * two real sets, changed in a few columns to reach one case at a time. TleRun writes such a text
 * into a scratch folder and calls the reader on it; the tests then compare the count it returns,
 * the stored records and the console text. Reads through one TleRun share its state and output, so
 * tests that compare bulletins use a TleRun for each.
 */
#include "updater/tle_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/memory.h"
#include "platform/run_stop.h"
#include "tests/support/budget_memory.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/temp_dir.h"
#include "tests/support/transcript_console.h"
#include "tests/support/updater_harness.h"
#include "texts/updater_texts.h"

namespace {

// Comes back as the update_time of a stored record, so it has to fit in 32 signed bits.
constexpr std::int64_t NOW = 1'790'000'000;

// Real sets of October 2026.
const std::string ISS_1 = "1 25544U 98067A   26279.53064673  .00004741  00000-0  94937-4 0  9992";
const std::string ISS_2 = "2 25544  51.6312 109.0734 0006869 229.7980 130.2407 15.48752789589016";
const std::string AO_07_1 = "1 07530U 74089B   26279.55426704 -.00000032  00000-0  92155-4 0  9994";
const std::string AO_07_2 = "2 07530 101.9910 293.9625 0011945 279.1507 204.0727 12.53699892374476";
const std::string ISS = "ISS (ZARYA)\n" + ISS_1 + "\n" + ISS_2 + "\n";
const std::string AO_07 = "AO-07\n" + AO_07_1 + "\n" + AO_07_2 + "\n";

// One reader run over a two-line file in a scratch directory.
struct TleRun : UpdaterHarness {
  explicit TleRun(const UpdaterTexts& texts = ENGLISH_UPDATER_TEXTS,
                  Memory* memory_override = nullptr)
      : UpdaterHarness(texts, memory_override, NOW) {}
  int read(std::string_view bulletin) {
    dir.write("NASA.TXT", bulletin);
    return read_nasa_bulletin(run, "NASA.TXT");
  }
};

// Expects bare LF ends; a text that already has CR LF would get a second CR.
std::string with_crlf(std::string_view text) {
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

TEST(TleChecksum, ComparesTheSumModulo10WithColumn69) {
  EXPECT_EQ(tle_checksum(ISS_1), LineState::CHECKSUM_OK);
  EXPECT_EQ(tle_checksum(ISS_2), LineState::CHECKSUM_OK);
  EXPECT_EQ(tle_checksum(AO_07_1), LineState::CHECKSUM_OK);  // its "-" counts 1
  std::string changed = ISS_2;
  changed[20] = '1';  // 109.0734 becomes 101.0734
  EXPECT_EQ(tle_checksum(changed), LineState::CHECKSUM_BAD);
  std::string plus = AO_07_1;
  plus[33] = '+';  // a "+" counts 0, so the "-" it replaces is missed
  EXPECT_EQ(tle_checksum(plus), LineState::CHECKSUM_BAD);

  // Anything but a digit in column 69 counts as 0, as do positions past the line.
  EXPECT_EQ(tle_checksum(std::string(68, ' ') + "Z"), LineState::CHECKSUM_OK);
  // Column 69 is missing and counts 0. "1 1" sums to 2 and fails; "1 9" sums to 10, which is 0
  // modulo 10, and passes.
  EXPECT_EQ(tle_checksum("1 1"), LineState::CHECKSUM_BAD);
  EXPECT_EQ(tle_checksum("1 9"), LineState::CHECKSUM_OK);
  EXPECT_EQ(tle_checksum(std::string(68, '\0') + "0"), LineState::CHECKSUM_OK);
  // Past column 69 nothing counts.
  EXPECT_EQ(tle_checksum(ISS_1 + "12345"), LineState::CHECKSUM_OK);
}

TEST(TleReader, StoresAGoodSetWithTheValuesOfItsColumns) {
  TleRun reading;
  // Marks left in the buffer before the read: reserved_words must come through unchanged, while
  // the other two must end as in `golden`, which leaves them at their initial values.
  reading.state->record_buffer.reserved_words = {1, 2, 3, 4};
  reading.state->record_buffer.aux_real_2 = 3.5;
  reading.state->record_buffer.reserved_real = 2.5;
  EXPECT_EQ(reading.read(ISS + AO_07), 2);
  // \xF8 is the degree sign of code page 437. The literal is split after it, as the set number
  // would be read as more hexadecimal digits.
  EXPECT_EQ(reading.output(),
            "n\xF8"
            "1 ISS (ZARYA)\t ok\nn\xF8"
            "2 AO-07\t ok\n");
  SatRecord golden{};
  set_name(golden, "ISS (ZARYA)");
  golden.catalog_number = 25544;
  golden.epoch_year = 26;
  golden.epoch_day = 279.53064673;
  golden.decay_rate = 0.00004741;
  golden.inclination = 51.6312;
  golden.ra_of_node = 109.0734;
  // Written as the division the reader makes, so that the two doubles agree to the last bit in the
  // byte comparison.
  golden.eccentricity = 6869.0 / 10000000.0;
  golden.arg_of_perigee = 229.798;
  golden.mean_anomaly = 130.2407;
  golden.mean_motion = 15.48752789;
  golden.epoch_rev = 58901;
  golden.aux_word = DEFAULT_AUX_WORD;
  golden.update_time = static_cast<std::int32_t>(NOW);
  golden.reserved_words = {1, 2, 3, 4};  // never written by a reader
  EXPECT_EQ(record_bytes(reading.stored(0)), record_bytes(golden));
  EXPECT_EQ(reading.stored(1).decay_rate, -0.00000032);
  EXPECT_EQ(reading.stored(1).epoch_rev, 37447);
}

TEST(TleReader, NamesASetByTheLineJustBeforeItsLine1) {
  TleRun reading;
  const std::string bulletin = ISS_1 + "\n" + ISS_2 + "\n" +  // bare pair: empty name
                               "OSCAR 7 (AO-07)         \n" + AO_07_1 + "\n" + AO_07_2 + "\n" +
                               "\n" + ISS_1 + "\n" + ISS_2 + "\n" +  // empty line
                               "header\nAO-7\n" + AO_07_1 + "\n" + AO_07_2 + "\n" +
                               std::string(79, '#') + "SAT-1\n" + ISS_1 + "\n" +
                               ISS_2;  // split line
  // The reader takes 79 characters at a time, so the row of "#" fills one read and "SAT-1" arrives
  // as a line of its own. For the bare pair, the one blank the reader starts each set with is cut
  // off like a line end, which leaves an empty name.
  EXPECT_EQ(reading.read(bulletin), 5);
  EXPECT_EQ(reading.output(),
            "n\xF8"
            "1 \t ok\nn\xF8"
            "2 OSCAR 7 (AO-07) \t ok\nn\xF8"
            "3 \t ok\nn\xF8"
            "4 AO-7\t ok\nn\xF8"
            "5 SAT-1\t ok\n");
  EXPECT_EQ(name_of(reading.stored(1)), "OSCAR 7 (AO-07) ");  // the first 16 characters
}

TEST(TleReader, ReportsABadCheckDigitWithTheNumberTheSetWouldHave) {
  for (const UpdaterTexts* texts : {&ENGLISH_UPDATER_TEXTS, &FRENCH_UPDATER_TEXTS}) {
    std::string bad_2 = AO_07_2;
    bad_2[68] = '7';
    std::string bad_1 = ISS_1;
    bad_1[68] = '0';
    TleRun reading(*texts);
    // A bad set takes no slot, so its number is given again: AO-07 is shown as 1, the good ISS set
    // as 1 too, and the last bad one as 2.
    EXPECT_EQ(reading.read("AO-07\n" + AO_07_1 + "\n" + bad_2 + "\n" + ISS + "ISS\n" + bad_1 +
                           "\n" + ISS_2 + "\n"),
              1);
    const std::string bad(texts->checksum_bad);
    EXPECT_EQ(reading.output(),
              "n\xF8"
              "1 AO-07" +
                  bad +
                  "\nn\xF8"
                  "1 ISS (ZARYA)\t ok\nn\xF8"
                  "2 ISS" +
                  bad + "\n");
    EXPECT_EQ(name_of(reading.stored(0)), "ISS (ZARYA)");
  }
}

TEST(TleReader, DropsSetsWhoseLinesDoNotBelongTogetherSilently) {
  std::string line_3 = ISS_2;
  line_3[0] = '3';
  TleRun reading;
  EXPECT_EQ(reading.read("MIXED\n" + ISS_1 + "\n" + AO_07_2 + "\n" + "THREE\n" + ISS_1 + "\n" +
                         line_3 + "\n" + "LAST\n" + AO_07_1 + "\n"),
            0);
  EXPECT_EQ(reading.output(), "");
}

TEST(TleReader, TakesOnlyLinesWithUInColumn8AsLine1) {
  // A classified set is no set: its lines become candidate names, and the name of the set
  // that follows is the classified line 2 cut to 16 characters.
  const std::string classified =
      "LILIUM-4                \n"
      "1 71922C 26067AC  26089.50133053 -.00014632  00000+0 -74472-3 0    04\n"
      "2 71922  97.4497  49.1617 0004341   5.9603 355.7042 15.16896692    16\n";
  TleRun reading;
  // "1 AO-07 U" starts with a 1, but its U stands in column 9, so it is still a name.
  EXPECT_EQ(reading.read(classified + ISS_1 + "\n" + ISS_2 + "\n" + "1 AO-07 U\n" + AO_07_1 + "\n" +
                         AO_07_2 + "\n"),
            2);
  EXPECT_EQ(reading.output(),
            "n\xF8"
            "1 2 71922  97.4497\t ok\nn\xF8"
            "2 1 AO-07 U\t ok\n");
}

TEST(TleReader, TakesColumnsOfAShortLineFromWhatLongerLinesLeft) {
  // Line 2 ends after column 63; columns 66-69 still hold line 1's "9994", which make its
  // check digit right. Its revolution number starts with the zero byte and reads as 0.
  std::string short_2 = AO_07_2.substr(0, 63);
  short_2[62] = '8';
  TleRun reading;
  EXPECT_EQ(reading.read("SHORT\n" + AO_07_1 + "\n" + short_2 + "\n"), 1);
  EXPECT_EQ(reading.stored(0).mean_motion, 12.53699898);
  EXPECT_EQ(reading.stored(0).epoch_rev, 0);

  TleRun cleared;  // the same line after a line 1 with other last columns fails
  std::string other_1 = AO_07_1;
  other_1.replace(64, 5, "99985");
  EXPECT_EQ(cleared.read("SHORT\n" + other_1 + "\n" + short_2 + "\n"), 0);
  EXPECT_EQ(cleared.output(),
            "n\xF8"
            "1 SHORT\t bad CRC !\n");
}

TEST(TleReader, DecodesAlpha5CatalogNumbersOnBothLines) {
  TleRun reading;
  // Both lines of MIXED were accepted in the sets before it, so only their differing catalog
  // numbers can drop it.
  EXPECT_EQ(reading.read("NEW-1\n"
                         "1 A0001U 98067A   26279.53064673  .00004741  00000-0  94937-4 0  9993\n"
                         "2 A0001  51.6312 109.0734 0006869 229.7980 130.2407 15.48752789589017\n"
                         "NEW-2\n"
                         "1 Z9999U 98067A   26279.53064673  .00004741  00000-0  94937-4 0  9998\n"
                         "2 Z9999  51.6312 109.0734 0006869 229.7980 130.2407 15.48752789589012\n"
                         "MIXED\n"
                         "1 A0001U 98067A   26279.53064673  .00004741  00000-0  94937-4 0  9993\n"
                         "2 Z9999  51.6312 109.0734 0006869 229.7980 130.2407 15.48752789589012\n"),
            2);
  EXPECT_EQ(reading.stored(0).catalog_number, 100001);
  EXPECT_EQ(reading.stored(1).catalog_number, 339999);
  EXPECT_EQ(reading.output(),
            "n\xF8"
            "1 NEW-1\t ok\nn\xF8"
            "2 NEW-2\t ok\n");
}

TEST(TleReader, ReadsCrLfAndCtrlZAsTheTargetSystem) {
  TleRun lf;
  TleRun crlf;
  EXPECT_EQ(lf.read(ISS + AO_07), 2);
  // The set behind the Ctrl-Z is good, so a reader that went past it would return 3.
  EXPECT_EQ(crlf.read(with_crlf(ISS + AO_07) + "\x1A" + ISS), 2);
  EXPECT_EQ(crlf.output(), lf.output());
  for (int i = 0; i < 2; ++i) EXPECT_EQ(record_bytes(crlf.stored(i)), record_bytes(lf.stored(i)));
}

TEST(TleReader, NeedsLine2BeforeTheEndOfTheFile) {
  TleRun no_final_line_end;
  EXPECT_EQ(no_final_line_end.read(AO_07 + ISS.substr(0, ISS.size() - 1)), 2);
  TleRun ends_in_line_1;
  EXPECT_EQ(ends_in_line_1.read(AO_07 + "ISS\n" + ISS_1 + "\n"), 1);
  TleRun ends_at_line_1;
  EXPECT_EQ(ends_at_line_1.read(AO_07 + "ISS\n" + ISS_1), 1);
  EXPECT_EQ(ends_in_line_1.output(),
            "n\xF8"
            "1 AO-07\t ok\n");
  EXPECT_EQ(ends_at_line_1.output(),
            "n\xF8"
            "1 AO-07\t ok\n");
}

TEST(TleReader, ReadsNothingWithoutSets) {
  TleRun reading;
  EXPECT_EQ(reading.read(""), 0);
  EXPECT_EQ(reading.read("no sets\nhere\n\n"), 0);
  // A file that cannot be opened gives the same 0 as one without sets, and no message.
  EXPECT_EQ(read_nasa_bulletin(reading.run, "MISSING.TXT"), 0);
  EXPECT_EQ(reading.output(), "");
}

TEST(TleReader, StopsTheRunWhenAGoodSetFindsTheListFull) {
  std::string bad_2 = AO_07_2;
  bad_2[68] = '0';
  TleRun reading;
  // Even with 0 the first good set is stored. The bad AO-07 after it is only reported, as it needs
  // no slot; the good one stops the run, after its number and name are already on the console.
  reading.state->max_satellites = 0;
  try {
    reading.read(ISS + "AO-07\n" + AO_07_1 + "\n" + bad_2 + "\n" + AO_07);
    FAIL() << "no stop";
  } catch (const RunStop& stop) {
    EXPECT_EQ(stop.exit_status, 1);
  }
  EXPECT_EQ(reading.output(),
            "n\xF8"
            "1 ISS (ZARYA)\t ok\nn\xF8"
            "2 AO-07\t bad CRC !\nn\xF8"
            "2 AO-07" +
                std::string(ENGLISH_UPDATER_TEXTS.fatal_1) +
                std::string(ENGLISH_UPDATER_TEXTS.fatal_2));
}

TEST(TleReader, StopsTheRunWithoutMemoryForItsLineBuffer) {
  BudgetMemory no_memory(0);
  TleRun reading(ENGLISH_UPDATER_TEXTS, &no_memory);
  // The memory is asked for before the bulletin is opened, so the output holds the stop's text
  // alone.
  EXPECT_THROW(reading.read(ISS), RunStop);
  EXPECT_EQ(reading.output(), std::string(ENGLISH_UPDATER_TEXTS.fatal_1) +
                                  std::string(ENGLISH_UPDATER_TEXTS.fatal_2));
}

}  // namespace
