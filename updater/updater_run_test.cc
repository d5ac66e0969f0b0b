/*
 * Runs the whole updater and compares exit status, exact console transcript and the files left
 * behind. WholeRun takes its console, directory and clock from the harness, and the memory cases
 * build their own Platform around a BudgetMemory. The cases cover the ends that come without a
 * merge: usage, no valid mode, nothing read and too little memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/budget_memory.h"
#include "tests/support/updater_harness.h"
#include "updater/updater_run.h"

namespace {

const std::string BANNER_EN =
    "Automatic update of satellites orbital parameters for VOKHQ's bbs\nVersion 1.77e - June 1991\n";

// Stops short of the capacity line, whose number depends on the memory each case provides.
const std::string USAGE_EN =
    "Usage: ELMERGE [file name<.txt>] </option> </option>\n"
    "\nReading option:\t/a AMSAT format (default)"
    "\n\t\t\t/n NASA format"
    "\nUpdate option:\t/f merging new and old data (default)"
    "\n\t\t\t/u update only satellites present in the data base"
    "\n\t\t\t/s keep only satellites present in the input file\n";

// The texts given to run_with are separate from those given to the constructor, so a French case
// names them in both places.
struct WholeRun : UpdaterHarness {
  using UpdaterHarness::UpdaterHarness;
  int run_with(const std::vector<std::string>& args,
               const UpdaterTexts& texts = ENGLISH_UPDATER_TEXTS) {
    return run_updater(args, texts, platform);
  }
};

}  // namespace

// None and four lie just outside the accepted one to three arguments. Showing the usage is a
// normal end, hence status 0.
TEST(RunUpdater, PrintsTheUsageForNoneOrTooManyArguments) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"a", "/n", "/s", "x"}}) {
    WholeRun h;
    EXPECT_EQ(h.run_with(args), 0);
    EXPECT_EQ(h.console.transcript(), BANNER_EN + USAGE_EN + "\n<<767 satellites maximum>>\n");
  }
  WholeRun fr(FRENCH_UPDATER_TEXTS);
  EXPECT_EQ(fr.run_with({}, FRENCH_UPDATER_TEXTS), 0);
  // A \x escape takes in every hex digit that follows, so the literals are split after \x82 where
  // the next letter is a, e or f.
  EXPECT_EQ(fr.console.transcript(),
            "Mise \x85 jour automatique des param\x8Atres orbitaux des satellites (serveur VOKHQ)\n"
            "Version 1.77 - Mai 1991\n"
            "Emploi: ELFUSION [nom fichier<.txt>] </option> </option>\n"
            "\nOptions lecture:\t/a format AMSAT (d\x82"
            "faut)"
            "\n\t\t\t/n format NASA"
            "\nOption mise \x85 jour:\t/f fusion avec les anciennes donn\x82"
            "es (d\x82"
            "faut)"
            "\n\t\t\t/u uniquement des anciennes donn\x82"
            "es"
            "\n\t\t\t/s seulement les donn\x82"
            "es r\x82"
            "actualis\x82"
            "es\n"
            "\n<<maximum 767 satellites>>\n");
}

// /x matches no table, yet the format still falls back to AMSAT; only the mode is left unset, and
// that stops the run.
TEST(RunUpdater, AnOptionNamingNoModeStopsWithStatusOne) {
  WholeRun h;
  h.dir.write("SATEL.$$$", "left over");
  EXPECT_EQ(h.run_with({"KEPS", "/x"}), 1);
  EXPECT_EQ(h.console.transcript(),
            BANNER_EN + "Reading AMSAT format\nUpdate \nUpdate option not valid\n");
  EXPECT_FALSE(h.dir.exists("SATEL.$$$"));

  // The two format letters fill both option places, so no mode letter can match.
  WholeRun both;
  EXPECT_EQ(both.run_with({"KEPS", "/a", "/n"}), 1);
  EXPECT_EQ(
      both.console.transcript(),
      BANNER_EN + "Reading AMSAT format\nReading NASA format\nUpdate \nUpdate option not valid\n");
}

// /f and /u fill both option places, so no format is set and read_bulletin returns 0 without
// calling a reader, although the file name is still printed. The mode texts follow the table, U
// before F.
TEST(RunUpdater, WithoutAFormatNothingIsReadAndTheFilesStay) {
  WholeRun h;
  h.dir.write("KEPS.txt", "Satellite: X\n");
  h.dir.write("SATEL.BAK", "backup");
  EXPECT_EQ(h.run_with({"KEPS", "/f", "/u"}), 0);
  EXPECT_EQ(
      h.console.transcript(),
      BANNER_EN +
          "Update only satellites already present in the data base\nmerging new list with old list\n"
          "\nSATEL.dat file not found !\nreading file: KEPS.txt\n\nNo update \n19/6/1991  at 9:5:30\n");
  EXPECT_EQ(h.dir.read("SATEL.BAK"), "backup");
  EXPECT_FALSE(h.dir.exists("SATEL.DAT"));
}

TEST(RunUpdater, AMissingBulletinChangesNothing) {
  WholeRun h;
  // As long as one 138-byte slot, so there is an old list to load and sort before the bulletin
  // turns out to be missing.
  const std::string database(138, 'x');
  h.dir.write("SATEL.DAT", database);
  EXPECT_EQ(h.run_with({"nothing.here", "/n"}), 0);
  EXPECT_EQ(h.console.transcript(),
            BANNER_EN +
                "Reading NASA format\nUpdate merging new list with old list\n"
                "\nreading file SATEL.dat\nSorting by catalog number"
                "\nreading file: nothing.here\n\nNo update \n19/6/1991  at 9:5:30\n");
  EXPECT_EQ(h.dir.read("SATEL.DAT"), database);
}

TEST(RunUpdater, LowMemoryLowersTheCapacity) {
  // Each pass takes three slots; the pass that leaves 16000 bytes or less does not count.
  WholeRun h;
  // After ten passes 16001 bytes are left, one above the reserve, so the tenth counts. The
  // eleventh leaves 15587 and ends the loop; ten counted passes give a maximum of 9.
  BudgetMemory memory{16000 + 3 * 138 * 10 + 1};
  Platform platform{h.console, h.directory, h.clock, memory};
  EXPECT_EQ(run_updater({}, ENGLISH_UPDATER_TEXTS, platform), 0);
  EXPECT_EQ(h.console.transcript(), BANNER_EN + USAGE_EN + "\n<<9 satellites maximum>>\n");
}

TEST(RunUpdater, ASlotThatCannotBeObtainedIsFatal) {
  WholeRun h;
  // A budget of 1048576 bytes keeps the free memory far above the reserve, so the refused slot is
  // not taken for the ordinary end of the count.
  BudgetMemory memory{1 << 20, 5};
  Platform platform{h.console, h.directory, h.clock, memory};
  h.dir.write("SATEL.$$$", "not named yet, so kept");
  EXPECT_EQ(run_updater({"KEPS"}, ENGLISH_UPDATER_TEXTS, platform), 1);
  EXPECT_EQ(h.console.transcript(),
            "\n To much satellites on file !\n or not enough memory fo the program.\n");
  // The stop comes before lock_database, so owns_temp_file is still false and the file stays.
  EXPECT_TRUE(h.dir.exists("SATEL.$$$"));
}
