// Whole runs and the full-set file beside the database: what a row holds, which row a
// record keeps, and that a missing, damaged or stale file never stops an update.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/updater_harness.h"
#include "updater/full_sets.h"
#include "updater/updater_run.h"

namespace {

const std::string HEADER =
    "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
    "ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,"
    "ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT,TLE_LINE1,TLE_LINE2\r\n";
const std::string ISS_1 = "1 25544U 98067A   26279.53064673  .00004741  00000-0  94937-4 0  9992";
const std::string ISS_2 = "2 25544  51.6312 109.0734 0006869 229.7980 130.2407 15.48752789589016";
const std::string AO_07_1 = "1 07530U 74089B   26279.55426704 -.00000032  00000-0  92155-4 0  9994";
const std::string AO_07_2 = "2 07530 101.9910 293.9625 0011945 279.1507 204.0727 12.53699892374476";
const std::string TWO_LINE = "ISS (ZARYA) WITH A NAME PAST 18\r\n" + ISS_1 + "\r\n" + ISS_2 +
                             "\r\nAO-07\r\n" + AO_07_1 + "\r\n" + AO_07_2 + "\r\n";
const std::string AMSAT_AO_07 =
    "Satellite: AO-07\nCatalog number: 07530\nEpoch time: 26280.50000000\n"
    "Element set: 123\nInclination: 101.9910 deg\nRA of node: 293.9625 deg\n"
    "Eccentricity: .0011945\nArg of perigee: 279.1507 deg\nMean anomaly: 204.0727 deg\n"
    "Mean motion: 12.53699892 rev/day\nDecay rate: -3.2e-07 rev/day^2\nEpoch rev: 37447\n"
    "Checksum: 277\n";

struct Folder : UpdaterHarness {
  int update(const std::string& bulletin, std::vector<std::string> options) {
    dir.write("IN.TXT", bulletin);
    options.insert(options.begin(), "IN.TXT");
    return run_updater(options, ENGLISH_UPDATER_TEXTS, platform);
  }
  // The file's rows copied out; none when the file is damaged.
  std::vector<FullSet> rows() const {
    const std::optional<FullSetRows> file = FullSetRows::read(dir.read("SATEL.OMM").value_or(""));
    std::vector<FullSet> copies(file ? file->size() : 0);
    for (std::size_t i = 0; i < copies.size(); ++i)
      for (std::size_t field = 0; field < FULL_SET_FIELD_COUNT; ++field)
        copies[i].texts[field] = file->row(i).texts[field];
    return copies;
  }
};

}  // namespace

TEST(FullSetFile, HoldsATwoLineSetAsReceived) {
  Folder h;
  ASSERT_EQ(h.update(TWO_LINE, {"/n", "/s"}), 0);
  const std::string iss_row =
      "ISS (ZARYA) WITH A NAME PAST 18,1998-067A,2026-10-06T12:44:07.877472,15.48752789,"
      "0.0006869,51.6312,109.0734,229.7980,130.2407,0,U,25544,999,58901,0.94937E-4,0.00004741,"
      "0.00000E-0," +
      ISS_1 + "," + ISS_2 + "\r\n";
  const std::string file = h.dir.read("SATEL.OMM").value_or("");
  EXPECT_TRUE(file.starts_with(HEADER));
  EXPECT_NE(file.find("\r\n" + iss_row), std::string::npos) << file;
  EXPECT_EQ(h.rows().size(), 2u);  // one a record, in the database's order (by name)
  EXPECT_EQ(h.rows()[0][FullSetField::OBJECT_NAME], "AO-07");
  EXPECT_EQ(h.console.errors(), "");
}

TEST(FullSetFile, ARecordKeepsItsRowWhileItsEpochIsTheRows) {
  Folder h;
  ASSERT_EQ(h.update(TWO_LINE, {"/n", "/s"}), 0);
  // The AMSAT set of AO-07 is newer: its row replaces the two-line one; the ISS keeps its own.
  ASSERT_EQ(h.update(AMSAT_AO_07, {"/a", "/f"}), 0) << h.output();
  std::vector<FullSet> rows = h.rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][FullSetField::EPOCH], "2026-10-07T12:00:00.0");
  EXPECT_EQ(rows[0][FullSetField::ECCENTRICITY], "0.0011945");
  EXPECT_EQ(rows[0][FullSetField::ELEMENT_SET_NO], "123");
  EXPECT_EQ(rows[0][FullSetField::MEAN_MOTION_DOT], "-3.2e-07");
  EXPECT_EQ(rows[0][FullSetField::BSTAR], "");  // not in an AMSAT set
  EXPECT_EQ(rows[0][FullSetField::TLE_LINE1], "");
  EXPECT_EQ(rows[1][FullSetField::TLE_LINE1], ISS_1);

  // A SATEL.DAT put back by hand: the ISS record's epoch is no longer its row's, so the next
  // run gives it a row from its bytes rather than the other set's texts.
  std::string database = h.dir.read("SATEL.DAT").value_or("");
  SatRecord iss = read_record(std::span<const unsigned char, RECORD_SIZE>(
      reinterpret_cast<const unsigned char*>(database.data() + RECORD_SIZE), RECORD_SIZE));
  iss.epoch_day -= 1.0;
  const RecordBytes bytes = record_bytes(iss);
  database.replace(RECORD_SIZE, RECORD_SIZE, reinterpret_cast<const char*>(bytes.data()),
                   RECORD_SIZE);
  h.dir.write("SATEL.DAT", database);
  ASSERT_EQ(h.update(AMSAT_AO_07, {"/a", "/f"}), 0);
  rows = h.rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][FullSetField::EPOCH], "2026-10-05T12:44:07.877472");
  EXPECT_EQ(rows[1][FullSetField::TLE_LINE1], "");
  EXPECT_EQ(rows[1][FullSetField::OBJECT_ID], "");
  EXPECT_EQ(rows[0][FullSetField::ELEMENT_SET_NO], "123");  // kept from the file
}

TEST(FullSetFile, AMissingOrDamagedFileNeverStopsAnUpdate) {
  Folder clean;
  ASSERT_EQ(clean.update(TWO_LINE, {"/n", "/s"}), 0);
  for (const std::string& damaged :
       {std::string("not a full-set file\r\n"), HEADER + "\"ISS,an open quote\r\n"}) {
    Folder h;
    h.dir.write("satel.omm", damaged);
    ASSERT_EQ(h.update(TWO_LINE, {"/n", "/s"}), 0);
    EXPECT_EQ(h.output(), clean.output());
    EXPECT_EQ(h.console.errors(),
              "satel.omm is damaged: its sets are left out, and it is written anew.\n");
    EXPECT_EQ(h.dir.read("satel.omm"), clean.dir.read("SATEL.OMM"));  // its spelling kept
    EXPECT_FALSE(h.dir.exists("SATEL.OM$"));
  }
}

// The full sets are the way to rebuild a database: read whole before anything is renamed.
TEST(FullSetFile, ReadAsABulletinGivesTheSameSetsBack) {
  Folder h;
  ASSERT_EQ(h.update(TWO_LINE, {"/n", "/s"}), 0);
  const std::string full_sets = h.dir.read("SATEL.OMM").value_or("");
  const std::string database = h.dir.read("SATEL.DAT").value_or("");
  ASSERT_EQ(run_updater({"SATEL.OMM", "/o", "/s"}, ENGLISH_UPDATER_TEXTS, h.platform), 0)
      << h.output();
  EXPECT_EQ(h.dir.read("SATEL.OMM"), full_sets);
  EXPECT_EQ(h.dir.read("SATEL.DAT")->size(), database.size());
  EXPECT_EQ(h.console.errors(), "");
}

// A field is looked at eight bytes at a time: a comma, quote or line end in any place of a
// word or of the bytes after the last whole word quotes it.
TEST(FullSetFile, AFieldIsQuotedForACommaQuoteOrLineEndAnywhere) {
  for (const std::size_t size : {1u, 7u, 8u, 9u, 16u, 21u, 69u}) {
    const std::string plain(size, 'x');
    EXPECT_EQ(csv_field(plain), plain);
    for (std::size_t at = 0; at < size; ++at) {
      for (const char mark : {',', '"', '\r', '\n'}) {
        std::string text = plain;
        text[at] = mark;
        std::string expected = "\"" + text + "\"";
        if (mark == '"') expected.insert(at + 1, 1, '"');
        EXPECT_EQ(csv_field(text), expected) << size << " bytes, mark at " << at;
      }
    }
  }
  EXPECT_EQ(csv_field("1 25544U \xFF+-.\t;"), "1 25544U \xFF+-.\t;");
}
