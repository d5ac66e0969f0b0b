// Both readers on real bulletins (tests/fixtures/real, see PROVENANCE.md there). The
// expected sets come from the files by a plain reading of their columns and labels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ascii.h"
#include "platform/memory.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/temp_dir.h"
#include "tests/support/transcript_console.h"
#include "tests/support/updater_harness.h"
#include "texts/updater_texts.h"
#include "updater/amsat_reader.h"
#include "updater/tle_reader.h"

namespace {

const std::filesystem::path REAL_FILES =
    std::filesystem::path(VOK_SOURCE_DIR) / "tests/fixtures/real";

// One run of a reader on one bulletin. The tests make a new one for each file, so that record
// indexes and message counts belong to that file alone.
struct ReaderRun : UpdaterHarness {
  // Copies the fixture's bytes unchanged into the test's directory, then runs the chosen reader on
  // the copy. The result is the reader's own, which the tests take as the number of sets stored.
  int read(const std::string& file, bool nasa) {
    dir.write("BULLETIN.TXT", read_file_bytes(REAL_FILES / file));
    return nasa ? read_nasa_bulletin(run, "BULLETIN.TXT")
                : read_amsat_bulletin(run, "BULLETIN.TXT");
  }
  // The search resumes one character after each hit, so overlapping occurrences count too.
  std::size_t count_of(std::string_view text) const {
    std::size_t found = 0;
    for (std::size_t at = output().find(text); at != std::string::npos;
         at = output().find(text, at + 1))
      ++found;
    return found;
  }
};

// Splits at "\n" and drops one "\r" before it, so files with either line end give the same lines.
// Empty lines are kept, because the name of a set is looked for on the line directly above it:
// "a\r\n\nb" gives "a", "" and "b".
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    // The last line may lack its line end; it is kept all the same.
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Columns count from 1, as in descriptions of the two-line format. strtod skips leading blanks,
// and a blank field reads as 0. The line must reach the column, or substr throws; lines that
// passed check_digit_right have at least 69 characters.
double number_at(const std::string& line, std::size_t column, std::size_t width) {
  return std::strtod(line.substr(column - 1, width).c_str(), nullptr);
}

// The digits of the first 68 columns are summed, a minus counting as 1 and other characters as 0.
// The last digit of the sum must stand in column 69: a sum of 147 needs a 7.
bool check_digit_right(const std::string& line) {
  if (line.size() < 69 || !is_ascii_digit(line[68])) return false;
  int sum = 0;
  for (std::size_t i = 0; i < 68; ++i) {
    if (line[i] == '-') sum += 1;
    if (is_ascii_digit(line[i])) sum += line[i] - '0';
  }
  return sum % 10 == line[68] - '0';
}

struct TleSet {
  std::string line_1;
  std::string line_2;
  std::optional<std::string> name;  // when the line before line 1 gives it plainly
};

// Every unclassified pair of a line "1 " followed by a line "2 " whose check digits are right.
std::vector<TleSet> good_two_line_sets(const std::string& bytes) {
  const std::vector<std::string> lines = lines_of(bytes);
  std::vector<TleSet> sets;
  // Written as i + 1 < size because size() - 1 would wrap round for an empty file.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& line_1 = lines[i];
    const std::string& line_2 = lines[i + 1];
    // rfind with position 0 tests only the start of the line. The length test must come before
    // line_1[7], the classification in column 8.
    if (line_1.rfind("1 ", 0) != 0 || line_2.rfind("2 ", 0) != 0 || line_1.size() < 8 ||
        line_1[7] != 'U')
      continue;
    if (!check_digit_right(line_1) || !check_digit_right(line_2)) continue;
    TleSet set{line_1, line_2, std::nullopt};
    // Directly below another pair there is no name line, so the expected name is empty. This holds
    // even when the pair above was itself refused for its check digits.
    const bool after_a_set =
        i >= 2 && lines[i - 1].rfind("2 ", 0) == 0 && lines[i - 2].rfind("1 ", 0) == 0;
    // A line of 79 characters or more above the set matches neither branch: the name stays unset
    // and the test does not compare it.
    if (i == 0 || after_a_set)
      set.name = "";
    else if (lines[i - 1].size() < 79)
      set.name = lines[i - 1].substr(0, 16);
    sets.push_back(set);
  }
  return sets;
}

// The "amsat-and-tle" pages hold sets in both forms and are read again by the AMSAT test below.
// Adding or removing a file here changes the total that the next test expects.
const char* const TWO_LINE_FILES[] = {
    "tle-amateur-1999-10-agsattrack.txt",
    "tle-amateur-1999-11-agsattrack.txt",
    "tle-amsat-nasabare-2000-06-agsattrack.txt",
    "tle-celestrak-visual-2001-09-agsattrack.txt",
    "tle-celestrak-tle-new-2001-09-agsattrack.txt",
    "tle-celestrak-amateur-2007-12-gpredict.txt",
    "tle-celestrak-amateur-2009-05-gpredict.txt",
    "tle-amsat-nasabare-2010-01-amsatdroid.txt",
    "tle-amsat-nasabare-2017-12-n3emo-port.txt",
    "tle-amsat-nasa-all-2018-08-bulletin.txt",
    "tle-celestrak-amateur-2019-09-plan13cpp.txt",
    "tle-amsat-nasabare-2021-06-doppler-shifter.txt",
    "tle-amsat-nasa-all-2026-10-bulletin-satbox.txt",
    "tle-sgp4-verification-cases-python-sgp4.txt",
    "amsat-and-tle-sts60-1994-034-sattrack-amiga.txt",
    "amsat-and-tle-sarex-1998-03-sts90-msg00041-page-excerpt.txt",
    "amsat-and-tle-sarex-1998-11-zarya-msg00114-page-excerpt.txt",
    "amsat-and-tle-amsat-bb-1998-11-iss-sts88-msg00447-page-excerpt.txt",
    "amsat-and-tle-sarex-1999-07-sts93-msg00042-page-excerpt-truncated.txt",
    "amsat-and-tle-ans-2000-12-18-ao40-spaceref-page.txt",
    "amsat-and-tle-amsat-bb-2012-09-ao07-msg042655-page-excerpt.txt",
};

// The expected sets are worked out here without the reader's code, and the i-th of them must be
// the i-th record stored, so order is checked along with the values.
TEST(RealTwoLineFiles, StoreEverySetWhoseCheckDigitsAreRightWithItsColumns) {
  std::size_t good_sets = 0;
  for (const char* file : TWO_LINE_FILES) {
    SCOPED_TRACE(file);
    ReaderRun reading;
    const std::vector<TleSet> expected = good_two_line_sets(read_file_bytes(REAL_FILES / file));
    good_sets += expected.size();
    // Stops the test when the counts differ, since the loop below uses the expected indexes to
    // fetch stored records.
    ASSERT_EQ(reading.read(file, true), static_cast<int>(expected.size()));
    EXPECT_EQ(reading.count_of("\t ok\n"), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const TleSet& set = expected[i];
      const SatRecord& record = reading.stored(static_cast<int>(i));
      SCOPED_TRACE(set.line_1);
      EXPECT_EQ(record.catalog_number, static_cast<std::int32_t>(number_at(set.line_1, 3, 5)));
      // The year stays as its two digits, with no century added.
      EXPECT_EQ(record.epoch_year, static_cast<std::int16_t>(number_at(set.line_1, 19, 2)));
      // Compared without tolerance: the reader must get the same double as strtod does from these
      // twelve columns.
      EXPECT_EQ(record.epoch_day, number_at(set.line_1, 21, 12));
      EXPECT_EQ(record.decay_rate, number_at(set.line_1, 34, 10));
      EXPECT_EQ(record.inclination, number_at(set.line_2, 9, 8));
      EXPECT_EQ(record.ra_of_node, number_at(set.line_2, 18, 8));
      // The decimal point is implied in the line: "0007096" reads as 7096 and becomes 0.0007096.
      // Both numbers are exact as doubles, so the division rounds just once.
      EXPECT_EQ(record.eccentricity, number_at(set.line_2, 27, 7) / 10000000.0);
      EXPECT_EQ(record.arg_of_perigee, number_at(set.line_2, 35, 8));
      EXPECT_EQ(record.mean_anomaly, number_at(set.line_2, 44, 8));
      EXPECT_EQ(record.mean_motion, number_at(set.line_2, 53, 11));
      EXPECT_EQ(record.epoch_rev, static_cast<std::int32_t>(number_at(set.line_2, 64, 5)));
      if (set.name) {
        EXPECT_EQ(name_of(record), *set.name);
      }
      // Records are indexed from 0 but numbered from 1 in the messages.
      const std::string line =
          "n\xF8" + std::to_string(i + 1) + " " + std::string(name_of(record)) + "\t ok\n";
      EXPECT_NE(reading.console.transcript().find(line), std::string::npos) << line;
    }
  }
  // All 1496 sets but the 5 with wrong check digits and the classified one.
  EXPECT_EQ(good_sets, 1490u);
}

TEST(RealTwoLineFiles, RefuseThePublishedBadSetsAndTheClassifiedSet) {
  ReaderRun verification;
  const int stored = verification.read("tle-sgp4-verification-cases-python-sgp4.txt", true);
  EXPECT_EQ(stored, 30);
  EXPECT_EQ(verification.count_of("\t bad CRC !\n"), 3u);
  for (int i = 0; i < stored; ++i) {
    // The counts alone would also pass if three other sets had been refused; the catalog numbers
    // tell which ones are kept out.
    const std::int32_t catalog = verification.stored(i).catalog_number;
    EXPECT_TRUE(catalog != 33333 && catalog != 33334 && catalog != 33335) << catalog;
  }

  ReaderRun bulletin;
  const int count = bulletin.read("tle-amsat-nasa-all-2026-10-bulletin-satbox.txt", true);
  EXPECT_EQ(count, 96);
  // The classified set is passed over in silence: it is not stored, and its name appears in no
  // message, not even as a bad checksum.
  for (int i = 0; i < count; ++i) EXPECT_NE(bulletin.stored(i).catalog_number, 71922);
  EXPECT_EQ(bulletin.count_of("LILIUM"), 0u);

  // The decoding key of a bulletin looks like a set and is reported as a bad one.
  ReaderRun keyed;
  // The key stands at the head of the transcript under number 1, yet takes no place among the
  // stored sets.
  EXPECT_EQ(keyed.read("tle-amsat-nasa-all-2018-08-bulletin.txt", true), 174);
  EXPECT_EQ(keyed.console.transcript().rfind("n\xF8"
                                             "1 DECODE 2-LINE EL\t bad CRC !\n",
                                             0),
            0u);
}

// The text after `label` on the first line from `from` on that starts with it.
std::string after_label(const std::vector<std::string>& lines, std::size_t from,
                        std::string_view label) {
  // The search does not stop at the end of a set, so a label missing from one set is taken from a
  // later one. When no line has it, the failure is recorded and the caller goes on with an empty
  // text.
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i].rfind(label, 0) == 0) return lines[i].substr(label.size());
  }
  ADD_FAILURE() << "no " << label;
  return "";
}

// The stored record must hold the values written in the set of that name.
void expect_amsat_set(const SatRecord& record, const std::string& bytes, const std::string& name) {
  SCOPED_TRACE(name);
  const std::vector<std::string> lines = lines_of(bytes);
  // The name is matched as a prefix and the first such line wins. The values are then looked up
  // from there on, so that in a bulletin with several sets STS-88 does not get the numbers of
  // Zarya.
  std::size_t start = 0;
  while (start < lines.size() && lines[start].rfind("Satellite: " + name, 0) != 0) ++start;
  // A fatal failure leaves only this function; the calling test goes on with its next set.
  ASSERT_LT(start, lines.size());
  auto real = [&](std::string_view label) {
    return std::strtod(after_label(lines, start, label).c_str(), nullptr);
  };
  std::string epoch = after_label(lines, start, "Epoch time:");
  // The blanks go first because the year is cut by position: "98094.5" splits into year 98 and day
  // 94.5.
  epoch = epoch.substr(epoch.find_first_not_of(' '));
  EXPECT_EQ(name_of(record), name);
  EXPECT_EQ(record.catalog_number, static_cast<std::int32_t>(real("Catalog number:")));
  EXPECT_EQ(record.epoch_year, std::stoi(epoch.substr(0, 2)));
  EXPECT_EQ(record.epoch_day, std::strtod(epoch.substr(2).c_str(), nullptr));
  EXPECT_EQ(record.inclination, real("Inclination:"));
  EXPECT_EQ(record.ra_of_node, real("RA of node:"));
  // This format writes the decimal point, so nothing is divided here, unlike in the two-line sets.
  EXPECT_EQ(record.eccentricity, real("Eccentricity:"));
  EXPECT_EQ(record.arg_of_perigee, real("Arg of perigee:"));
  EXPECT_EQ(record.mean_anomaly, real("Mean anomaly:"));
  EXPECT_EQ(record.mean_motion, real("Mean motion:"));
  EXPECT_EQ(record.decay_rate, real("Decay rate:"));
  EXPECT_EQ(record.epoch_rev, static_cast<std::int32_t>(real("Epoch rev:")));
}

TEST(RealAmsatFiles, StoreTheSetsWhoseChecksumsFollowTheRule) {
  struct Case {
    const char* file;
    std::vector<std::string> stored;
    std::string_view output;
  };
  // AMSAT messages begin with a line end and have none behind, the reverse of the two-line ones.
  // The first refused set shows number 0 here, not 1. "\xF8" closes its literal before the digit,
  // since a hexadecimal escape would take the digit as part of itself.
  const Case cases[] = {
      {"amsat-and-tle-sarex-1998-03-sts90-msg00041-page-excerpt.txt",
       {"STS-90"},
       "\nn\xF8"
       "1 STS-90\t ok"},
      {"amsat-and-tle-sarex-1998-11-zarya-msg00114-page-excerpt.txt",
       {"Zarya (FGB)"},
       "\nn\xF8"
       "1 Zarya (FGB)\t ok"},
      {"amsat-and-tle-amsat-bb-1998-11-iss-sts88-msg00447-page-excerpt.txt",
       {"Zarya (FGB)", "STS-88"},
       "\nn\xF8"
       "1 Zarya (FGB)\t ok\nn\xF8"
       "2 STS-88\t ok"},
      {"amsat-format-sample-2000-iss-n2wwd-page-excerpt.txt",
       {"ISS (ZARYA)"},
       "\nn\xF8"
       "1 ISS (ZARYA)\t ok"},
      {"amsat-and-tle-amsat-bb-2012-09-ao07-msg042655-page-excerpt.txt",
       {"AO-07"},
       "\nn\xF8"
       "1 AO-07\t ok"},
      // Its checksum counts its "+" as 0, not 2.
      {"amsat-and-tle-ans-2000-12-18-ao40-spaceref-page.txt",
       {},
       "\nn\xF8"
       "0 AO-40\t bad CRC !"},
      // Free text after the values puts the reads out of step: the label check fails.
      {"amsat-and-tle-sts60-1994-034-sattrack-amiga.txt", {}, ""},
      // Cut off before "Decay rate:": the label check fails.
      {"amsat-and-tle-sarex-1999-07-sts93-msg00042-page-excerpt-truncated.txt", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ReaderRun reading;
    ASSERT_EQ(reading.read(c.file, false), static_cast<int>(c.stored.size()));
    // The whole transcript is compared, so an extra message fails as surely as a missing one.
    EXPECT_EQ(reading.console.transcript(), c.output);
    const std::string bytes = read_file_bytes(REAL_FILES / c.file);
    for (std::size_t i = 0; i < c.stored.size(); ++i)
      expect_amsat_set(reading.stored(static_cast<int>(i)), bytes, c.stored[i]);
  }
}

TEST(RealAmsatFiles, StoreNothingFromSetsWithoutChecksum) {
  // Each set takes the next set's "Satellite:" for its "Checksum:", so every other set is
  // reported with a bad checksum and the sets between are skipped.
  ReaderRun bulletins;
  EXPECT_EQ(bulletins.read("amsat-bulletins-1990-062-n3fkv-from-n3emo-orbit-shar.txt", false), 0);
  EXPECT_EQ(bulletins.count_of("\t bad CRC !"), 11u);
  // The number stays 0 from one report to the next because nothing has been stored, and RS-10/11
  // follows AO-10 at once because a skipped set leaves no message.
  EXPECT_EQ(bulletins.console.transcript().rfind("\nn\xF8"
                                                 "0 AO-10\t bad CRC !\nn\xF8"
                                                 "0 RS-10/11\t bad CRC !",
                                                 0),
            0u);
  EXPECT_NE(bulletins.console.transcript().find("\nn\xF8"
                                                "0 SALYUT 7\t bad CRC !"),
            std::string::npos);

  ReaderRun converted;
  EXPECT_EQ(converted.read("amsat-converted-2017-12-n3emo-port-kepler.dat", false), 0);
  // Together with the zero result, this shows that no set was announced as good and then left out.
  EXPECT_EQ(converted.count_of("\t ok"), 0u);
  EXPECT_EQ(converted.count_of("\t bad CRC !"), 77u);
}

}  // namespace
