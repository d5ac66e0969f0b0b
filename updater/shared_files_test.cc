// Whole runs against what else may stand in the BBS's directory: another run holding the
// lock, a SATEL.DAT that exists but cannot be read, a FIFO, a bulletin named like one of
// the updater's own files. Each must stop or go on as said, and touch nothing it must not.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/fifo.h"
#include "tests/support/updater_harness.h"
#include "updater/updater_run.h"

namespace {

namespace fs = std::filesystem;

// One set whose two check digits are right, so a run that is not stopped does update with it.
// Comparing the file afterwards, CR LF ends included, shows any rewriting of it.
const std::string BULLETIN =
    "AO-07\r\n"
    "1 07530U 74089B   26279.55426704 -.00000032  00000-0  92155-4 0  9994\r\n"
    "2 07530 101.9910 293.9625 0011945 279.1507 204.0727 12.53699892374476\r\n";
// Two whole records of one byte, used as a mark: found in SATEL.DAT it shows an unchanged data
// base, found in SATEL.BAK an update that took place.
const std::string DATABASE(2 * RECORD_SIZE, 'd');
const std::string BACKUP = "previous backup";
const std::string OTHER_RUNS_TEMPORARY = "another run's half-written database";

// The test holds the lock as another run would: through its own open of the file.
class HeldLock {
 public:
  explicit HeldLock(const fs::path& path)
      : descriptor_(::open(path.c_str(), O_RDONLY | O_CREAT, 0644)) {
    // flock ties a lock to one open of the file, not to the process, so it can shut out a run in
    // the same test program. LOCK_NB makes a lock already taken fail the test instead of hanging
    // it.
    EXPECT_EQ(::flock(descriptor_, LOCK_EX | LOCK_NB), 0);
  }
  ~HeldLock() { release(); }
  // Closing the descriptor drops the lock. The -1 makes a second call do nothing, which the
  // destructor needs after a test has let go early.
  void release() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
  }

 private:
  int descriptor_;
};

struct SharedFolder : UpdaterHarness {
  explicit SharedFolder(const UpdaterTexts& texts = ENGLISH_UPDATER_TEXTS) : UpdaterHarness(texts) {
    dir.write("KEPS.TLE", BULLETIN);
    dir.write("SATEL.DAT", DATABASE);
    dir.write("SATEL.BAK", BACKUP);
  }
  // The texts given to the constructor are not used here, so a French run has to name them again.
  int run_with(const std::vector<std::string>& args,
               const UpdaterTexts& texts = ENGLISH_UPDATER_TEXTS) {
    return run_updater(args, texts, platform);
  }
  // SATEL.BAK is part of the check because a finished update replaces it with the old data base.
  void expect_untouched(std::string_view what) const {
    EXPECT_EQ(dir.read("KEPS.TLE"), BULLETIN) << what;
    EXPECT_EQ(dir.read("SATEL.DAT"), DATABASE) << what;
    EXPECT_EQ(dir.read("SATEL.BAK"), BACKUP) << what;
  }
};

// A directory in which some names exist but cannot be opened, as for a user without read
// permission (the tests run as root, for whom permissions never refuse).
class UnreadableDirectory : public Directory {
 public:
  using Directory::Directory;
  std::string unreadable;
  // Compares the exact spelling, so `unreadable` must be written just as the updater asks for it.
  // Answers as a refused open would, with no file and EACCES, though the entry exists.
  Opened<InputFile> open_read(std::string_view name) override {
    if (name == unreadable) return {nullptr, EACCES};
    return Directory::open_read(name);
  }
};

}  // namespace

TEST(SharedFiles, ARunWaitsForTheLockThenStopsTouchingNothing) {
  for (const UpdaterTexts* texts : {&ENGLISH_UPDATER_TEXTS, &FRENCH_UPDATER_TEXTS}) {
    // A valid update, and one whose option names no mode (whose stop deletes SATEL.$$$).
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"KEPS.TLE", "/n"}, std::vector<std::string>{"KEPS.TLE", "/x"}}) {
      SharedFolder h(*texts);
      h.dir.write("SATEL.$$$", OTHER_RUNS_TEMPORARY);
      HeldLock other_run(h.dir.path() / "SATEL.LCK");
      // The lock is held for the whole round, so each round waits this time out; 50 ms keeps the
      // four of them short.
      h.directory.lock_wait = std::chrono::milliseconds(50);
      EXPECT_EQ(h.run_with(args, *texts), 1) << args[1];
      const std::string_view message = texts->database_busy;
      EXPECT_TRUE(h.output().ends_with(message)) << h.output();
      h.expect_untouched(args[1]);
      EXPECT_EQ(h.dir.read("SATEL.$$$"), OTHER_RUNS_TEMPORARY) << args[1];
    }
  }
  // The loop compares with the table itself, so only this pins the English wording.
  EXPECT_EQ(std::string(ENGLISH_UPDATER_TEXTS.database_busy),
            "\nSATEL.DAT is being updated by another run (SATEL.LCK is locked).\n"
            "The data base is unchanged. Try again later.\n");
}

TEST(SharedFiles, ALockLetGoWithinTheWaitLetsTheRunUpdate) {
  SharedFolder h;
  HeldLock other_run(h.dir.path() / "SATEL.LCK");
  // Lets go after 200 ms, which has to be shorter than the lock_wait the harness starts with. The
  // thread uses other_run by reference, so it must be joined before that goes out of scope.
  std::thread other_run_ends([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    other_run.release();
  });
  EXPECT_EQ(h.run_with({"KEPS.TLE", "/n"}), 0) << h.output();
  other_run_ends.join();
  EXPECT_NE(h.output().find("have been updated"), std::string::npos) << h.output();
  EXPECT_EQ(h.dir.read("SATEL.BAK"), DATABASE);
  EXPECT_EQ(h.dir.read("SATEL.LCK"), "");  // stays, empty, for the next run
}

TEST(SharedFiles, ALockFileThatIsALinkOrAFolderIsRefusedNeverFollowed) {
  // Both entries are named in lower case, yet must be refused as SATEL.LCK: case does not matter.
  // The link's target lies in another folder, and its unchanged text shows that nothing was
  // written through the link.
  for (const bool folder : {false, true}) {
    SharedFolder h;
    TempDir elsewhere;
    elsewhere.write("target", "not a lock");
    if (folder)
      fs::create_directory(h.dir.path() / "satel.lck");
    else
      fs::create_symlink(elsewhere.path() / "target", h.dir.path() / "satel.lck");
    EXPECT_EQ(h.run_with({"KEPS.TLE", "/n"}), 1);
    EXPECT_TRUE(h.output().ends_with(
        "\nCannot lock the data base with SATEL.LCK: not a regular file"
        "\nThe data base is unchanged.\n"))
        << h.output();
    h.expect_untouched(folder ? "folder" : "link");
    EXPECT_EQ(elsewhere.read("target"), "not a lock");
  }
}

// Taking such a SATEL.DAT for a missing one would save the bulletin alone over every record.
TEST(SharedFiles, ADatabaseThatExistsButCannotBeReadStopsTheRun) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;  // the SATEL.DAT entry, in the folder
    // A copy, as the text std::strerror returns may be overwritten by its next call.
    std::string reason;
  };
  const Case cases[] = {
      {"dangling link",
       [](const fs::path& folder) {
         // The folder "unmounted" does not exist, so opening gives ENOENT just as for a missing
         // file, though the entry itself is there.
         fs::create_symlink(folder / "unmounted/SATEL.DAT", folder / "SATEL.DAT");
       },
       std::strerror(ENOENT)},
      {"folder", [](const fs::path& folder) { fs::create_directory(folder / "SATEL.DAT"); },
       std::strerror(EISDIR)},
      {"FIFO", [](const fs::path& folder) { make_fifo(folder / "SATEL.DAT"); },
       "not a regular file"},
      {"no permission",
       [](const fs::path& folder) { std::ofstream(folder / "SATEL.DAT") << "records"; },
       std::strerror(EACCES)},
  };
  for (const Case& c : cases) {
    SharedFolder h;
    fs::remove(h.dir.path() / "SATEL.DAT");
    c.make(h.dir.path());
    UnreadableDirectory directory{h.dir.path()};
    // Only the last case needs its refusal played; the others cannot be read because of what they
    // are.
    if (c.reason == std::strerror(EACCES)) directory.unreadable = "SATEL.DAT";
    Platform platform{h.console, directory, h.clock, h.memory};
    int status = -1;
    // Opening a FIFO to read can block until a writer comes, hence the wrapper. A run that gives
    // no status leaves the -1, which fails the next check.
    EXPECT_TRUE(ends_without_a_writer(h.dir.path() / "SATEL.DAT", [&] {
      status = run_updater({"KEPS.TLE", "/n"}, ENGLISH_UPDATER_TEXTS, platform);
    })) << c.what;
    EXPECT_EQ(status, 1) << c.what;
    EXPECT_TRUE(h.output().ends_with(
        "Update merging new list with old list\n\nCannot read the data base SATEL.DAT: " +
        c.reason + "\nThe data base is unchanged.\n"))
        << c.what << "\n"
        << h.output();
    EXPECT_EQ(h.dir.read("SATEL.BAK"), BACKUP) << c.what;
    EXPECT_EQ(h.dir.read("KEPS.TLE"), BULLETIN) << c.what;
    EXPECT_FALSE(h.dir.exists("SATEL.$$$")) << c.what;
  }
  SharedFolder fr(FRENCH_UPDATER_TEXTS);
  fs::remove(fr.dir.path() / "SATEL.DAT");
  make_fifo(fr.dir.path() / "SATEL.DAT");
  EXPECT_EQ(fr.run_with({"KEPS.TLE", "/n"}, FRENCH_UPDATER_TEXTS), 1);
  // \x82 is é in code page 437. The literal is split after it because the e that follows would be
  // read as one more hexadecimal digit.
  EXPECT_TRUE(
      fr.output().ends_with("\nLecture impossible de la base SATEL.DAT : pas un fichier ordinaire\n"
                            "La base est inchang\x82"
                            "e.\n"))
      << fr.output();
}

TEST(SharedFiles, ABulletinThatIsAFifoIsNotRead) {
  SharedFolder h;
  make_fifo(h.dir.path() / "KEPS.FIFO");
  int status = -1;
  EXPECT_TRUE(ends_without_a_writer(h.dir.path() / "KEPS.FIFO", [&] {
    status = h.run_with({"keps.fifo", "/n"});
  }));
  // A bulletin that cannot be read counts as one without updates and ends with 0, where such a
  // data base ends with 1.
  EXPECT_EQ(status, 0);
  EXPECT_NE(h.output().find("\nreading file: keps.fifo\n\nNo update "), std::string::npos)
      << h.output();
  EXPECT_EQ(h.dir.read("SATEL.DAT"), DATABASE);
  EXPECT_EQ(h.dir.read("SATEL.BAK"), BACKUP);
}

// Read as a bulletin, each would be deleted or replaced by the run that reads it.
TEST(SharedFiles, ABulletinNamedLikeTheUpdatersOwnFilesIsRefused) {
  for (const UpdaterTexts* texts : {&ENGLISH_UPDATER_TEXTS, &FRENCH_UPDATER_TEXTS}) {
    for (const char* name :
         {"SATEL.$$$", "satel.bak", "Satel.Bk$", "SATEL.LCK", "./satel.$$$", "Satel.Om$"}) {
      SharedFolder h(*texts);
      // Only the last part of the name is used, so "./satel.$$$" is written as satel.$$$. The
      // bulletin in satel.bak stands beside the fixture's SATEL.BAK as a second file, so both can
      // be checked.
      h.dir.write(fs::path(name).filename().string(), BULLETIN);
      for (const char* mode : {"/n", "/x"}) {
        EXPECT_EQ(h.run_with({name, mode}, *texts), 1) << name << " " << mode;
        EXPECT_EQ(h.dir.read(fs::path(name).filename().string()), BULLETIN) << name << " " << mode;
        h.expect_untouched(name);
      }
      const std::string expected =
          texts == &ENGLISH_UPDATER_TEXTS
              ? "\nThe file " + std::string(name) +
                    " is one of the updater's own files: rename it to read it.\n"
                    "The data base is unchanged.\n"
              : "\nLe fichier " + std::string(name) +
                    " est un des fichiers du programme : renommez-le pour le lire.\n"
                    "La base est inchang\x82"
                    "e.\n";
      EXPECT_TRUE(h.output().ends_with(expected)) << h.output();
    }
  }
  // In another folder the same name is nobody's own file.
  SharedFolder h;
  fs::create_directory(h.dir.path() / "inbox");
  h.dir.write("inbox/SATEL.BAK", BULLETIN);
  EXPECT_EQ(h.run_with({"inbox/SATEL.BAK", "/n"}), 0) << h.output();
  EXPECT_EQ(h.dir.read("inbox/SATEL.BAK"), BULLETIN);
  // An ordinary update took place: the folder's own backup was replaced, the file of that name in
  // inbox was not.
  EXPECT_EQ(h.dir.read("SATEL.BAK"), DATABASE);
}

TEST(SharedFiles, ControlCharactersOfTheBulletinsNameAreShownAsQuestionMarks) {
  SharedFolder h;
  // No such file is made, and the run still ends with 0. ESC and BEL become one question mark
  // each, and the printable "[2J" between them stays.
  EXPECT_EQ(h.run_with({"KEPS\x1B[2J\a.TLE", "/n"}), 0);
  EXPECT_NE(h.output().find("\nreading file: KEPS?[2J?.TLE\n"), std::string::npos) << h.output();
  EXPECT_EQ(h.output().find('\x1B'), std::string::npos);
}
