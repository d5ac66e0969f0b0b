// Whole runs against what else may happen in the BBS's directory: another run holding a
// lock, the log replaced, shortened or still growing between two passes, FIFOs under the
// names the program reads, and log paths longer than the old 79-character buffer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/fifo.h"
#include "tests/support/statistics_harness.h"

namespace {

namespace fs = std::filesystem;

// Connections on ports "@" and "A": two port passes, so a change between them shows.
const std::string LOG =
    "120310150001C@ \r\n"
    "120310160002CA F6ABC-1\r\n"
    "120310170002XB\r\n";

// Another run's lock, held through the test's own open of the file.
struct HeldLock {
  explicit HeldLock(const fs::path& path)
      : descriptor(::open(path.c_str(), O_RDONLY | O_CREAT, 0644)) {
    EXPECT_EQ(::flock(descriptor, LOCK_EX | LOCK_NB), 0);
  }
  ~HeldLock() { ::close(descriptor); }
  int descriptor;
};

void write_inputs(const StatisticsHarness& h) {
  h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  h.dir.write("VOKLOG.12", LOG);
}

}  // namespace

TEST(SharedFiles, AHeldLockHereOrBesideTheReportsStopsTheRunBeforeAnyReport) {
  for (const StatisticsTexts* texts : {&ENGLISH_STATISTICS_TEXTS, &FRENCH_STATISTICS_TEXTS}) {
    for (const bool beside_the_reports : {false, true}) {
      StatisticsHarness h(*texts);
      write_inputs(h);
      fs::create_directory(h.dir.path() / "logs");
      h.dir.write("logs/VOKLOG.12", LOG);
      HeldLock other_run(h.dir.path() / (beside_the_reports ? "logs/TRAFSUM.LCK" : "TRAFSUM.LCK"));
      h.directory.lock_wait = std::chrono::milliseconds(50);
      EXPECT_EQ(h.run_program({"logs/voklog.12", "$NAME$"}), 1);
      // The message names the lock held, with the folder as the command line gave it.
      const std::string lock = beside_the_reports ? "logs/TRAFSUM.LCK" : "TRAFSUM.LCK";
      const std::string message =
          texts == &ENGLISH_STATISTICS_TEXTS
              ? " Another TRAFSUM run holds " + lock + ". Try again when it has ended."
              : " Un autre TRAFSUM tient " + lock + ". Relancez quand il aura fini.";
      EXPECT_NE(h.screen.transcript().find(message + "\n"), std::string::npos)
          << h.screen.transcript();
      // No report; besides the held lock, at most the other folder's, when it came first.
      std::set<std::string> here = files_in(h.dir.path());
      std::set<std::string> beside = files_in(h.dir.path() / "logs");
      (beside_the_reports ? here : beside).erase("TRAFSUM.LCK");
      (beside_the_reports ? beside : here).erase("TRAFSUM.LCK");  // the held one
      EXPECT_EQ(here, (std::set<std::string>{"LOGVOK.CNF", "VOKLOG.12", "logs"}));
      EXPECT_EQ(beside, std::set<std::string>{"VOKLOG.12"});
    }
  }
}

// A directory that notes the folder of each lock it is asked for.
class LockNotingDirectory : public Directory {
 public:
  using Directory::Directory;
  Opened<FileLock> lock(std::string_view name) override {
    const std::optional<FileIdentity> folder = folder_of(name);
    folders.emplace_back(folder ? folder->device : 0, folder ? folder->inode : 0);
    return Directory::lock(name);
  }
  std::vector<std::pair<std::uint64_t, std::uint64_t>> folders;
};

// Two runs, each writing its reports into the other's folder, take the two locks in one
// order: otherwise each may hold one and wait for the other until one gives up.
TEST(SharedFiles, RunsWritingIntoEachOthersFoldersLockInOneOrder) {
  TempDir top;
  std::vector<std::vector<std::pair<std::uint64_t, std::uint64_t>>> orders;
  for (const auto& [here, there] : {std::pair{"east", "west"}, std::pair{"west", "east"}}) {
    fs::create_directories(top.path() / here);
    fs::create_directories(top.path() / there);
    top.write(std::string(here) + "/LOGVOK.CNF", std::string(SAMPLE_CONFIG));
    top.write(std::string(there) + "/VOKLOG.12", LOG);
  }
  for (const auto& [here, there] : {std::pair{"east", "west"}, std::pair{"west", "east"}}) {
    MemoryScreen screen;
    LockNotingDirectory directory{top.path() / here};
    FixedClock clock;
    SystemMemory memory;
    Platform platform{screen, directory, clock, memory};
    const std::string log = std::string("../") + there + "/VOKLOG.12";
    ASSERT_EQ(run_statistics({log, "$NAME$"}, ENGLISH_STATISTICS_TEXTS, platform), 0)
        << screen.transcript();
    ASSERT_EQ(directory.folders.size(), 2u);
    orders.push_back(directory.folders);
  }
  EXPECT_EQ(orders[0], orders[1]);
}

TEST(SharedFiles, ALockFileThatIsNotAPlainFileIsNamedSo) {
  for (const StatisticsTexts* texts : {&ENGLISH_STATISTICS_TEXTS, &FRENCH_STATISTICS_TEXTS}) {
    for (const char* what : {"link", "dangling link", "fifo", "folder"}) {
      StatisticsHarness h(*texts);
      write_inputs(h);
      const fs::path lock = h.dir.path() / "TRAFSUM.LCK";
      const std::string kind = what;
      if (kind == "link") fs::create_symlink(h.dir.path() / "VOKLOG.12", lock);
      if (kind == "dangling link") fs::create_symlink(h.dir.path() / "missing", lock);
      if (kind == "fifo") make_fifo(lock);
      if (kind == "folder") fs::create_directory(lock);
      EXPECT_EQ(h.run_program({"voklog.12"}), 1) << what;
      const std::string message =
          texts == &ENGLISH_STATISTICS_TEXTS
              ? " The lock file TRAFSUM.LCK is not a plain file (a link, a folder or a FIFO). "
                "Remove it.\n Program halted.\n"
              : " Le verrou TRAFSUM.LCK n'est pas un fichier ordinaire (lien, dossier ou FIFO). "
                "Supprimez-le.\n Programme stopp\x82.\n";
      EXPECT_NE(h.screen.transcript().find(message), std::string::npos) << what << "\n"
                                                                        << h.screen.transcript();
      EXPECT_EQ(*h.dir.read("VOKLOG.12"), LOG) << what;
      EXPECT_FALSE(h.dir.exists("missing")) << what;
      EXPECT_FALSE(h.dir.exists("LOG.T")) << what;
    }
  }
}

// Read once, the log is never opened again. A log whose first line follows a tab is read
// twice (a reading from its first character cuts that line otherwise): changed before either
// reading after the first opening, it stops the run.
TEST(SharedFiles, ALogReplacedOrShortenedBetweenPassesStopsTheRun) {
  struct Case {
    const char* what;
    int at;
    std::function<void(const TempDir&)> change;
  };
  const Case cases[] = {
      // The opens: the configuration, the first reading (given up at its first line), the
      // first pass, then the reading of all the ports.
      {"replaced before the first pass", 3,
       [](const TempDir& dir) {
         dir.write("NEW.12", "\t" + LOG + "120310180001XB\r\n");
         fs::rename(dir.path() / "NEW.12", dir.path() / "VOKLOG.12");
       }},
      {"shortened before the ports' reading", 4,
       [](const TempDir& dir) { fs::resize_file(dir.path() / "VOKLOG.12", 20); }},
  };
  for (const StatisticsTexts* texts : {&ENGLISH_STATISTICS_TEXTS, &FRENCH_STATISTICS_TEXTS}) {
    for (const Case& c : cases) {
      StatisticsHarness h(*texts);
      write_inputs(h);
      h.dir.write("VOKLOG.12", "\t" + LOG);
      h.directory.change_at_open = c.at;
      h.directory.change = [&] { c.change(h.dir); };
      EXPECT_EQ(h.run_program({"voklog.12"}), 1) << c.what;
      const std::string message =
          texts == &ENGLISH_STATISTICS_TEXTS
              ? " The file VOKLOG.12 was replaced or shortened while it was read.\n"
                " Program halted.\n"
              : " Le Fichier VOKLOG.12 a \x82t\x82 remplac\x82 ou raccourci pendant la lecture.\n"
                " Programme stopp\x82.\n";
      EXPECT_NE(h.screen.transcript().find(message), std::string::npos) << c.what << "\n"
                                                                        << h.screen.transcript();
      // Stopped before the ports' reading, so before any report.
      const std::set<std::string> expected{"LOGVOK.CNF", "VOKLOG.12", "TRAFSUM.LCK"};
      EXPECT_EQ(files_in(h.dir.path()), expected) << c.what;
    }
  }
}

TEST(SharedFiles, ALogThatOnlyGrewIsReadAsItIsNow) {
  StatisticsHarness h;
  write_inputs(h);
  h.directory.change_at_open = 3;
  h.directory.change = [&] {
    std::ofstream(h.dir.path() / "VOKLOG.12", std::ios::app | std::ios::binary)
        << "120310190003CA F6XYZ-1\r\n";
  };
  EXPECT_EQ(h.run_program({"voklog.12"}), 0) << h.screen.transcript();
  EXPECT_TRUE(h.dir.exists("LOG.T"));
}

TEST(SharedFiles, FifosUnderTheNamesItReadsAreFilesThatCannotBeOpened) {
  for (const char* fifo : {"VOKLOG.12", "LOGVOK.CNF"}) {
    StatisticsHarness h;
    h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
    fs::remove(h.dir.path() / fifo);
    make_fifo(h.dir.path() / fifo);
    int status = -1;
    EXPECT_TRUE(ends_without_a_writer(h.dir.path() / fifo, [&] {
      status = h.run_program({"voklog.12"});
    })) << fifo;
    EXPECT_EQ(status, 1) << fifo;
    const std::string message = fifo == std::string("VOKLOG.12")
                                    ? " The file VOKLOG.12 does no exist."
                                    : " The LOGVOK.CNF file is not in the current directory.";
    EXPECT_NE(h.screen.transcript().find(message), std::string::npos) << h.screen.transcript();
  }
}

// A cut name would read another file (VOKLOG.5 for VOKLOG.51) or name one that is not there.
TEST(SharedFiles, ALongLogPathIsUsedWhole) {
  StatisticsHarness h;
  const std::string folder(70, 'd');
  fs::create_directory(h.dir.path() / folder);
  h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  h.dir.write(folder + "/VOKLOG.51", LOG);
  h.dir.write(folder + "/VOKLOG.5", "120310150001XB\r\n");  // no connection: error 4 if read
  const std::string log = folder + "/voklog.51";
  ASSERT_EQ(log.size(), 80u);
  EXPECT_EQ(h.run_program({log, "$NAME$"}), 0) << h.screen.transcript();
  for (const char* report : {"/VOKLOG.@", "/VOKLOG.A", "/VOKLOG.T"})
    EXPECT_TRUE(h.dir.exists(folder + report)) << report;
}
