// Whole runs whose save the file layer refuses at every byte it writes, at the close, at a
// rename, and with hard links refused too (so that the backup is a copy whose writes fail):
// each must end with status 1, say which file and why, and leave SATEL.DAT and SATEL.BAK as
// they were, with no temporary file left.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/failing_directory.h"
#include "tests/support/temp_dir.h"
#include "tests/support/updater_harness.h"
#include "updater/updater_run.h"

namespace {

// One set for a satellite that old_database does not have, so a successful save holds three
// records.
const std::string BULLETIN =
    "Satellite: AO-10\r\nCatalog number: 14129\r\nEpoch time:      91120.50000000\r\n"
    "Element set:     123\r\nInclination:       26.1234 deg\r\nRA of node:      200.5000 deg\r\n"
    "Eccentricity:    0.6009622\r\nArg of perigee:  10.5000 deg\r\nMean anomaly:    350.2500 deg\r\n"
    "Mean motion:   2.05881000 rev/day\r\nDecay rate:      -8.70e-07 rev/day^2\r\n"
    "Epoch rev:           5678\r\nChecksum:              190\r\n";
// Differs from the database's bytes, so a backup that was replaced can be told from one left
// alone.
const std::string PREVIOUS_BACKUP = "previous backup";

std::string old_database() {
  std::string out;
  for (const SatRecord& record : {sat(7530, "AO-7"), sat(14781, "UO-11")}) {
    const RecordBytes bytes = record_bytes(record);
    out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  return out;
}

// What the file layer is to refuse. The defaults refuse nothing: the byte limit is the largest
// size_t, which no run reaches. Each test names only the fields it changes.
struct Failure {
  std::size_t fail_after_bytes = static_cast<std::size_t>(-1);
  bool fail_close = false;
  bool fail_rename = false;
  int renames_before_failure = 0;
  bool fail_link = false;
  int error = ENOSPC;
  const UpdaterTexts* texts = &ENGLISH_UPDATER_TEXTS;
};

// What a run left behind. An empty optional means that the file does not exist, which differs from
// an empty file.
struct Outcome {
  int status;
  std::string output;
  std::optional<std::string> database;
  std::optional<std::string> backup;
  std::set<std::string> names;
  std::size_t written;
  std::optional<std::string> full_sets;
  std::string errors;
};

Outcome run_failing(const Failure& failure) {
  UpdaterHarness h;
  // Works on the harness's own temporary directory, so the files of the run can be read back
  // through h.dir.
  FailingDirectory directory{h.dir.path()};
  directory.fail_after_bytes = failure.fail_after_bytes;
  directory.fail_close = failure.fail_close;
  directory.fail_rename = failure.fail_rename;
  directory.renames_before_failure = failure.renames_before_failure;
  directory.fail_link = failure.fail_link;
  directory.error = failure.error;
  Platform platform{h.console, directory, h.clock, h.memory};
  // The starting files are written through h.dir and not through the failing directory, so they
  // neither use up the byte limit nor count in written.
  h.dir.write("KEPS.TXT", BULLETIN);
  h.dir.write("SATEL.DAT", old_database());
  h.dir.write("SATEL.BAK", PREVIOUS_BACKUP);
  const int status = run_updater({"KEPS", "/f"}, *failure.texts, platform);
  // The values are matched to Outcome's members by position, so a member added or moved there must
  // be moved here too.
  return {status,          h.output(),        h.dir.read("SATEL.DAT"), h.dir.read("SATEL.BAK"),
          files_in(h.dir), directory.written, h.dir.read("SATEL.OMM"), h.console.errors()};
}

void expect_unchanged(const Outcome& outcome, std::string_view file, std::string_view reason) {
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.database, old_database());
  EXPECT_EQ(outcome.backup, PREVIOUS_BACKUP);
  // The exact set of names shows that no temporary file is left. SATEL.LCK belongs in it, as it
  // also stays after a successful run.
  EXPECT_EQ(outcome.names,
            (std::set<std::string>{"KEPS.TXT", "SATEL.BAK", "SATEL.DAT", "SATEL.LCK"}));
  const std::string message = "\nCannot write the new data base " + std::string(file) + ": " +
                              std::string(reason) + "\nThe data base is unchanged.\n";
  EXPECT_NE(outcome.output.find(message), std::string::npos) << outcome.output;
}

}  // namespace

TEST(SaveFailure, TheRunsWithoutFailuresReplaceTheDatabase) {
  // A refused hard link alone is no failure: the backup is then made as a copy and the run still
  // succeeds.
  for (const bool fail_link : {false, true}) {
    const Outcome saved = run_failing({.fail_link = fail_link});
    EXPECT_EQ(saved.status, 0);
    EXPECT_EQ(saved.database->size(), 3 * RECORD_SIZE);
    EXPECT_EQ(saved.backup, old_database());
    EXPECT_EQ(saved.names, (std::set<std::string>{"KEPS.TXT", "SATEL.BAK", "SATEL.DAT",
                                                  "SATEL.LCK", "SATEL.OMM"}));
    // These sums fix the points at which the other tests refuse a write: 3 * 138 = 414 bytes of
    // database, then 276 bytes of old database if the backup is copied, and the full sets.
    EXPECT_EQ(saved.written, 3 * RECORD_SIZE + saved.full_sets->size() +
                                 (fail_link ? old_database().size() : 0));  // a copied backup
    EXPECT_EQ(saved.errors, "");
  }
}

// The database is in place before the full-set file is written: a failure there costs only
// the full sets, said on standard error, and the run succeeds.
TEST(SaveFailure, AFullSetFileRefusedLeavesTheNewDatabase) {
  const Outcome saved = run_failing({});
  // Byte 424 lies ten bytes into the full-set file, after the 414 bytes of the database.
  const Outcome outcome = run_failing({.fail_after_bytes = 3 * RECORD_SIZE + 10});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.database, saved.database);
  EXPECT_EQ(outcome.backup, old_database());
  EXPECT_EQ(outcome.full_sets, std::nullopt);
  EXPECT_EQ(outcome.names,
            (std::set<std::string>{"KEPS.TXT", "SATEL.BAK", "SATEL.DAT", "SATEL.LCK"}));
  EXPECT_EQ(outcome.output, saved.output);
  EXPECT_EQ(outcome.errors,
            "Cannot write SATEL.OMM: No space left on device; the data base is updated, and "
            "its sets are served from it.\n");
  // The first two renames put the backup and the database in place, so the third, refused here, is
  // that of the full-set file.
  const Outcome renamed = run_failing({.fail_rename = true, .renames_before_failure = 2});
  EXPECT_EQ(renamed.status, 0);
  EXPECT_EQ(renamed.database, saved.database);
  EXPECT_EQ(renamed.full_sets, std::nullopt);
  EXPECT_FALSE(renamed.names.contains("SATEL.OM$"));
}

TEST(SaveFailure, AWriteRefusedAtAnyByteChangesNothing) {
  const std::size_t database_bytes = 3 * RECORD_SIZE;
  // Limits 0 to 413 all fall within the new database. At 414 it would be complete and the refusal
  // would hit a later file.
  for (std::size_t at = 0; at < database_bytes; ++at) {
    SCOPED_TRACE("write refused after byte " + std::to_string(at));
    expect_unchanged(run_failing({.fail_after_bytes = at}), "SATEL.$$$", "No space left on device");
  }
}

TEST(SaveFailure, ABackupCopyRefusedAtAnyByteChangesNothing) {
  const std::size_t database_bytes = 3 * RECORD_SIZE;
  const std::size_t copy_bytes = old_database().size();
  // The backup copy is written after the new database, so its 276 bytes are refused at limits 414
  // to 689.
  for (std::size_t at = database_bytes; at < database_bytes + copy_bytes; ++at) {
    SCOPED_TRACE("copy refused after byte " + std::to_string(at - database_bytes));
    expect_unchanged(run_failing({.fail_after_bytes = at, .fail_link = true}), "SATEL.BAK",
                     "No space left on device");
  }
}

TEST(SaveFailure, ARefusedCloseOrRenameChangesNothing) {
  // The first file closed is the new database under its temporary name, so that is the name in the
  // message.
  expect_unchanged(run_failing({.fail_close = true}), "SATEL.$$$", "No space left on device");
  // The backup is renamed into place before the database, so a refusal of the first rename names
  // SATEL.BAK.
  expect_unchanged(run_failing({.fail_rename = true}), "SATEL.BAK", "No space left on device");
  expect_unchanged(run_failing({.fail_rename = true, .fail_link = true}), "SATEL.BAK",
                   "No space left on device");
  // The system's reason, whichever it is, and the run's language.
  expect_unchanged(run_failing({.fail_close = true, .error = EIO}), "SATEL.$$$",
                   "Input/output error");
  // Stops one byte short of the first 138-byte record.
  const Outcome french = run_failing({.fail_after_bytes = 137, .texts = &FRENCH_UPDATER_TEXTS});
  EXPECT_EQ(french.status, 1);
  EXPECT_EQ(french.database, old_database());
  // The literal is split after \x90 and \x82 because the next letters, c and e, are hexadecimal
  // digits and would be read as part of the escape.
  EXPECT_NE(french.output.find("\n\x90"
                               "criture impossible de la nouvelle base SATEL.$$$ : No space left "
                               "on device\nLa base est inchang\x82"
                               "e.\n"),
            std::string::npos)
      << french.output;

  // Past the backup's rename only the database's own can fail: the database stays, and the
  // backup is the previous database, that is the same bytes.
  const Outcome last = run_failing({.fail_rename = true, .renames_before_failure = 1});
  EXPECT_EQ(last.status, 1);
  EXPECT_EQ(last.database, old_database());
  EXPECT_EQ(last.backup, old_database());
  EXPECT_EQ(last.names, (std::set<std::string>{"KEPS.TXT", "SATEL.BAK", "SATEL.DAT", "SATEL.LCK"}));
  EXPECT_NE(
      last.output.find("\nCannot write the new data base SATEL.DAT: No space left on device\n"),
      std::string::npos);
}
