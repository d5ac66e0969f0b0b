/*
 * Exercises read_omm_bulletin from the outside: a test writes a file into the harness's directory,
 * has it read, then compares the returned count, the printed text byte for byte and the stored
 * records. Most inputs are built in the test, largely by kvn_set, while real samples come from the
 * fixtures directory. One test goes through run_updater instead, to cover the option that selects
 * this format. Each harness holds its own lists and output, so a test that needs a fresh count or
 * a second language makes another one. The number printed before a name is the count stored so far
 * plus one, so a refused set leaves its number to the next.
 */
#include "updater/omm_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/run_stop.h"
#include "tests/support/updater_harness.h"
#include "updater/tle_reader.h"
#include "updater/updater_run.h"

namespace {

const std::filesystem::path REAL_OMM =
    std::filesystem::path(VOK_SOURCE_DIR) / "tests/fixtures/real/omm";

// Inherits the harness's constructors, so a test can choose the language texts and the other
// harness arguments, or take the defaults.
struct OmmRun : UpdaterHarness {
  using UpdaterHarness::UpdaterHarness;
  // The file is written in upper case and asked for in lower case, so every read also depends on
  // the name being found whatever its case. A second call on the same object would replace the
  // file but keep the lists and the output of the first.
  int read(std::string_view bytes) {
    dir.write("SETS.OMM", bytes);
    return read_omm_bulletin(run, "sets.omm");
  }
};

// One KVN message; `line` replaces the line of its key, or is added when no key matches.
std::string kvn_set(std::string_view name = "GOOD", std::string_view line = "") {
  // The header line stands outside keys, so it is always written and `line` can never replace it.
  // One test relies on this to cut it off as the first line.
  std::string text = "CCSDS_OMM_VERS = 2.0\n";
  const std::string keys[] = {"OBJECT_NAME = " + std::string(name),
                              "NORAD_CAT_ID = 25544",
                              "EPOCH = 2026-07-30T20:40:53.573952",
                              "MEAN_MOTION = 15.5",
                              "ECCENTRICITY = .0007096",
                              "INCLINATION = 51.64",
                              "RA_OF_ASC_NODE = 10",
                              "ARG_OF_PERICENTER = 20",
                              "MEAN_ANOMALY = 30",
                              "MEAN_MOTION_DOT = .0001",
                              "REV_AT_EPOCH = 123"};
  bool replaced = false;
  for (const std::string& key_line : keys) {
    const std::string key = key_line.substr(0, key_line.find(' '));
    // The blank after the key is part of the match. Without it "MEAN_MOTION_DOT = fast" would also
    // replace the MEAN_MOTION line; with it the first 12 characters, "MEAN_MOTION_", differ from
    // "MEAN_MOTION ".
    if (!line.empty() && line.substr(0, key.size() + 1) == key + " ") {
      text += std::string(line) + "\n";
      replaced = true;
    } else if (!line.empty() && line == key) {
      replaced = true;  // the key left out
    } else {
      text += key_line + "\n";
    }
  }
  // A line whose key is not in the list, such as "COMMENT within", goes last, after REV_AT_EPOCH.
  if (!replaced && !line.empty()) text += std::string(line) + "\n";
  return text;
}

}  // namespace

// The doubles are compared exactly, not within a tolerance: each value read must be the very
// double the compiler makes of the same decimal. For epoch_day this means that the division of the
// time of day by 86400 may not lose the last bit.
TEST(OmmReader, ReadsTheRealSamples) {
  struct Case {
    const char* file;
    const char* name;
    std::int32_t catalog;
    std::int16_t year;
    double day, inclination, node, eccentricity, perigee, anomaly, motion, decay;
    std::int32_t rev;
  };
  // The first two samples hold the same set as CSV and as XML, so their expected values are
  // identical and a difference between the two parsers shows at once.
  const Case cases[] = {
      {"omm-python-sgp4-sample.csv", "VANGUARD 1", 5, 20, 287.2033388, 34.2443, 225.5254, .1845686,
       162.2516, 205.2356, 10.84869164, -1.6E-7, 21814},
      {"omm-python-sgp4-sample.xml", "VANGUARD 1", 5, 20, 287.2033388, 34.2443, 225.5254, .1845686,
       162.2516, 205.2356, 10.84869164, -1.6E-7, 21814},
      {"omm-python-sgp4-sample.json", "VANGUARD 1", 5, 25, 45.60889656, 34.2493, 19.2327, 0.1841322,
       100.1057, 281.1229, 10.85873516, 2.64e-6, 39027},
      {"omm-orekit-OMMExample4.xml", "STARLETTE", 7646, 21, 81.55635677, 49.8237, 93.8140, .0205751,
       224.8348, 133.5761, 13.82309053, -.147E-5, 32997},
      {"omm-orekit-OMMExample1.kvn", "GOES 9", 23581, 7, 64.44075725, 3.0539, 81.7939, 0.0005013,
       249.2363, 150.1602, 1.00273272, -0.00000113, 4316},
  };
  for (const Case& c : cases) {
    OmmRun h;
    ASSERT_EQ(h.read(read_file_bytes(REAL_OMM / c.file)), 1) << c.file;
    // The literal is split after \xF8 because a hexadecimal escape takes every hex digit that
    // follows: written in one piece, the "1" would become part of the escape. In code page 437 the
    // byte is the degree sign, which gives "n°1". The other expected outputs are split for the
    // same reason.
    EXPECT_EQ(h.output(), std::string("n\xF8"
                                      "1 ") +
                              c.name + "\t ok\n")
        << c.file;
    const SatRecord& r = h.stored(0);
    EXPECT_EQ(name_of(r), c.name);
    EXPECT_EQ(r.catalog_number, c.catalog) << c.file;
    EXPECT_EQ(r.epoch_year, c.year) << c.file;
    EXPECT_EQ(r.epoch_day, c.day) << c.file;
    EXPECT_EQ(r.inclination, c.inclination) << c.file;
    EXPECT_EQ(r.ra_of_node, c.node) << c.file;
    EXPECT_EQ(r.eccentricity, c.eccentricity) << c.file;
    EXPECT_EQ(r.arg_of_perigee, c.perigee) << c.file;
    EXPECT_EQ(r.mean_anomaly, c.anomaly) << c.file;
    EXPECT_EQ(r.mean_motion, c.motion) << c.file;
    EXPECT_EQ(r.decay_rate, c.decay) << c.file;
    EXPECT_EQ(r.epoch_rev, c.rev) << c.file;
    EXPECT_EQ(r.aux_word, DEFAULT_AUX_WORD);
    // The value is the same for all samples though their epochs differ, so the update time does
    // not come from the file.
    EXPECT_EQ(r.update_time, 677'326'530);
  }
}

// The same set published as OMM and as a two-line set gives the same record but for the
// name (the two-line reader keeps 16 characters of the name line) and the update time.
TEST(OmmReader, GivesTheRecordTheTwoLineReaderGivesTheSameSet) {
  // The two harnesses get different third arguments, 1'000 and 2'000, and the update time is the
  // one field after the name that the comparison leaves out.
  OmmRun omm(ENGLISH_UPDATER_TEXTS, nullptr, 1'000);
  ASSERT_EQ(omm.read(read_file_bytes(REAL_OMM / "omm-orekit-OMMExample4.xml")), 1);
  OmmRun tle(ENGLISH_UPDATER_TEXTS, nullptr, 2'000);
  tle.dir.write("SET.TLE", read_file_bytes(REAL_OMM / "omm-orekit-OMMExample4.tle"));
  ASSERT_EQ(read_nasa_bulletin(tle.run, "set.tle"), 1);
  const RecordBytes from_omm = record_bytes(omm.stored(0));
  const RecordBytes from_tle = record_bytes(tle.stored(0));
  // Comparing raw bytes from the end of the name to the end of the record also covers fields that
  // no other test names. On a mismatch the message gives the byte offset in the record.
  for (std::size_t at = NAME_AT + NAME_SIZE; at < RECORD_SIZE; ++at) {
    if (at >= UPDATE_TIME_AT && at < UPDATE_TIME_AT + 4) continue;
    EXPECT_EQ(from_omm[at], from_tle[at]) << "byte " << at;
  }
  EXPECT_EQ(name_of(omm.stored(0)), "STARLETTE");
  // "STARLETTE" has 9 characters and the two-line reader keeps the 7 blanks that fill its 16,
  // whereas the OMM name is stored without them.
  EXPECT_EQ(name_of(tle.stored(0)), "STARLETTE       ");
}

// The columns stand in an unusual order behind a byte order mark, so a reader that went by
// position, or that took the mark as part of the first name, would fail. The BSTAR column holds
// "x" and is not reported, as the reader has no use for it.
TEST(OmmReader, FindsCsvColumnsByTheirNames) {
  OmmRun h;
  ASSERT_EQ(
      h.read("\xEF\xBB\xBF"
             "MEAN_ANOMALY,NORAD_CAT_ID,OBJECT_NAME,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,"
             "RA_OF_ASC_NODE,ARG_OF_PERICENTER,BSTAR\r\n"
             "30,25544,\"ISS (ZARYA), \"\"A\"\"\",2026-211T12:00:00,15.5,.0007096,51.64,10,20,x\r\n"
             "\r\n"
             "31,100057,\"TWO\r\nLINES\",2026-07-30T12:00:00Z,15.5,0,51.64,10,20,\r\n"
             "32,7,SHORT,2026-07-30T12:00:00\r\n"),
      2);
  // The blank line between the rows takes no number and prints nothing. The CR and LF inside the
  // quoted name belong to the name and show as one "?" each. The third row has 4 fields for 10
  // columns and is reported as truncated, not as lacking a key.
  EXPECT_EQ(h.output(),
            "n\xF8"
            "1 ISS (ZARYA), \"A\"\t ok\nn\xF8"
            "2 TWO??LINES\t ok\n"
            "n\xF8"
            "3 SHORT\t set truncated !\n");
  EXPECT_EQ(h.stored(0).catalog_number, 25544);
  EXPECT_EQ(h.stored(0).mean_anomaly, 30.0);
  // The first row gives its date as a day of the year: day 211 at noon is 211.5.
  EXPECT_EQ(h.stored(0).epoch_day, 211.5);
  EXPECT_EQ(h.stored(1).catalog_number, 100057);
  EXPECT_EQ(h.stored(1).epoch_rev, 0);     // absent
  EXPECT_EQ(h.stored(1).decay_rate, 0.0);  // absent
}

// Numbers may come as JSON numbers or as strings, and a null counts as an absent key. The nested
// object holds a second NORAD_CAT_ID of 99, which must not replace the 7 of the set itself.
TEST(OmmReader, ReadsJsonSetsWhateverTheirNumbersAndOtherKeys) {
  OmmRun h;
  const std::string set =
      R"({"OBJECT_NAME":"ONE","NORAD_CAT_ID":"7","EPOCH":"2026-01-01T06:00:00","MEAN_MOTION":"15",)"
      R"("ECCENTRICITY":0.1,"INCLINATION":98,"RA_OF_ASC_NODE":1e1,"ARG_OF_PERICENTER":2,"MEAN_ANOMALY":-0,)"
      R"("REV_AT_EPOCH":null,"extra":{"NORAD_CAT_ID":99,"list":[1,{"EPOCH":"x"}]},"MEAN_MOTION_DOT":".5e-5"})";
  ASSERT_EQ(h.read(set), 1);  // one object
  EXPECT_EQ(h.stored(0).catalog_number, 7);
  // Six hours are a quarter of a day and 1 January is day 1, hence 1.25.
  EXPECT_EQ(h.stored(0).epoch_day, 1.25);
  EXPECT_EQ(h.stored(0).ra_of_node, 10.0);
  EXPECT_EQ(h.stored(0).decay_rate, .5e-5);

  OmmRun array;
  // The 5 and the empty array between the two objects are passed over: they take no number and
  // print no line.
  ASSERT_EQ(array.read("[" + set + ",\n 5, [], " + set + "]"), 2);
  EXPECT_EQ(array.output(),
            "n\xF8"
            "1 ONE\t ok\nn\xF8"
            "2 ONE\t ok\n");
}

// The keys lie at different depths, the name under metadata and the catalogue number under
// tleParameters, and are still gathered into one set for each omm element. Character references
// and CDATA are resolved before a value is used.
TEST(OmmReader, ReadsXmlOmmElementsWithOrWithoutNdm) {
  const std::string omm =
      "<omm><body><segment><metadata><OBJECT_NAME>X &amp; Y</OBJECT_NAME></metadata><data><meanElements>"
      "<EPOCH>2026-07-30T00:00:00</EPOCH><MEAN_MOTION>1</MEAN_MOTION><ECCENTRICITY>0</ECCENTRICITY>"
      "<INCLINATION>0</INCLINATION><RA_OF_ASC_NODE>0</RA_OF_ASC_NODE><ARG_OF_PERICENTER>0</ARG_OF_PERICENTER>"
      "<MEAN_ANOMALY><![CDATA[360]]></MEAN_ANOMALY></meanElements><tleParameters><NORAD_CAT_ID>9</NORAD_CAT_ID>"
      "</tleParameters></data></segment></body></omm>";
  OmmRun h;
  ASSERT_EQ(h.read("<?xml version=\"1.0\"?>\n<ndm xmlns:n=\"urn:x\">" + omm + omm + "</ndm>"), 2);
  EXPECT_EQ(name_of(h.stored(0)), "X & Y");
  EXPECT_EQ(h.stored(1).mean_anomaly, 360.0);
  // 30 July is day 211 of 2026: 181 days before July plus 30, with no fraction at midnight.
  EXPECT_EQ(h.stored(1).epoch_day, 211.0);
}

// The file mixes line ends, has a comment before the first message and another inside it, and
// leaves the header off the second message, so both ways of starting a message are covered.
TEST(OmmReader, ReadsKvnMessagesWithUnitsAndComments) {
  OmmRun h;
  std::string second = kvn_set("SECOND", "INCLINATION = 98.5 [deg]");
  second.erase(0, second.find('\n') + 1);  // no header: the repeated key starts the message
  ASSERT_EQ(h.read("COMMENT made by hand\r\n" + kvn_set("FIRST", "COMMENT within") + second), 2);
  EXPECT_EQ(h.output(),
            "n\xF8"
            "1 FIRST\t ok\nn\xF8"
            "2 SECOND\t ok\n");
  EXPECT_EQ(h.stored(1).inclination, 98.5);
  EXPECT_EQ(h.stored(0).epoch_rev, 123);
}

// Each faulty line goes into a full message followed by a good one, so a case proves both the
// reason printed and that reading goes on. Both sets print number 1, because BAD was never stored.
// The first case is a bare key, which kvn_set takes as an order to leave that line out; 2147483648
// is one more than a 32-bit signed integer holds and counts as out of range, not as malformed.
TEST(OmmReader, ReportsABadSetAndGoesOn) {
  struct Case {
    const char* line;
    const char* english;
    const char* french;
  };
  const Case cases[] = {
      {"NORAD_CAT_ID", "NORAD_CAT_ID missing !", "NORAD_CAT_ID absent !"},
      {"NORAD_CAT_ID = ", "NORAD_CAT_ID missing !", "NORAD_CAT_ID absent !"},
      {"NORAD_CAT_ID = 0", "NORAD_CAT_ID out of range !", "NORAD_CAT_ID hors limites !"},
      {"NORAD_CAT_ID = 2147483648", "NORAD_CAT_ID out of range !", "NORAD_CAT_ID hors limites !"},
      {"NORAD_CAT_ID = 12a", "NORAD_CAT_ID not a number !", "NORAD_CAT_ID non num\x82rique !"},
      {"EPOCH = 2026-02-30T00:00:00", "EPOCH not a valid date !", "EPOCH date non valable !"},
      {"EPOCH = 1956-07-30T00:00:00", "EPOCH out of range !", "EPOCH hors limites !"},
      {"MEAN_MOTION = 0", "MEAN_MOTION out of range !", "MEAN_MOTION hors limites !"},
      {"ECCENTRICITY = 1", "ECCENTRICITY out of range !", "ECCENTRICITY hors limites !"},
      {"ECCENTRICITY = -0.1", "ECCENTRICITY out of range !", "ECCENTRICITY hors limites !"},
      {"INCLINATION = 180.001", "INCLINATION out of range !", "INCLINATION hors limites !"},
      {"RA_OF_ASC_NODE = 360.5", "RA_OF_ASC_NODE out of range !", "RA_OF_ASC_NODE hors limites !"},
      {"ARG_OF_PERICENTER = -1", "ARG_OF_PERICENTER out of range !",
       "ARG_OF_PERICENTER hors limites !"},
      {"MEAN_ANOMALY = nan", "MEAN_ANOMALY not a number !", "MEAN_ANOMALY non num\x82rique !"},
      {"MEAN_MOTION_DOT = fast", "MEAN_MOTION_DOT not a number !",
       "MEAN_MOTION_DOT non num\x82rique !"},
      {"REV_AT_EPOCH = -5", "REV_AT_EPOCH out of range !", "REV_AT_EPOCH hors limites !"},
  };
  for (const Case& c : cases) {
    for (const bool french : {false, true}) {
      OmmRun h(french ? FRENCH_UPDATER_TEXTS : ENGLISH_UPDATER_TEXTS);
      ASSERT_EQ(h.read(kvn_set("BAD", c.line) + kvn_set("NEXT")), 1) << c.line;
      EXPECT_EQ(h.output(), std::string("n\xF8"
                                        "1 BAD\t ") +
                                (french ? c.french : c.english) +
                                "\nn\xF8"
                                "1 NEXT\t ok\n")
          << c.line;
      EXPECT_EQ(name_of(h.stored(0)), "NEXT");
    }
  }
}

// These are the accepted neighbours of the values refused above. The epoch one microsecond before
// the end of 2056 must stay in that year: it lies about 1.2e-11 of a day below day 367, while
// doubles of that size are some 5.7e-14 apart, so it does not round up.
TEST(OmmReader, KeepsTheEndsOfTheRangesAndAnyCatalogNumberThatFits) {
  OmmRun h;
  std::string sets;
  for (const char* line : {"NORAD_CAT_ID = 2147483647", "NORAD_CAT_ID = 1", "INCLINATION = 180",
                           "RA_OF_ASC_NODE = 360", "ECCENTRICITY = 0", "MEAN_ANOMALY = 0",
                           "EPOCH = 2056-12-31T23:59:59.999999Z", "EPOCH = 1957-01-01T00:00:00"})
    sets += kvn_set("EDGE", line);
  ASSERT_EQ(h.read(sets), 8) << h.output();
  EXPECT_EQ(h.stored(0).catalog_number, 2147483647);
  // The record keeps two digits of the year: 56 stands for 2056 and 57 for 1957, the two ends of
  // the window.
  EXPECT_EQ(h.stored(6).epoch_year, 56);
  EXPECT_EQ(h.stored(7).epoch_year, 57);
}

TEST(OmmReader, StoresTheNameInCodePage437CutTo18) {
  OmmRun h;
  ASSERT_EQ(
      h.read(kvn_set("Caf\xC3\xA9 \xE2\x98\x83 \xFF   ") + kvn_set("A NAME OF TWENTY-FIVE ABC")),
      2);
  // The é becomes byte 0x82 of code page 437. The snowman, three bytes of UTF-8 but one character
  // the page lacks, becomes one "?", as does the lone byte \xFF, and the trailing blanks are
  // dropped.
  EXPECT_EQ(name_of(h.stored(0)), "Caf\x82 ? ?");
  // The name has 25 characters; the first 18 are kept and nothing is printed about the cut.
  EXPECT_EQ(name_of(h.stored(1)), "A NAME OF TWENTY-F");
}

// Fields the reader does not write keep what record_buffer held, as with the two-line reader.
TEST(OmmReader, LeavesTheFieldsItDoesNotWrite) {
  // record_buffer is filled with marks before the read, since each set passes through it on its
  // way to the list. A field that still shows its mark in the stored record was not touched.
  OmmRun h;
  h.state->record_buffer.reserved_words = {1, 2, 3, 4};
  h.state->record_buffer.reserved_tail = {5, 6, 7, 8, 9, 10};
  h.state->record_buffer.drop_mark = 3;
  h.state->record_buffer.aux_real_1 = 7.0;
  ASSERT_EQ(h.read(kvn_set()), 1);
  EXPECT_EQ(h.stored(0).reserved_words, (std::array<std::int16_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(h.stored(0).reserved_tail, (std::array<unsigned char, 6>{5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(h.stored(0).drop_mark, 3);
  // Unlike the fields above, this one is written by the reader: the 7.0 put there before is gone.
  EXPECT_EQ(h.stored(0).aux_real_1, 0.0);
}

TEST(OmmReader, ReadsNothingFromAFileOfNoFormOrThatDoesNotParse) {
  struct Case {
    std::string bytes;
    std::string message;
  };
  // The first object is a complete, good set and the second is cut inside a key. Cases made from
  // it show that a good set at the front does not save a document that fails later on.
  const std::string json =
      R"([{"NORAD_CAT_ID":1,"EPOCH":"2026-01-01T00:00:00","MEAN_MOTION":1,"ECCENTRICITY":0,)"
      R"("INCLINATION":0,"RA_OF_ASC_NODE":0,"ARG_OF_PERICENTER":0,"MEAN_ANOMALY":0}, {"NORAD)";
  // An omm element under a root of another name does not make a file OMM. The text has 165 bytes,
  // so byte 166 is the point just past its end. Cut at 140, it ends with the opening quote of a
  // key; the 11 characters appended then belong to an unclosed string, and the fault is found
  // after 151 bytes, at byte 152.
  const Case cases[] = {
      {read_file_bytes(REAL_OMM / "omm-orekit-OMMExample4.tle"),
       "The file is not OMM (CSV, JSON, XML or KVN): not read.\n"},
      {"", "The file is not OMM (CSV, JSON, XML or KVN): not read.\n"},
      {"a,b\n1,2\n", "The file is not OMM (CSV, JSON, XML or KVN): not read.\n"},
      {"<root><omm/></root>", "The file is not OMM (CSV, JSON, XML or KVN): not read.\n"},
      {json, "The OMM JSON file is not well formed (byte 166): not read.\n"},
      {json.substr(0, 140) + "}] trailing",
       "The OMM JSON file is not well formed (byte 152): not read.\n"},
      {"<ndm><omm><NORAD_CAT_ID>1</NORAD_CAT_ID></omm><omm>",
       "The OMM XML file is not well formed (byte 51): not read.\n"},
  };
  for (const Case& c : cases) {
    OmmRun h;
    // The output must be the message alone, although some of these files begin with complete sets.
    // Lines about sets are therefore held back until the document is known to parse, and nothing
    // is counted as stored.
    EXPECT_EQ(h.read(c.bytes), 0) << c.bytes;
    EXPECT_EQ(h.output(), c.message) << c.bytes;
  }
}

TEST(OmmReader, RefusesAFileOver64MiBUnread) {
  OmmRun h;
  h.dir.write("BIG.JSON", "[");
  // Growing the file avoids writing 64 MiB. It is one byte over the limit, 67'108'865 bytes, and
  // begins like JSON, so the message must come from the size and not from the content.
  std::filesystem::resize_file(h.dir.path() / "BIG.JSON", OMM_FILE_LIMIT + 1);
  EXPECT_EQ(read_omm_bulletin(h.run, "big.json"), 0);
  EXPECT_EQ(h.output(), "The OMM file is larger than 64 MiB: not read.\n");
}

TEST(OmmReader, StopsWhenTheListsAreFull) {
  OmmRun h;
  std::string sets;
  // The loop makes max_satellites + 2 sets, enough to run past the end of the list.
  for (int i = 0; i <= h.state->max_satellites + 1; ++i) sets += kvn_set("S");
  h.dir.write("SETS.OMM", sets);
  // A full list ends the run through a RunStop exception, not through a return value. FAIL leaves
  // the test when nothing is thrown.
  try {
    read_omm_bulletin(h.run, "sets.omm");
    FAIL() << "no stop";
  } catch (const RunStop& stop) {
    EXPECT_EQ(stop.exit_status, 1);
  }
  // The number and name of the set that does not fit are already printed when the run stops, with
  // no result after them.
  EXPECT_NE(h.output().find("n\xF8"
                            "769 S\n To much satellites on file !\n"),
            std::string::npos);
}

// A `written` of -1 marks options that are refused, with exit status 1. With /u the data base
// holds no satellite to update, so the set is read and reported but nothing is written. The size
// of SATEL.DAT tells how many records went out, and a missing file counts as empty.
TEST(RunUpdater, ReadsOmmWithOptionO) {
  struct Case {
    std::vector<std::string> args;
    std::string chosen;
    int written;
  };
  const Case cases[] = {
      {{"SETS.KVN", "/o"}, "Reading OMM format\nUpdate merging new list with old list\n", 1},
      {{"SETS.KVN", "/o", "/u"},
       "Reading OMM format\nUpdate only satellites already present in the data base\n",
       0},
      {{"SETS.KVN", "/n", "/o"},
       "Reading NASA format\nReading OMM format\nUpdate \nUpdate option not valid\n",
       -1},
  };
  for (const Case& c : cases) {
    OmmRun h;
    h.dir.write("SETS.KVN", kvn_set("ONE"));
    EXPECT_EQ(run_updater(c.args, ENGLISH_UPDATER_TEXTS, h.platform), c.written < 0 ? 1 : 0);
    EXPECT_NE(h.output().find(c.chosen), std::string::npos) << h.output();
    if (c.written < 0) continue;
    EXPECT_NE(h.output().find("n\xF8"
                              "1 ONE\t ok\n"),
              std::string::npos);
    EXPECT_EQ(h.dir.read("SATEL.DAT").value_or("").size(), c.written * RECORD_SIZE);
  }
  // The name is given without extension and SETS.TXT is still found.
  OmmRun fr(FRENCH_UPDATER_TEXTS);
  fr.dir.write("SETS.TXT", kvn_set("UN"));
  EXPECT_EQ(run_updater({"sets", "/o"}, FRENCH_UPDATER_TEXTS, fr.platform), 0);
  EXPECT_NE(fr.output().find("Lecture format OMM\n"), std::string::npos);
  EXPECT_NE(fr.output().find("n\xF8"
                             "1 UN\t ok\n"),
            std::string::npos);
}

// Hostile documents: the parsers stay within the file's own size and report them as not
// well formed.
TEST(OmmReader, RefusesDocumentsNestedWithoutEnd) {
  OmmRun xml;
  std::string deep = "<ndm>";
  for (int i = 0; i < 200000; ++i) deep += "<a>";
  EXPECT_EQ(xml.read(deep), 0);
  // Only the first 36 characters are compared, up to the byte position, because where the XML
  // parser gives up on the depth is its own affair.
  EXPECT_EQ(xml.output().substr(0, 36), "The OMM XML file is not well formed ");
  OmmRun json;
  // These brackets are balanced, so the document is well formed and merely holds no set: the
  // result is 0 without a message.
  EXPECT_EQ(json.read(std::string(1'000'000, '[') + std::string(1'000'000, ']')), 0);
  EXPECT_EQ(json.output(), "");  // no set in it, and nothing to say
  OmmRun csv;                    // the columns past the thousandth are dropped as they are read
  // The header and the row each get three million extra commas, so their field counts agree and
  // the row is not taken for a truncated one. The eight needed columns come first and are kept.
  EXPECT_EQ(
      csv.read(
          "NORAD_CAT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,"
          "MEAN_ANOMALY" +
          std::string(3'000'000, ',') + "\n1,2026-01-01T00:00:00,1,0,0,0,0,0" +
          std::string(3'000'000, ',') + "\n"),
      1);
  // Each entity is ten times the one before, from 10 bytes for a to 100'000'000 for h, so the ten
  // references in the name would expand to 1'000'000'000 bytes. The message shows that the
  // declaration itself is refused, before any reference is met.
  OmmRun entities;
  EXPECT_EQ(
      entities.read(
          "<!DOCTYPE ndm [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
          "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
          "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
          "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]>"
          "<ndm><omm><OBJECT_NAME>&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;</OBJECT_NAME></omm></ndm>"),
      0);
  EXPECT_EQ(entities.output(), "The OMM XML file declares an entity (byte 26): not read.\n");
}

// An interrupted transfer cuts a file anywhere in its last set; a cut value ("25" of 25544)
// must never be stored. Every cut inside the last set of a CSV and a KVN file.
TEST(OmmReader, NeverStoresASetTheEndOfTheFileCuts) {
  const std::string header =
      "OBJECT_NAME,NORAD_CAT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
      "ARG_OF_PERICENTER,MEAN_ANOMALY,MEAN_MOTION_DOT,REV_AT_EPOCH\r\n";
  const std::string row = "2026-07-30T20:40:53.573952,15.5,.0007096,51.64,10,20,30,.0001,12345\r\n";
  std::string second_kvn = kvn_set("LAST");
  // Cuts in the KVN file begin after the header line and one character of the name, as a message
  // cut earlier holds no key to report.
  const std::size_t kvn_header = second_kvn.find('\n') + 1;
  struct Case {
    std::string first;
    std::string last;
    std::size_t from;
  };
  const Case cases[] = {
      {header + "FIRST,1," + row, "\"LAST, \"\"Q\"\"\",25544," + row, 1},
      {kvn_set("FIRST"), second_kvn, kvn_header + 1},
  };
  // Both languages are run for every cut. The complete first set must be stored each time and the
  // cut one reported as number 2. Even a cut that removes only the final line end counts:
  // "REV_AT_EPOCH = 123" might be the start of a longer number.
  for (const Case& c : cases) {
    for (std::size_t cut = c.from; cut < c.last.size(); ++cut) {
      if (c.last[cut - 1] == '\n') continue;  // a set cut at a line end lacks keys instead
      for (const bool french : {false, true}) {
        OmmRun h(french ? FRENCH_UPDATER_TEXTS : ENGLISH_UPDATER_TEXTS);
        ASSERT_EQ(h.read(c.first + c.last.substr(0, cut)), 1) << c.last.substr(0, cut);
        EXPECT_EQ(name_of(h.stored(0)), "FIRST");
        const std::string reason = french ? "\t jeu tronqu\x82 !\n" : "\t set truncated !\n";
        const std::string& output = h.output();
        ASSERT_GE(output.size(), reason.size()) << c.last.substr(0, cut);
        EXPECT_EQ(output.substr(output.size() - reason.size()), reason) << c.last.substr(0, cut);
        // The first line end closes the line about FIRST, so the second set's line must begin
        // right after it.
        EXPECT_EQ(output.find("n\xF8"
                              "2 "),
                  output.find('\n') + 1);
      }
    }
    // The control: with the line end in place the same bytes give two sets, so the refusals above
    // come from the cut alone.
    OmmRun whole;  // the same sets with their last line end
    EXPECT_EQ(whole.read(c.first + c.last), 2);
  }
  OmmRun short_row;  // fewer fields than the header, inside the file
  EXPECT_EQ(short_row.read(header + "SHORT,25544,2026-07-30T20:40:53\r\n" + "FIRST,1," + row), 1);
  EXPECT_EQ(short_row.output(),
            "n\xF8"
            "1 SHORT\t set truncated !\nn\xF8"
            "1 FIRST\t ok\n");
}

// Square brackets are units after a number but ordinary characters in a name, even when the whole
// name stands in them. The blank before the unit is optional, and removing a unit does not hide a
// word that is no number.
TEST(OmmReader, KeepsTheBracketsOfANameAndDropsTheUnitsOfNumbers) {
  OmmRun h;
  ASSERT_EQ(h.read(kvn_set("AO-7 [P]", "MEAN_MOTION = 12.5 [rev/day]") +
                   kvn_set("[B]", "INCLINATION = 98.5[deg]")),
            2);
  EXPECT_EQ(name_of(h.stored(0)), "AO-7 [P]");
  EXPECT_EQ(h.stored(0).mean_motion, 12.5);
  EXPECT_EQ(name_of(h.stored(1)), "[B]");
  EXPECT_EQ(h.stored(1).inclination, 98.5);
  OmmRun word;
  EXPECT_EQ(word.read(kvn_set("W", "MEAN_MOTION = fast [rev/day]")), 0);
  EXPECT_EQ(word.output(),
            "n\xF8"
            "1 W\t MEAN_MOTION not a number !\n");
}

// A Ctrl-Z ends the file, whatever follows it.
TEST(OmmReader, EndsTheFileAtACtrlZ) {
  const std::string json =
      R"([{"OBJECT_NAME":"J","NORAD_CAT_ID":1,"EPOCH":"2026-01-01T00:00:00","MEAN_MOTION":1,)"
      R"("ECCENTRICITY":0,"INCLINATION":0,"RA_OF_ASC_NODE":0,"ARG_OF_PERICENTER":0,"MEAN_ANOMALY":0}])";
  const std::string xml =
      "<omm><OBJECT_NAME>X</OBJECT_NAME><NORAD_CAT_ID>2</NORAD_CAT_ID><EPOCH>2026-01-01T00:00:00</EPOCH>"
      "<MEAN_MOTION>1</MEAN_MOTION><ECCENTRICITY>0</ECCENTRICITY><INCLINATION>0</INCLINATION>"
      "<RA_OF_ASC_NODE>0</RA_OF_ASC_NODE><ARG_OF_PERICENTER>0</ARG_OF_PERICENTER>"
      "<MEAN_ANOMALY>0</MEAN_ANOMALY></omm>\r\n";
  const std::string csv =
      "OBJECT_NAME,NORAD_CAT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
      "ARG_OF_PERICENTER,MEAN_ANOMALY\r\nC,3,2026-01-01T00:00:00,1,0,0,0,0,0\r\n";
  // What follows the Ctrl-Z would break the JSON and XML documents and add lines to the other two.
  // The absence of "not" in the output rules out every refusal message, and the absence of a
  // number 2 shows that no second set was begun.
  for (const std::string& file : {json, xml, csv, kvn_set("K")}) {
    OmmRun h;
    EXPECT_EQ(h.read(file + "\x1A" + "junk,\x1A\r\n<a>"), 1) << file;
    EXPECT_EQ(h.output().find("not"), std::string::npos) << h.output();
    EXPECT_EQ(h.output().find("n\xF8"
                              "2"),
              std::string::npos)
        << h.output();
  }
}

// One stray byte (Latin-1, a cut sequence) becomes "?" instead of refusing the whole file.
TEST(OmmReader, ReadsAFileWithMalformedUtf8) {
  // The \xE9 announces a longer sequence but a blank follows, and \xC3 is followed by the closing
  // quote. Each bad byte is replaced alone, so the blank stays in the name and the quote still
  // ends the string.
  const std::string json =
      "{\"OBJECT_NAME\":\"Caf\xE9 \xC3\","
      R"("NORAD_CAT_ID":1,"EPOCH":"2026-01-01T00:00:00","MEAN_MOTION":1,)"
      R"("ECCENTRICITY":0,"INCLINATION":0,"RA_OF_ASC_NODE":0,"ARG_OF_PERICENTER":0,"MEAN_ANOMALY":0})";
  const std::string xml =
      "<omm><OBJECT_NAME>Caf\xE9 \xED\xA0\x80</OBJECT_NAME><NORAD_CAT_ID>2</NORAD_CAT_ID>"
      "<EPOCH>2026-01-01T00:00:00</EPOCH><MEAN_MOTION>1</MEAN_MOTION><ECCENTRICITY>0</ECCENTRICITY>"
      "<INCLINATION>0</INCLINATION><RA_OF_ASC_NODE>0</RA_OF_ASC_NODE>"
      "<ARG_OF_PERICENTER>0</ARG_OF_PERICENTER><MEAN_ANOMALY>0</MEAN_ANOMALY></omm>";
  OmmRun from_json;
  ASSERT_EQ(from_json.read(json), 1) << from_json.output();
  EXPECT_EQ(name_of(from_json.stored(0)), "Caf? ?");
  OmmRun from_xml;
  ASSERT_EQ(from_xml.read(xml), 1) << from_xml.output();
  EXPECT_EQ(name_of(from_xml.stored(0)), "Caf? ???");  // a surrogate is no UTF-8
}

// nlohmann-json cannot go on past a number beyond a double's range: the file is refused, but
// the message says where.
TEST(OmmReader, NamesTheSetAndTheKeyOfAJsonNumberTooLarge) {
  // The set is left without its closing brace so that each case can add a key. BSTAR is not a key
  // the reader uses, yet its number refuses the file, and the good first set is neither stored nor
  // shown.
  const std::string set =
      R"({"NORAD_CAT_ID":1,"EPOCH":"2026-01-01T00:00:00","MEAN_MOTION":1,"ECCENTRICITY":0,)"
      R"("INCLINATION":0,"RA_OF_ASC_NODE":0,"ARG_OF_PERICENTER":0,"MEAN_ANOMALY":0)";
  OmmRun english;
  EXPECT_EQ(english.read("[" + set + "}, " + set + R"(, "BSTAR": 1e400}])"), 0);
  EXPECT_EQ(english.output(),
            "The OMM JSON file holds a number too large (set 2, key BSTAR): not read.\n");
  OmmRun french(FRENCH_UPDATER_TEXTS);
  // A lone object is set 1, and the key named is the innermost one, y, not the x that holds it.
  EXPECT_EQ(french.read(set + R"(, "x": {"y": -2e999}})"), 0);
  EXPECT_EQ(french.output(),
            "Le fichier OMM JSON contient un nombre trop grand (jeu 1, cl\x82 y) : non lu.\n");
}

// OMM files declare no entities; a DTD that declares none is read.
TEST(OmmReader, RefusesAnXmlDocumentThatDeclaresAnEntity) {
  const std::string omm =
      "<omm><OBJECT_NAME>&amp;X</OBJECT_NAME><NORAD_CAT_ID>2</NORAD_CAT_ID>"
      "<EPOCH>2026-01-01T00:00:00</EPOCH><MEAN_MOTION>1</MEAN_MOTION><ECCENTRICITY>0</ECCENTRICITY>"
      "<INCLINATION>0</INCLINATION><RA_OF_ASC_NODE>0</RA_OF_ASC_NODE>"
      "<ARG_OF_PERICENTER>0</ARG_OF_PERICENTER><MEAN_ANOMALY>0</MEAN_ANOMALY></omm>";
  OmmRun plain;
  // The predefined &amp; needs no declaration and is still resolved.
  EXPECT_EQ(plain.read("<!DOCTYPE omm [<!ELEMENT omm ANY>]>" + omm), 1);
  EXPECT_EQ(name_of(plain.stored(0)), "&X");
  OmmRun french(FRENCH_UPDATER_TEXTS);
  EXPECT_EQ(french.read("<!DOCTYPE omm [<!ENTITY n SYSTEM \"/etc/passwd\">]>" + omm), 0);
  // The literal is split after \x82 because the "c" that follows is a hex digit. Byte 46 is the
  // closing quote of the system identifier: 15 bytes of DOCTYPE, 11 up to the name's blank, 7 for
  // SYSTEM and 13 for the quoted path.
  EXPECT_EQ(french.output(),
            "Le fichier OMM XML d\x82"
            "clare une entit\x82 (octet 46) : non lu.\n");
  // A name of many references to one entity of 250 bytes: refused before any is expanded.
  std::string references;
  // The 400'000 references take 1.2 MB in the file, well under the size limit, but would expand to
  // 100 MB.
  for (int i = 0; i < 400'000; ++i) references += "&e;";
  OmmRun big;
  EXPECT_EQ(big.read("<!DOCTYPE ndm [<!ENTITY e \"" + std::string(250, 'e') +
                     "\">]><ndm><omm><OBJECT_NAME>" + references + "</OBJECT_NAME></omm></ndm>"),
            0);
  EXPECT_EQ(big.output(), "The OMM XML file declares an entity (byte 26): not read.\n");
}

// JSON and XML are parsed once: the sets are taken as they come, and a full list stops the
// run at once, without parsing what follows.
TEST(OmmReader, StopsAtTheFirstSetPastTheListsBeforeTheEndOfTheDocument) {
  const std::string set =
      R"({"OBJECT_NAME":"S","NORAD_CAT_ID":1,"EPOCH":"2026-01-01T00:00:00","MEAN_MOTION":1,)"
      R"("ECCENTRICITY":0,"INCLINATION":0,"RA_OF_ASC_NODE":0,"ARG_OF_PERICENTER":0,"MEAN_ANOMALY":0},)";
  OmmRun h;
  std::string sets = "[";
  for (int i = 0; i <= h.state->max_satellites + 1; ++i) sets += set;
  // The text after the last comma is not valid JSON. Had the parser reached it, the result would
  // be a message about a malformed file instead of a stop.
  h.dir.write("SETS.OMM", sets + "{ never parsed");
  try {
    read_omm_bulletin(h.run, "sets.omm");
    FAIL() << "no stop";
  } catch (const RunStop& stop) {
    EXPECT_EQ(stop.exit_status, 1);
  }
  EXPECT_NE(h.output().find("n\xF8"
                            "768 S\t ok\nn\xF8"
                            "769 S\n To much satellites on file !\n"),
            std::string::npos);
}

// Past the lines it holds, the reader parses a good document a second time to show them.
TEST(OmmReader, ShowsTheLinesOfADocumentOfVeryManySetsOnlyOnceItParses) {
  // Every empty object is a set without keys and costs one line of output, which makes it the
  // cheapest way to exceed what the reader holds back.
  std::string sets = "[";
  for (int i = 0; i < 40'000; ++i) sets += "{},";
  OmmRun good;
  EXPECT_EQ(good.read(sets + "{}]"), 0);
  EXPECT_EQ(good.output().substr(0, 29),
            "n\xF8"
            "1 \t NORAD_CAT_ID missing !\n");
  // There are 40'000 objects in the loop and one at the end, so the second pass must show each
  // line once, with none lost or doubled.
  EXPECT_EQ(std::count(good.output().begin(), good.output().end(), '\n'), 40'001);
  OmmRun bad;
  EXPECT_EQ(bad.read(sets + "{]"), 0);
  // The bracket takes 1 byte, the objects 120'000 and the last brace 1, so the wrong "]" is byte
  // 120'003. None of the 40'000 earlier lines may appear.
  EXPECT_EQ(bad.output(), "The OMM JSON file is not well formed (byte 120003): not read.\n");
}
