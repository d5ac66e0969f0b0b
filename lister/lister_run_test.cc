/*
 * Runs the lister as a whole, in a folder and under a clock held by the harness, and compares
 * output, messages and status with the expected ones. A data base is made either by running the
 * updater on a bulletin or by writing record bytes directly. Exports are checked by feeding them
 * to the updater on a second machine and comparing the records. Long outputs taken in pieces are
 * set against the same output taken whole. The last tests go below the lister to the JSON writers,
 * which are held against slower ones written here from the grammar.
 */
#include "lister/lister_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <regex>

#include <sys/stat.h>
#include <string>

#include "elements/decimal.h"
#include "lister/json_text.h"
#include "lister/omm_export.h"
#include "tests/support/updater_harness.h"
#include "texts/lister_texts.h"
#include "updater/updater_run.h"

namespace {

const std::filesystem::path REAL = std::filesystem::path(VOK_SOURCE_DIR) / "tests/fixtures/real";
constexpr std::int64_t NOW = 1'790'000'000;  // 2026-09-21 14:13:20 UTC

// One folder and one clock serve both programs, so the lister reads what the updater has just
// written, and ages come out the same on each run.
struct Machine : UpdaterHarness {
  Machine() : UpdaterHarness(ENGLISH_UPDATER_TEXTS, nullptr, NOW) {}
  ListerOutput list(const std::vector<std::string>& args,
                    const ListerTexts& texts = ENGLISH_LISTER_TEXTS) {
    return run_lister(args, texts, directory, clock);
  }
  // The data base the updater makes of `bulletin` read with `option`.
  void update(std::string_view bulletin, std::string_view option) {
    dir.write("IN.TXT", bulletin);
    ASSERT_EQ(run_updater({"IN.TXT", std::string(option)}, ENGLISH_UPDATER_TEXTS, platform), 0);
  }
  std::vector<SatRecord> records() const {
    const std::string bytes = dir.read("SATEL.DAT").value_or("");
    std::vector<SatRecord> out;
    // Stops before a part of a record at the end: 276 bytes give the records at 0 and 138, and 277
    // bytes give the same two.
    for (std::size_t at = 0; at + RECORD_SIZE <= bytes.size(); at += RECORD_SIZE)
      out.push_back(read_record(std::span<const unsigned char, RECORD_SIZE>(
          reinterpret_cast<const unsigned char*>(bytes.data() + at), RECORD_SIZE)));
    return out;
  }
  // Goes past the updater, so a test can choose the records, their order and even dates that do
  // not exist; an empty list makes a file of no bytes.
  void write_records(const std::vector<SatRecord>& records) const {
    std::string bytes;
    for (const SatRecord& r : records) {
      const RecordBytes b = record_bytes(r);
      bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
    dir.write("SATEL.DAT", bytes);
  }
};

SatRecord set_at(std::int32_t catalog, std::string_view name, std::int16_t year, double day) {
  SatRecord r = sat(catalog, name, year, day);
  r.mean_motion = 15.5;
  r.inclination = 51.6;
  return r;
}

std::string trimmed_name(const SatRecord& r) {
  std::string name(name_of(r));
  // For a name of blanks only, find_last_not_of gives npos, which plus one is 0, and the whole
  // name is erased.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

}  // namespace

TEST(Lister, ListsTheSetsAsStored) {
  Machine m;
  m.update(read_file_bytes(REAL / "omm/omm-orekit-OMMExample4.xml"), "/o");
  // Stored in capitals and asked for in small letters below: the lister has to find the file
  // either way.
  m.dir.write("OTHER.DAT", m.dir.read("SATEL.DAT").value());
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"other.dat"}}) {
    const ListerOutput out = m.list(args);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.err, "");
    EXPECT_TRUE(out.out_is_text);
    // From 2021-03-22 to 2026-09-21 is 2009 days, and the 52 minutes between the times of day add
    // only 0.04, hence an age of 2009.0.
    EXPECT_EQ(
        out.out,
        "Name                  Catalog  Epoch (UTC)          Age (d)  Inclin.  Eccentr.  Mean motion    Rev.\n"
        "STARLETTE                7646  2021-03-22 13:21:09   2009.0  49.8237 0.0205751  13.82309053   32997\n");
  }
  // The byte \x90 is a capital E with an acute accent in code page 437; the escape ends there
  // because p is no hexadecimal digit.
  EXPECT_EQ(m.list({}, FRENCH_LISTER_TEXTS).out.substr(0, 40),
            "Nom                 Catalogue  \x90poque (U");
}

TEST(Lister, StaleListsTheOldSetsAndSaysSoInItsStatus) {
  Machine m;
  const double today = 264.5;  // 2026-09-21 12:00
  // The clock stands 2 h 13 min after noon, so the first two ages are 10.09 and 2.09 days, on
  // either side of the limit of 5. Day 400 is in no year.
  m.write_records({set_at(1, "OLD", 26, today - 10.0), set_at(2, "NEW", 26, today - 2.0),
                   set_at(3, "NO DATE", 26, 400.0)});
  const ListerOutput stale = m.list({"--stale", "5"});
  EXPECT_EQ(stale.status, 1);
  EXPECT_NE(stale.out.find("\nOLD "), std::string::npos);
  EXPECT_NE(stale.out.find("\nNO DATE            "), std::string::npos);  // no age: to be looked at
  EXPECT_EQ(stale.out.find("\nNEW "), std::string::npos);

  m.write_records({set_at(2, "NEW", 26, today - 2.0)});
  const ListerOutput fresh = m.list({"--stale=5.5"});
  EXPECT_EQ(fresh.status, 0);
  EXPECT_EQ(fresh.out, std::string(ENGLISH_LISTER_TEXTS.table_heading));

  // Three bad or lacking values, then a good one with a missing file: each must end with 2, which
  // a scheduled job can tell from the 1 of a stale set. The -1 is read as the value although it
  // starts with a dash.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--stale", "x"}, std::vector<std::string>{"--stale", "-1"},
        std::vector<std::string>{"--stale"},
        std::vector<std::string>{"--stale", "5", "MISSING.DAT"}}) {
    const ListerOutput error = m.list(args);
    EXPECT_EQ(error.status, 2) << args.back();
    EXPECT_EQ(error.out, "");
    EXPECT_NE(error.err, "");
  }
}

TEST(Lister, RefusesAMissingOrBrokenDatabaseWithStatusOne) {
  struct Case {
    std::string bytes;  // nothing written when empty
    const char* message;
  };
  const Case cases[] = {
      {"", "ellist: cannot open the data base SATEL.DAT: No such file or directory\n"},
      {std::string(139, 'x'),
       "ellist: SATEL.DAT is not a data base: its 139 bytes are not whole records of 138 bytes\n"},
  };
  for (const Case& c : cases) {
    Machine m;
    if (!c.bytes.empty()) m.dir.write("satel.dat", c.bytes);
    const ListerOutput out = m.list({"--tle"});
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.out, "");
    EXPECT_EQ(out.err, c.message);
    if (!c.bytes.empty()) {
      EXPECT_EQ(m.dir.read("satel.dat"), c.bytes);
    }
  }
  Machine folder;
  std::filesystem::create_directory(folder.dir.path() / "SATEL.DAT");
  EXPECT_EQ(folder.list({}).status, 1);
}

TEST(Lister, RefusesUnknownOptionsAndASecondMode) {
  Machine m;
  const ListerOutput unknown = m.list({"--list"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.err, "ellist: unknown option --list (see ellist --help)\n");
  EXPECT_EQ(m.list({"--tle", "--omm-csv"}).err,
            "ellist: --omm-csv cannot go with --tle (see ellist --help)\n");
  // Each refusal names what is wrong, never "unknown option" for a known one.
  const struct {
    std::vector<std::string> args;
    std::string_view message;
  } refusals[] = {
      {{"A.DAT", "B.DAT"},
       "ellist: one data base at most, not A.DAT and B.DAT (see ellist --help)\n"},
      {{"--stale", "1", "--stale", "2"}, "ellist: --stale is given twice (see ellist --help)\n"},
      {{"--stale=1", "--stale", "2"}, "ellist: --stale is given twice (see ellist --help)\n"},
      {{"--tle", "--tle"}, "ellist: --tle is given twice (see ellist --help)\n"},
  };
  for (const auto& r : refusals) {
    const ListerOutput out = m.list(r.args);
    EXPECT_EQ(out.err, r.message) << r.args[0];
    EXPECT_EQ(out.out, "");
  }
  // The same kind of usage error ends with 2 once --stale is among the arguments, and with 1
  // otherwise.
  EXPECT_EQ(m.list({"--stale", "1", "--stale", "2"}).status, 2);
  EXPECT_EQ(m.list({"A.DAT", "B.DAT"}).status, 1);
}

// A real bulletin read with /n, written with --tle and read again with /n, gives the same records:
// the columns hold what the two-line reader took from the same columns.
TEST(Lister, TwoLineExportReadsBackWithN) {
  Machine m;
  m.update(read_file_bytes(REAL / "tle-amsat-nasa-all-2026-10-bulletin-satbox.txt"), "/n");
  const std::vector<SatRecord> before = m.records();
  const ListerOutput out = m.list({"--tle"});
  ASSERT_EQ(out.status, 0);
  EXPECT_FALSE(out.out_is_text);
  Machine again;
  again.update(out.out, "/n");
  const std::vector<SatRecord> after = again.records();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(record_bytes(after[i]), record_bytes(before[i])) << name_of(before[i]);
}

// Sets read from OMM keep more digits than the two-line columns: read back, they agree to the
// precision of the columns, and a six-digit catalog number goes through Alpha-5.
TEST(Lister, TwoLineExportOfOmmSetsAgreesToTheColumns) {
  Machine m;
  m.update(
      "CCSDS_OMM_VERS = 2.0\nOBJECT_NAME = NEW ONE OF THIS YEAR\nNORAD_CAT_ID = 100057\n"
      "EPOCH = 2026-07-30T20:40:53.573952\nMEAN_MOTION = 15.48712345678\nECCENTRICITY = .00070961234\n"
      "INCLINATION = 51.641234\nRA_OF_ASC_NODE = 10.123456\nARG_OF_PERICENTER = 20.987654\n"
      "MEAN_ANOMALY = 359.99996\nMEAN_MOTION_DOT = .0001234567\nREV_AT_EPOCH = 1234567\n"
      "CCSDS_OMM_VERS = 2.0\nNORAD_CAT_ID = 340000\nEPOCH = 2026-07-30T00:00:00\nMEAN_MOTION = 1\n"
      "ECCENTRICITY = 0\nINCLINATION = 0\nRA_OF_ASC_NODE = 0\nARG_OF_PERICENTER = 0\nMEAN_ANOMALY = 0\n",
      "/o");
  // The set given second has no name and is stored first, so the named one is at index 1.
  const SatRecord before = m.records().at(1);
  // The heading and a row are 100 bytes each with their line ends, so the line end before the
  // second row is at 199.
  EXPECT_EQ(m.list({}).out.find("\nNEW ONE OF THIS YE     100057  2026-07-30 20:40:53"),
            199u);  // after the nameless set
  const ListerOutput out = m.list({"--tle"});
  EXPECT_EQ(out.status, 0);
  // Alpha-5 writes the first two digits of six as a letter: 10 is A, so 100057 becomes A0057. The
  // last letter, Z, stands for 33, which makes 339999 the highest number and puts 340000 out of
  // reach.
  EXPECT_NE(out.out.find("\n1 A0057U "), std::string::npos);
  EXPECT_EQ(out.err,
            "ellist:  left out: catalog number 340000 is above 339999, the two-line limit\n");
  Machine again;
  again.update(out.out, "/n");
  ASSERT_EQ(again.records().size(), 1u);
  const SatRecord after = again.records()[0];
  EXPECT_EQ(name_of(after), "NEW ONE OF THIS ");
  EXPECT_EQ(after.catalog_number, 100057);
  EXPECT_EQ(after.epoch_year, before.epoch_year);
  // Each tolerance is half a unit of the last column: the inclination 51.641234 is written
  // 51.6412, off by 0.000034, under the 0.00005 allowed.
  EXPECT_NEAR(after.epoch_day, before.epoch_day, 0.5e-8);
  EXPECT_NEAR(after.inclination, before.inclination, 0.5e-4);
  EXPECT_NEAR(after.ra_of_node, before.ra_of_node, 0.5e-4);
  EXPECT_NEAR(after.eccentricity, before.eccentricity, 0.5e-7);
  EXPECT_NEAR(after.arg_of_perigee, before.arg_of_perigee, 0.5e-4);
  // 359.99996 rounds up to 360.0000, off by 0.00004. Cut to 359.9999 or turned into 0, it would
  // fail here.
  EXPECT_NEAR(after.mean_anomaly, before.mean_anomaly, 0.5e-4);
  EXPECT_NEAR(after.mean_motion, before.mean_motion, 0.5e-8);
  EXPECT_NEAR(after.decay_rate, before.decay_rate, 0.5e-8);
  // The revolution number has five columns, so 1234567 keeps its last five digits.
  EXPECT_EQ(after.epoch_rev, 34567);
}

// Any double of the data base reads back through /o to the same double; the epoch, written
// to the microsecond, to within half of one.
TEST(Lister, OmmExportsReadBackWithOToTheSameFields) {
  std::mt19937 random(14);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<SatRecord> records;
  // A comma and quotes that CSV has to quote, letters of code page 437 that go out as UTF-8, and
  // blanks at the end, which the comparison below trims.
  const char* names[] = {"ISS (ZARYA)", "A, \"B\"", "CAF\x90 \xE1", "TRAILING   ", "SIX DIGITS"};
  for (int i = 0; i < 200; ++i) {
    // Set 4 is also the first to take the name SIX DIGITS. Days run from 1 to below 366, so each
    // is a date even in a year of 365 days.
    SatRecord r = set_at(i == 4 ? 123456 : 1000 + i, names[i % 5],
                         static_cast<std::int16_t>(i % 100), 1.0 + unit(random) * 364.99);
    r.inclination = unit(random) * 180.0;
    r.ra_of_node = unit(random) * 360.0;
    r.eccentricity = unit(random) * 0.9;
    r.arg_of_perigee = unit(random) * 360.0;
    r.mean_anomaly = unit(random) * 360.0;
    r.mean_motion = 0.5 + unit(random) * 16.0;
    r.decay_rate = (unit(random) - 0.5) * 1e-3;
    // Reaches 199 * 977 = 194423, beyond the five digits of a two-line set, and must still come
    // back whole.
    r.epoch_rev = i * 977;
    records.push_back(r);
  }
  for (const char* option : {"--omm-csv", "--omm-json"}) {
    Machine m;
    m.write_records(records);
    const ListerOutput out = m.list({option});
    ASSERT_EQ(out.status, 0) << option;
    EXPECT_EQ(out.err, "");
    Machine again;
    again.update(out.out, "/o");
    std::vector<SatRecord> after = again.records();
    ASSERT_EQ(after.size(), records.size()) << option;
    for (const SatRecord& r : records) {
      const auto found = std::find_if(after.begin(), after.end(), [&](const SatRecord& a) {
        return a.catalog_number == r.catalog_number;
      });
      ASSERT_NE(found, after.end());
      EXPECT_EQ(trimmed_name(*found), trimmed_name(r));
      EXPECT_EQ(found->epoch_year, r.epoch_year);
      // Half a microsecond is 5.8e-12 of a day; the 1e-13 more covers the rounding of a double
      // near day 366, whose steps are 5.7e-14.
      EXPECT_NEAR(found->epoch_day, r.epoch_day, 0.5e-6 / 86400 + 1e-13)
          << option << " " << r.catalog_number;
      EXPECT_EQ(found->inclination, r.inclination);
      EXPECT_EQ(found->ra_of_node, r.ra_of_node);
      EXPECT_EQ(found->eccentricity, r.eccentricity);
      EXPECT_EQ(found->arg_of_perigee, r.arg_of_perigee);
      EXPECT_EQ(found->mean_anomaly, r.mean_anomaly);
      EXPECT_EQ(found->mean_motion, r.mean_motion);
      EXPECT_EQ(found->decay_rate, r.decay_rate);
      EXPECT_EQ(found->epoch_rev, r.epoch_rev);
    }
  }
}

TEST(Lister, OmmExportLeavesOutASetWithoutADate) {
  Machine m;
  // Day 100.5 is noon on 10 April 2026. Day 0.5 comes before day 1, the start of the year, and so
  // is no date.
  m.write_records({set_at(1, "GOOD", 26, 100.5), set_at(2, "BAD", 26, 0.5)});
  const ListerOutput csv = m.list({"--omm-csv"});
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out.substr(0, 12), "OBJECT_NAME,");
  EXPECT_NE(csv.out.find("\r\nGOOD,,2026-04-10T12:00:00.0,15.5,0,51.6,"), std::string::npos);
  EXPECT_EQ(csv.err,
            "ellist: BAD left out (catalog number 2): its epoch or a value cannot be written\n");
  // A file of no bytes is a data base of no sets, not a broken one, and gives an array that is
  // still valid JSON.
  m.write_records({});
  EXPECT_EQ(m.list({"--omm-json"}).out, "[]\n");
}

TEST(Lister, NamesADatabaseThatIsNoRegularFile) {
  Machine m;
  // Opening a pipe for reading normally waits for a writer, and there is none here, so a lister
  // that simply opened it would hang the test.
  ASSERT_EQ(::mkfifo((m.dir.path() / "satel.dat").c_str(), 0600), 0);
  const ListerOutput out = m.list({}, FRENCH_LISTER_TEXTS);
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(out.err,
            "elliste : lecture impossible de la base satel.dat : pas un fichier ordinaire\n");
}

// A set read from OMM comes back from --tle with what its row holds beyond the record: the
// designator, the classification, BSTAR, the second derivative and the element set number;
// a control character of its name, from any export but JSON, as "?".
TEST(Lister, TwoLineExportOfAnOmmSetTakesItsRow) {
  Machine m;
  m.update(
      "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
      "ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,"
      "ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT\r\n"
      "\"VANGUARD\x01 1, A NAME OF MORE THAN 24\",1958-002B,2020-10-13T04:52:48.472320,"
      "10.84869164,.1845686,34.2443,225.5254,162.2516,205.2356,0,S,5,947,21814,-.22483E-4,"
      "-1.6E-7,1.5E-9\r\n",
      "/o");
  const ListerOutput tle = m.list({"--tle"});
  // The name is cut at 24 columns. 04:52:48.472320 is 0.20333880 of day 287; 1.5E-9 is .15000
  // times 10 to the -8, written 15000-8, and -.22483E-4 becomes -22483-4. The last digit of each
  // numbered line is its checksum.
  EXPECT_EQ(tle.out,
            "VANGUARD? 1, A NAME OF M\n"
            "1 00005S 58002B   20287.20333880 -.00000016  15000-8 -22483-4 0  9475\n"
            "2 00005  34.2443 225.5254 1845686 162.2516 205.2356 10.84869164218149\n");
  EXPECT_EQ(tle.err, "");
  const ListerOutput csv = m.list({"--omm-csv"});
  EXPECT_NE(csv.out.find("\r\n\"VANGUARD? 1, A NAME OF MORE THAN 24\",1958-002B,"
                         "2020-10-13T04:52:48.472320,10.84869164,.1845686,"),
            std::string::npos)
      << csv.out;
  const ListerOutput json = m.list({"--omm-json"});
  EXPECT_NE(json.out.find("\"OBJECT_NAME\":\"VANGUARD\\u0001 1, A NAME OF MORE THAN 24\""),
            std::string::npos);
  // JSON allows neither .1845686 nor -.22483E-4, so both are written as the shortest text of their
  // value.
  EXPECT_NE(json.out.find("\"ECCENTRICITY\":0.1845686,"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"BSTAR\":-2.2483e-05,"), std::string::npos) << json.out;
}

// A long listing or export handed on in pieces as it is made gives the same bytes, each piece
// long enough to be worth a write, with what remains left in the output.
TEST(Lister, LongOutputsGoOutInPiecesOfTheSameBytes) {
  Machine m;
  std::vector<SatRecord> full;
  for (int i = 0; i < static_cast<int>(MAX_SLOTS); ++i)
    full.push_back(set_at(20000 + i, "SAT " + std::to_string(i), 26, 100.5 + i * 0.01));
  full[5].epoch_year = 100;  // a set left out, its message in err
  m.write_records(full);
  for (const std::string_view option : {"", "--tle", "--omm-csv", "--omm-json"}) {
    const std::vector<std::string> args =
        option.empty() ? std::vector<std::string>{} : std::vector<std::string>{std::string(option)};
    const ListerOutput whole = m.list(args);
    std::string handed_on;
    int pieces = 0;
    const ListerOutput in_pieces = run_lister(args, ENGLISH_LISTER_TEXTS, m.directory, m.clock,
                                              [&](std::string_view piece, bool is_text) {
                                                EXPECT_GE(piece.size(), ListerOutput::PIECE_SIZE);
                                                EXPECT_EQ(is_text, option.empty());
                                                handed_on += piece;
                                                ++pieces;
                                              });
    // A shorter output would not be handed on at all, and the comparison would prove nothing.
    ASSERT_GT(whole.out.size(), ListerOutput::PIECE_SIZE) << option;
    EXPECT_GE(pieces, 1) << option;
    EXPECT_EQ(handed_on + in_pieces.out, whole.out) << option;
    EXPECT_EQ(in_pieces.err, whole.err);
    EXPECT_EQ(in_pieces.status, whole.status);
  }
}

// The records are read a second time as they are written out: a data base cut short
// meanwhile by another program ends the output where it was cut, says so, and fails.
TEST(Lister, NamesADatabaseShortenedWhileItIsListed) {
  Machine m;
  std::vector<SatRecord> full;
  for (int i = 0; i < static_cast<int>(MAX_SLOTS); ++i)
    full.push_back(set_at(20000 + i, "SAT " + std::to_string(i), 26, 100.5 + i * 0.01));
  m.write_records(full);
  for (const std::string_view option : {"", "--tle", "--omm-json"}) {
    // Written anew because the round before cut the file short.
    m.write_records(full);
    const std::vector<std::string> args =
        option.empty() ? std::vector<std::string>{} : std::vector<std::string>{std::string(option)};
    std::string handed_on;
    const ListerOutput out =
        run_lister(args, ENGLISH_LISTER_TEXTS, m.directory, m.clock,
                   [&](std::string_view piece, bool) {
                     // Cuts the file at the first piece only, when some records have been written
                     // out and others are still to come.
                     if (handed_on.empty())
                       std::filesystem::resize_file(m.dir.path() / "SATEL.DAT", 10 * RECORD_SIZE);
                     handed_on += piece;
                   });
    EXPECT_EQ(out.status, 1) << option;
    EXPECT_EQ(out.err, "ellist: cannot read the data base SATEL.DAT: it was shortened while it "
                       "was read\n")
        << option;
    const std::string listed = handed_on + out.out;
    // The first piece of the table has 327 rows (100 + 327 * 100 = 32800, the first length past
    // 32768), so set 100 was out before the cut.
    EXPECT_NE(listed.find("SAT 100"), std::string::npos) << option;
    EXPECT_EQ(listed.find("SAT 767"), std::string::npos) << option;
  }
}
namespace {

// The JSON texts of a value, made a byte at a time from the grammar, to check the word-wise
// writers against.
std::string escaped_text(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // A plain char may be signed; 0xC3 would then be negative and pass for a control character
    // below.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += {'\\', c};
    } else if (byte < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\u%04x", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "\"";
}
std::string number_text(std::string_view text) {
  // Static, as building the expression again for each of the many thousand calls would be slow.
  static const std::regex JSON_NUMBER(R"(-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?)");
  // The form is asked before the value: 1e400 has a form JSON allows and is kept, though no double
  // holds it, while +1e400 fails here and, not being finite, ends as a string.
  if (std::regex_match(text.begin(), text.end(), JSON_NUMBER)) return std::string(text);
  const std::optional<double> value = decimal_real(text);
  if (value && std::isfinite(*value)) return shortest_text(*value);
  return escaped_text(text);
}

std::string written(char* (*put)(char*, std::string_view), std::string_view text) {
  // The writers are owed this much room however short their result; the room for a number includes
  // that for a string. The pointer they return marks where the text ends.
  std::string room(json_number_room(text.size()), '\0');
  return std::string(room.data(), put(room.data(), text));
}

}  // namespace

// Values as JSON takes them, whatever their size against the words they are seen in: numbers
// as written when JSON allows their form, else their value's shortest text, else a string;
// strings with their quotes, backslashes and control characters escaped.
TEST(JsonText, WritesValuesAsTheGrammarSays) {
  struct Case {
    std::string_view text;
    std::string_view number;
  };
  // 0.12345678901234567 is copied as it stands, but with a second zero in front it goes through a
  // double, and the shortest text of that ends in 66.
  const Case cases[] = {
      {"15.56741141", "15.56741141"},
      {"0.17194E-3", "0.17194E-3"},
      {"-1.6E-7", "-1.6E-7"},
      {"0", "0"},
      {"-0", "-0"},
      {"1e5", "1e5"},
      {"0e-0", "0e-0"},
      {"+1", "1"},
      {".5", "0.5"},
      {"5.", "5"},
      {"-.5", "-0.5"},
      {"051.6364", "51.6364"},
      {"-00", "-0"},
      {"097.3960", "97.396"},
      {"0.12345678901234567", "0.12345678901234567"},
      {"00.12345678901234567", "0.12345678901234566"},
      {"1.e5", "1e+05"},
      {"0x10", "\"0x10\""},
      {"inf", "\"inf\""},
      {"nan", "\"nan\""},
      {"1e400", "1e400"},
      {"+1e400", "\"+1e400\""},
      {"1.2.3", "\"1.2.3\""},
      {" 1", "1"},
      {"-", "\"-\""},
      {"1e+", "\"1e+\""},
      {"12\"3456789012345", "\"12\\\"3456789012345\""},
      {"", "\"\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(written(put_json_number, c.text), c.number) << c.text;
    // The reference is held to the same answers, so that it can be relied on for the random texts
    // below.
    EXPECT_EQ(number_text(c.text), c.number) << c.text;
  }
  // Texts of every size to 40 from the bytes that matter to either grammar.
  constexpr std::string_view BYTES = "0123456789000-+.eE x\"\\\x01\x1f\xc3\xa9\xff";
  std::mt19937 random(22);
  for (int i = 0; i < 300000; ++i) {
    std::string text(random() % 41, ' ');
    const bool number_like = i % 2 == 0;
    // The first 18 bytes are those of numbers, with extra zeros for more leading ones; every
    // second text is made of them alone, the others of all the bytes.
    for (char& c : text) c = BYTES[random() % (number_like ? 18 : BYTES.size())];
    ASSERT_EQ(written(put_json_number, text), number_text(text)) << text;
    ASSERT_EQ(written(put_json_string, text), escaped_text(text)) << text;
  }
}

// A row's object whole however long its values, its empty values taken from the record or
// the defaults; without a needed value, none at all.
TEST(JsonText, MakesAnObjectOfARowOfAnyValues) {
  FullSet row;
  // Each field starts with its own number, 1 to 17, so a value in the wrong place shows.
  for (std::size_t i = 0; i < OMM_FIELD_COUNT; ++i) row.texts[i] = std::to_string(i + 1);
  // Each of these bytes takes six in JSON, so 3000 become 18000, far beyond a short value of 64.
  row[FullSetField::OBJECT_NAME] = std::string(3000, '\x01');
  row[FullSetField::EPHEMERIS_TYPE] = "";
  // JSON does not allow the plus sign, so the hundred ones go out by value, about 1.11e+99.
  row[FullSetField::MEAN_MOTION] = "+" + std::string(100, '1');
  SatRecord record = set_at(7, "RECORD", 26, 100.5);
  record.eccentricity = 0.25;
  std::string out = "[";
  ASSERT_TRUE(append_omm_json_object(out, record, FullSetView(row)));
  std::string escaped_name;
  for (int i = 0; i < 3000; ++i) escaped_name += "\\u0001";
  // 17 is the length of what stands before the name: the bracket, the brace, the quoted key, the
  // colon and a quote.
  ASSERT_EQ(out.substr(0, 17 + escaped_name.size()), "[{\"OBJECT_NAME\":\"" + escaped_name);
  EXPECT_EQ(out.substr(17 + escaped_name.size()),
            "\",\"OBJECT_ID\":\"2\",\"EPOCH\":\"3\",\"MEAN_MOTION\":1.111111111111111e+99,"
            "\"ECCENTRICITY\":5,\"INCLINATION\":6,\"RA_OF_ASC_NODE\":7,\"ARG_OF_PERICENTER\":8,"
            "\"MEAN_ANOMALY\":9,\"EPHEMERIS_TYPE\":0,\"CLASSIFICATION_TYPE\":\"11\","
            "\"NORAD_CAT_ID\":12,\"ELEMENT_SET_NO\":13,\"REV_AT_EPOCH\":14,\"BSTAR\":15,"
            "\"MEAN_MOTION_DOT\":16,\"MEAN_MOTION_DDOT\":17}");
  row[FullSetField::OBJECT_NAME] = "";
  row[FullSetField::ECCENTRICITY] = "";
  out.clear();
  ASSERT_TRUE(append_omm_json_object(out, record, FullSetView(row)));
  EXPECT_EQ(out.substr(0, 24), "{\"OBJECT_NAME\":\"RECORD\",");
  EXPECT_NE(out.find(",\"ECCENTRICITY\":0.25,"), std::string::npos) << out;
  record.epoch_year = 100;  // no epoch to take
  row[FullSetField::EPOCH] = "";
  out = "[";
  EXPECT_FALSE(append_omm_json_object(out, record, FullSetView(row)));
  EXPECT_EQ(out, "[");
}
