/*
 * Runs the database load, save and replace steps against files in each harness's own directory and
 * compares the results byte for byte. Expected files are built by joining record images, so a
 * changed field, a stray byte or a wrong record order fails a test. The list limit has to be
 * lowered before loading, and new_list has to be filled before saving or replacing. Stops of the
 * run arrive as exceptions, and messages are read back from the console transcript.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/run_stop.h"
#include "tests/support/updater_harness.h"
#include "updater/database_file.h"

namespace {

// Comparing the whole image instead of chosen fields also covers the reserved and auxiliary parts
// of a record.
std::string bytes_of(const SatRecord& record) {
  const RecordBytes bytes = record_bytes(record);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A database file is its records back to back, with no header or separator, so joining the images
// gives the exact file.
std::string database_of(std::initializer_list<SatRecord> records) {
  std::string out;
  for (const SatRecord& record : records) out += bytes_of(record);
  return out;
}

}  // namespace

TEST(NormaliseDbName, CutsAtTheFirstDotAndAppendsDat) {
  const std::pair<std::string, std::string> cases[] = {
      {"SATEL.DAT", "SATEL.dat"}, {"SATEL", "SATEL.dat"}, {"a.b.c", "a.dat"}, {"", ".dat"}};
  for (const auto& [given, expected] : cases) {
    std::string name = given;
    normalise_db_name(name);
    EXPECT_EQ(name, expected);
  }
}

TEST(LoadDatabase, ReportsAMissingFileAndLoadsAnEmptyOne) {
  UpdaterHarness h;
  std::string name = "SATEL.DAT";
  // The missing file is reported as no value and the empty file below as 0 records; callers can
  // tell the two apart. The name is normalised even when nothing is found, and normalising it
  // again in the second call changes nothing.
  EXPECT_EQ(load_database(h.run, name), std::nullopt);
  EXPECT_EQ(name, "SATEL.dat");
  h.dir.write("satel.dat", "");
  EXPECT_EQ(load_database(h.run, name), 0);
  EXPECT_EQ(h.console.transcript(), "\nSATEL.dat file not found !\nreading file SATEL.dat");
}

TEST(LoadDatabase, CompletesAShortLastRecordFromTheOneBefore) {
  UpdaterHarness h;
  SatRecord first = sat(7530, "AO-7");
  // One whole record plus one byte: the second record gets "Z" as byte 0 and keeps the remaining
  // bytes of the first.
  std::string file = bytes_of(first) + "Z";
  h.dir.write("SATEL.DAT", file);
  std::string name = "SATEL.DAT";
  ASSERT_EQ(load_database(h.run, name), 2);
  EXPECT_EQ(bytes_of(h.state->old_list[0]), bytes_of(first));
  std::string expected = bytes_of(first);
  expected[0] = 'Z';
  EXPECT_EQ(bytes_of(h.state->old_list[1]), expected);
  EXPECT_EQ(bytes_of(h.state->record_buffer), expected);  // what later bulletin sets inherit
}

TEST(LoadDatabase, LoadsEverySlotAndStopsBeforeLosingMore) {
  UpdaterHarness h;
  h.state->max_satellites = 2;  // three slots per list
  h.dir.write("SATEL.DAT", database_of({sat(1, "A"), sat(2, "B"), sat(3, "C")}));
  std::string name = "SATEL.DAT";
  EXPECT_EQ(load_database(h.run, name), 3);

  UpdaterHarness over;
  over.state->max_satellites = 2;
  // Four records for three slots: the fourth must end the run instead of being left out.
  over.dir.write("SATEL.DAT", database_of({sat(1, "A"), sat(2, "B"), sat(3, "C"), sat(4, "D")}));
  name = "SATEL.DAT";
  try {
    load_database(over.run, name);
    FAIL() << "no stop";
  } catch (const RunStop& stop) {
    EXPECT_EQ(stop.exit_status, 1);
  }
  EXPECT_EQ(
      over.console.transcript(),
      "\nreading file SATEL.dat\n To much satellites on file !\n or not enough memory fo the program.\n");
}

TEST(SaveDatabase, SkipsDroppedRecordsAndRoundTripsTheRest) {
  UpdaterHarness h;
  SatRecord kept = sat(5, "SAME-18-CHARACTERS");
  kept.reserved_words = {9, 8, 7, 6};
  kept.reserved_tail = {1, 2, 3, 4, 5, 6};
  kept.aux_real_1 = 1.5;
  kept.aux_real_2 = 2.5;
  kept.aux_word = 77;
  SatRecord dropped = sat(6, "GONE");
  dropped.drop_mark = DROPPED_MARK;
  // The dropped record comes first, so the count of 2 covers the slots looked at while the number
  // written is 1.
  h.state->new_list[0] = dropped;
  h.state->new_list[1] = kept;
  const SaveResult result = save_database(h.run, "OUT.DAT", h.state->new_list, 2);
  EXPECT_EQ(result.written, 1);
  EXPECT_EQ(result.error, 0);
  EXPECT_EQ(h.dir.read("OUT.DAT"), bytes_of(kept));
  std::string name = "OUT";
  ASSERT_EQ(load_database(h.run, name), 1);
  EXPECT_EQ(bytes_of(h.state->old_list[0]), bytes_of(kept));
}

TEST(ReplaceDatabase, KeepsThePreviousDatabaseAsBackupUnderItsOwnName) {
  UpdaterHarness h;
  const std::string old_bytes = database_of({sat(1, "OLD")});
  // The names on disk differ in letter case from the "SATEL.dat" passed in. The new database must
  // keep "satel.dat" and not add a second file "SATEL.DAT" beside it.
  h.dir.write("satel.dat", old_bytes);
  h.dir.write("Satel.Bak", "older");
  h.dir.write("SATEL.$$$", "stale");
  h.state->new_list[0] = sat(2, "NEW");
  EXPECT_EQ(replace_database(h.run, "SATEL.dat", h.state->new_list, 1), 1);
  EXPECT_EQ(h.dir.read("satel.dat"), database_of({sat(2, "NEW")}));
  EXPECT_EQ(h.dir.read("SATEL.BAK"), old_bytes);
  EXPECT_FALSE(h.dir.exists("Satel.Bak"));
  EXPECT_FALSE(h.dir.exists("SATEL.$$$"));
  EXPECT_FALSE(h.dir.exists("SATEL.DAT"));
}

TEST(ReplaceDatabase, WithoutAPreviousDatabaseCreatesItInUpperCase) {
  UpdaterHarness h;
  // With no previous database there is nothing to back up, so an old backup must not survive as if
  // it belonged to the new file.
  h.dir.write("SATEL.BAK", "stale backup");
  h.state->new_list[0] = sat(2, "NEW");
  EXPECT_EQ(replace_database(h.run, "SATEL.dat", h.state->new_list, 1), 1);
  EXPECT_EQ(h.dir.read("SATEL.DAT"), database_of({sat(2, "NEW")}));
  EXPECT_FALSE(h.dir.exists("SATEL.BAK"));
}

TEST(ReplaceDatabase, ABackupThatIsAlreadyTheDatabaseLeavesNoTemporaryName) {
  // What a run killed between its backup and its final rename leaves behind.
  UpdaterHarness h;
  const std::string old_bytes = database_of({sat(1, "OLD")});
  h.dir.write("SATEL.DAT", old_bytes);
  std::filesystem::create_hard_link(h.dir.path() / "SATEL.DAT", h.dir.path() / "SATEL.BAK");
  h.state->new_list[0] = sat(2, "NEW");
  EXPECT_EQ(replace_database(h.run, "SATEL.dat", h.state->new_list, 1), 1);
  EXPECT_EQ(h.dir.read("SATEL.DAT"), database_of({sat(2, "NEW")}));
  EXPECT_EQ(h.dir.read("SATEL.BAK"), old_bytes);
  // On POSIX, renaming one hard link over another link to the same file succeeds but leaves both
  // names, so a leftover "SATEL.BK$" has to be checked for.
  EXPECT_FALSE(h.dir.exists("SATEL.BK$"));
  EXPECT_FALSE(h.dir.exists("SATEL.$$$"));
}
