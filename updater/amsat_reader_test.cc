/*
 * Runs the AMSAT bulletin reader over bulletins built from one real set and checks its return
 * value, its console output and the stored records. Each expected checksum is worked out by hand
 * from the name and catalog number a test puts in, so changing either means changing the checksum
 * too. A reading goes through one scratch file and one updater state, whose record buffer carries
 * values from set to set; several tests depend on that carry-over. The two checksum tests at the
 * top call the summing and number-writing helpers directly, without a file.
 */
#include "updater/amsat_reader.h"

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

// The clock value the harness is given; the golden record expects it as its update time.
constexpr std::int64_t NOW = 1'790'000'000;

// One reader run over a bulletin in a scratch directory.
struct AmsatRun : UpdaterHarness {
  explicit AmsatRun(const UpdaterTexts& texts = ENGLISH_UPDATER_TEXTS,
                    Memory* memory_override = nullptr)
      : UpdaterHarness(texts, memory_override, NOW) {}
  // Each call overwrites the same file and starts a fresh reader, so the kept checksum begins
  // again at 0, while the record buffer in the state lives on between calls.
  int read(std::string_view bulletin) {
    dir.write("KEPS.TXT", bulletin);
    return read_amsat_bulletin(run, "KEPS.TXT");
  }
};

// A real set (AO-07, September 2012) whose checksum 262 follows the rule. The name and the
// catalog number add 8 and 15 to it, so the rest of the set sums to 239.
std::string set_of(std::string_view name, std::string_view catalog, std::string_view checksum) {
  // The checksum is inserted as given, never computed. AO-16 sums to 8 like AO-07 and keeps 262
  // with catalog number 07530, but AO-17 sums to 9 and needs 263.
  return "Satellite: " + std::string(name) + "\n" + "Catalog number: " + std::string(catalog) +
         "\n"
         "Epoch time:      12256.61218065\n"
         "Element set:     479\n"
         "Inclination:      101.4099 deg\n"
         "RA of node:       250.4681 deg\n"
         "Eccentricity:    0.0012001\n"
         "Arg of perigee:   109.6272 deg\n"
         "Mean anomaly:     250.6089 deg\n"
         "Mean motion:   12.53591141 rev/day\n"
         "Decay rate:       -2.7e-07 rev/day^2\n"
         "Epoch rev:           73100\n"
         "Checksum:              " +
         std::string(checksum) + "\n\n";
}
const std::string AO_07 = set_of("AO-07", "07530", "262");

// A worked case: "-8.7000000e-07" gives 1 + 8 + 7 + 1 + 7 = 24, both minus signs counting. The
// case that starts at 10 shows that the sum goes on from the running value.
TEST(AmsatChecksum, CountsDigitsMinusAndPlus) {
  struct Case {
    std::int16_t running;
    std::string_view text;
    std::int16_t sum;
  };
  const Case cases[] = {
      {0, "AO-07", 8},           {0, "rev/day^2", 2},
      {0, "-8.7000000e-07", 24}, {0, "0.0000000e+00", 2},
      {10, "Zarya (FGB)", 10},   {0, "\xB9\xF8 x", 0},  // bytes above 127 are no digits
      {32767, "1", -32768},                             // 16 bits signed
  };
  for (const Case& c : cases) EXPECT_EQ(amsat_checksum(c.running, c.text), c.sum) << c.text;
}

// Rounding and signs matter here because the written text is what gets summed: -0.000000004 rounds
// to zero but keeps its minus sign, which adds 1 to a checksum.
TEST(AmsatChecksum, SumsNumbersAsTheirStoredValuesWrittenAnew) {
  EXPECT_EQ(eight_decimals_text(0.6009622), "0.60096220");
  EXPECT_EQ(eight_decimals_text(26.3079), "26.30790000");
  EXPECT_EQ(eight_decimals_text(0.0010675), "0.00106750");
  EXPECT_EQ(eight_decimals_text(123.123456789), "123.12345679");
  EXPECT_EQ(eight_decimals_text(-0.000000004), "-0.00000000");
  EXPECT_EQ(exponent_text(-8.7e-07), "-8.7000000e-07");
  EXPECT_EQ(exponent_text(0.0), "0.0000000e+00");
  EXPECT_EQ(exponent_text(4.6489e-4), "4.6489000e-04");
  EXPECT_EQ(exponent_text(2.5e123), "2.5000000e+123");
}

TEST(AmsatReader, StoresAWellFormedSetWithItsValues) {
  AmsatRun reading;
  // The buffer is filled with odd values first, to tell the fields a set resets from those it
  // leaves alone.
  reading.state->record_buffer.reserved_words = {1, 2, 3, 4};  // as left by the database load
  reading.state->record_buffer.reserved_tail = {9, 8, 7, 6, 5, 4};
  reading.state->record_buffer.drop_mark = 3;
  reading.state->record_buffer.aux_real_1 = 7.5;  // reset, as every set's constants are
  reading.state->record_buffer.reserved_real = 2.5;

  EXPECT_EQ(reading.read("AMSAT ORBITAL ELEMENTS\n\n" + AO_07 + "/EX\n"), 1);
  EXPECT_EQ(reading.output(),
            "\nn\xF8"
            "1 AO-07\t ok");
  // The golden record leaves aux_real_1 and reserved_real at their initial values, so the 7.5 and
  // 2.5 put in the buffer must be gone from the stored record.
  SatRecord golden{};
  set_name(golden, "AO-07");
  golden.catalog_number = 7530;
  // The epoch "12256.61218065" is one word in the bulletin: the year read takes two characters,
  // 12, and the day read takes the rest, 256.61218065.
  golden.epoch_year = 12;
  golden.epoch_day = 256.61218065;
  golden.inclination = 101.4099;
  golden.ra_of_node = 250.4681;
  golden.eccentricity = 0.0012001;
  golden.arg_of_perigee = 109.6272;
  golden.mean_anomaly = 250.6089;
  golden.mean_motion = 12.53591141;
  golden.decay_rate = -2.7e-07;
  golden.epoch_rev = 73100;
  golden.aux_word = DEFAULT_AUX_WORD;
  golden.update_time = static_cast<std::int32_t>(NOW);
  // Fields a reader never writes carry what the record buffer held.
  golden.reserved_words = {1, 2, 3, 4};
  golden.reserved_tail = {9, 8, 7, 6, 5, 4};
  golden.drop_mark = 3;
  // Comparing whole records as bytes also catches a change to a field that has no expectation of
  // its own.
  EXPECT_EQ(record_bytes(reading.stored(0)), record_bytes(golden));
}

TEST(AmsatReader, ReportsEachSetWithTheNumberOfTheLastStoredOne) {
  for (const UpdaterTexts* texts : {&ENGLISH_UPDATER_TEXTS, &FRENCH_UPDATER_TEXTS}) {
    AmsatRun reading(*texts);
    // The first set sums to 262 against 263, so it is reported with number 0. The second matches
    // and becomes 1. The third sums to 9 + 16 + 239 = 264 against 262, and repeats the 1 because
    // nothing was stored.
    EXPECT_EQ(reading.read(set_of("AO-07", "07530", "263") + set_of("AO-16", "07530", "262") +
                           set_of("AO-17", "07531", "262")),
              1);
    const std::string bad(texts->checksum_bad);
    EXPECT_EQ(reading.output(),
              "\nn\xF8"
              "0 AO-07" +
                  bad +
                  "\nn\xF8"
                  "1 AO-16\t ok\nn\xF8"
                  "1 AO-17" +
                  bad);
    EXPECT_EQ(name_of(reading.stored(0)), "AO-16");
  }
  EXPECT_EQ(FRENCH_UPDATER_TEXTS.checksum_bad, "\t erreur de CRC !");
}

TEST(AmsatReader, DropsSetsWithoutLabelsOrCatalogNumberSilently) {
  std::string missing_epoch = AO_07;
  missing_epoch.replace(missing_epoch.find("Epoch rev:"), 5, "Epoc.");
  // The reader leaves these sets before it prints or compares checksums, so they produce no line
  // and use no slot; the last set is therefore number 1.
  const std::string bulletin = set_of("AO-07", "0", "239") + set_of("AO-07", "number", "239") +
                               set_of("AO-07", "2147483648", "255") + "Satellite: AO-07\nKatalog" +
                               AO_07.substr(AO_07.find(" number:")) + missing_epoch +
                               set_of("AO-08", "07530", "263");
  AmsatRun reading;
  EXPECT_EQ(reading.read(bulletin), 1);
  EXPECT_EQ(reading.output(),
            "\nn\xF8"
            "1 AO-08\t ok");
}

TEST(AmsatReader, KeepsCatalogNumbersInFull) {
  AmsatRun reading;
  // Only the catalog digits change the sums: 2147483647 adds 46, giving 293, and -5 adds 1 for its
  // sign and 5, giving 253.
  EXPECT_EQ(reading.read(set_of("AO-07", "43017", "262") + set_of("AO-07", "2147483647", "293") +
                         set_of("AO-07", "-5", "253")),
            3);
  EXPECT_EQ(reading.stored(0).catalog_number, 43017);
  EXPECT_EQ(reading.stored(1).catalog_number, INT32_MAX);
  EXPECT_EQ(reading.stored(2).catalog_number, -5);
}

TEST(AmsatReader, TakesTheNameToTheEndOfItsLine) {
  AmsatRun reading;
  // The third name has 19 characters, so its final "d" is read in place of "Catalog" and the set
  // is dropped, although its checksum of 254 would have matched.
  EXPECT_EQ(reading.read(set_of("Zarya (FGB) ", "07530", "254") +
                         set_of("OSCAR 7 (AO-07)   ", "07530", "269") +
                         set_of("Reaktor Hello World", "07530", "254") +
                         set_of("ESC\x1B[2J", "07530", "256")),
            3);
  // Past 18 characters the rest of the line is read where "Catalog" should stand.
  EXPECT_EQ(reading.output(),
            "\nn\xF8"
            "1 Zarya (FGB)\t ok\nn\xF8"
            "2 OSCAR 7 (AO-07)\t ok\nn\xF8"
            "3 ESC?[2J\t ok");
  EXPECT_EQ(name_of(reading.stored(0)), "Zarya (FGB)");
  EXPECT_EQ(name_of(reading.stored(2)), "ESC\x1B[2J");  // the database keeps the bytes
}

TEST(AmsatReader, ReadsASetWrittenOnOneLine) {
  // With no line end after the name, only the word "Catalog" marks where it stops. The name adds 7
  // rather than 8 for want of a hyphen, hence 261.
  std::string one_line = set_of("AO 07", "07530", "261");
  for (char& c : one_line) {
    if (c == '\n') c = ' ';
  }
  AmsatRun reading;
  EXPECT_EQ(reading.read(one_line + one_line), 2);
  EXPECT_EQ(reading.output(),
            "\nn\xF8"
            "1 AO 07\t ok\nn\xF8"
            "2 AO 07\t ok");
}

TEST(AmsatReader, SplitsWordsLongerThan79Characters) {
  AmsatRun reading;
  // The 79 marks touch "Satellite:" with no blank between. A word read stops at 79 characters, so
  // the next one starts exactly at the label.
  EXPECT_EQ(reading.read(std::string(79, '#') + AO_07), 1);
  EXPECT_EQ(reading.output(),
            "\nn\xF8"
            "1 AO-07\t ok");
}

TEST(AmsatReader, ComparesWithTheLastChecksumReadWhenASetHasNone) {
  AmsatRun reading;
  // The first set has no earlier checksum and is compared with 0. The third fails to read "---"
  // and keeps 262 from the second. The fourth's 65798 wraps to 262 in 16 bits.
  EXPECT_EQ(
      reading.read(set_of("AO-07", "07530", "none") + AO_07 + set_of("AO-16", "07530", "---") +
                   set_of("AO-07", "07530", "65798")),  // 262 + 65536
      3);
  EXPECT_EQ(reading.output(),
            "\nn\xF8"
            "0 AO-07\t bad CRC !\nn\xF8"
            "1 AO-07\t ok\nn\xF8"
            "2 AO-16\t ok\nn\xF8"
            "3 AO-07\t ok");
}

TEST(AmsatReader, ReadsATruncatedSetWithThePreviousSetsValues) {
  // Cut after "Epoch rev:": the revolution number and the checksum stay the first set's.
  std::string truncated = set_of("AO-16", "07530", "");
  truncated.resize(truncated.find("Epoch rev:") + 10);
  // AO-16 passes because the retained 73100 is summed again as if it had been read, and 262 is
  // still the checksum held.
  AmsatRun reading;
  EXPECT_EQ(reading.read(set_of("AO-07", "07530", "262") + truncated), 2);
  EXPECT_EQ(reading.output(),
            "\nn\xF8"
            "1 AO-07\t ok\nn\xF8"
            "2 AO-16\t ok");
  EXPECT_EQ(name_of(reading.stored(1)), "AO-16");
  EXPECT_EQ(reading.stored(1).epoch_rev, 73100);

  // Cut after "Mean motion:": the words left to read repeat "motion:", where "Epoch" should
  // stand, so the set fails its label check.
  std::string cut = set_of("AO-16", "07530", "");
  cut.resize(cut.find("Mean motion:") + 12);
  AmsatRun second;
  EXPECT_EQ(second.read(AO_07 + cut), 1);
  EXPECT_EQ(second.output(),
            "\nn\xF8"
            "1 AO-07\t ok");
}

TEST(AmsatReader, ReadsAMalformedSetOutOfStep) {
  // Without its checksum line the set takes the next "Satellite:" as its "Checksum:", so the
  // next set is skipped while the reader looks for a set start.
  std::string no_checksum = AO_07;
  no_checksum.resize(no_checksum.find("Checksum:"));
  AmsatRun reading;
  // After "Satellite:" is taken as the label, "AO-16" is no number, so the first set is compared
  // with the initial 0 and fails. AO-17 is the next set start found.
  EXPECT_EQ(
      reading.read(no_checksum + set_of("AO-16", "07530", "262") + set_of("AO-17", "07530", "263")),
      1);
  EXPECT_EQ(reading.output(),
            "\nn\xF8"
            "0 AO-07\t bad CRC !\nn\xF8"
            "1 AO-17\t ok");
}

TEST(AmsatReader, ReadsLinesAsTheTargetSystem) {
  std::string crlf;
  for (const char c : AO_07 + set_of("AO-16", "07530", "262")) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  AmsatRun reading;
  // The 0x1A byte ends the input, so the AO-17 set behind it is not read even though its checksum
  // is right.
  EXPECT_EQ(reading.read(crlf + "\x1A" + set_of("AO-17", "07530", "263")), 2);
  EXPECT_EQ(reading.output(),
            "\nn\xF8"
            "1 AO-07\t ok\nn\xF8"
            "2 AO-16\t ok");
}

TEST(AmsatReader, ReadsNothingFromAFileWithoutSets) {
  AmsatRun reading;
  // "Satellites:" is not the exact label, so the search runs to the end of the file. A lone
  // "Satellite:" is found, but the input ends at its name and the loop stops before the set is
  // read.
  EXPECT_EQ(reading.read("Satellites: none this week\nCatalog number: 07530\n"), 0);
  EXPECT_EQ(reading.read(""), 0);
  EXPECT_EQ(reading.read("Satellite:"), 0);
  EXPECT_EQ(read_amsat_bulletin(reading.run, "MISSING.TXT"), 0);
  EXPECT_EQ(reading.output(), "");
}

TEST(AmsatReader, StopsTheRunWhenTheListIsFull) {
  AmsatRun reading;
  // A limit of 1 still admits two sets. The third stops the run despite its wrong checksum,
  // because room is checked before the checksums are compared; it gets no line of its own.
  reading.state->max_satellites = 1;
  try {
    reading.read(AO_07 + AO_07 + set_of("AO-07", "07530", "1"));
    FAIL() << "no stop";
  } catch (const RunStop& stop) {
    EXPECT_EQ(stop.exit_status, 1);
  }
  EXPECT_EQ(reading.output(), std::string("\nn\xF8"
                                          "1 AO-07\t ok\nn\xF8"
                                          "2 AO-07\t ok") +
                                  std::string(ENGLISH_UPDATER_TEXTS.fatal_1) +
                                  std::string(ENGLISH_UPDATER_TEXTS.fatal_2));
}

TEST(AmsatReader, StopsTheRunWithoutMemoryForItsWordBuffer) {
  // A budget of 0 makes the reader's first request for memory fail, before it opens the bulletin,
  // so only the fatal texts appear.
  BudgetMemory no_memory(0);
  AmsatRun reading(ENGLISH_UPDATER_TEXTS, &no_memory);
  try {
    reading.read(AO_07);
    FAIL() << "no stop";
  } catch (const RunStop& stop) {
    EXPECT_EQ(stop.exit_status, 1);
  }
  EXPECT_EQ(reading.output(), std::string(ENGLISH_UPDATER_TEXTS.fatal_1) +
                                  std::string(ENGLISH_UPDATER_TEXTS.fatal_2));
}

}  // namespace
