// What the reports may and may not do to the files around them: never replace the log they
// are made from, leave the log and LOGVOK.CNF whole when a write fails at any byte, come out
// as new files 0644, never write through a link, and touch nothing but the log and reports.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/statistics_harness.h"

namespace {

namespace fs = std::filesystem;

// Every file under a folder with its bytes, for "nothing else changed".
std::map<std::string, std::string> tree_of(const fs::path& top) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    const std::string name = fs::relative(entry.path(), top).string();
    tree[name] = entry.is_regular_file() ? read_file_bytes(entry.path()) : "<folder>";
  }
  return tree;
}

const std::string ONE_PORT_LOG =
    "120310150001C@ \r\n"
    "120310160001XB\r\n";

}  // namespace

TEST(ReportSafety, ALogNamedLikeOneOfItsReportsStopsTheRunBeforeAnyReport) {
  struct Case {
    const char* on_disk;  // the log's name in the folder
    std::vector<std::string> args;
    const char* shown;  // the name the message gives
  };
  const Case cases[] = {
      {"VOKLOG.A", {"VOKLOG.A", "$NAME$"}, "VOKLOG.A"},  // the report of port A
      {"voklog.a", {"voklog.a", "$NAME$"}, "VOKLOG.A"},  // in any letter case
      {"VOKLOG.@", {"voklog.@", "$NAME$"}, "VOKLOG.@"},  // the first report, made first
      {"Voklog.T", {"VOKLOG.T", "$NAME$"}, "VOKLOG.T"},  // the total, made last
      {"VOKLOG.T", {"./voklog.t", "$NAME$"}, "./VOKLOG.T"},
      {"log.t", {"log.t"}, "LOG.T"},  // without $NAME$ the reports are LOG.*
  };
  for (const StatisticsTexts* texts : {&ENGLISH_STATISTICS_TEXTS, &FRENCH_STATISTICS_TEXTS}) {
    const bool english = texts == &ENGLISH_STATISTICS_TEXTS;
    for (const Case& c : cases) {
      StatisticsHarness h(*texts);
      h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
      h.dir.write(c.on_disk, TWO_PORT_LOG);
      EXPECT_EQ(h.run_program(c.args), 1) << c.on_disk;
      const std::string message =
          english ? std::string(" The file ") + c.shown +
                        " would be overwritten by one of its own reports. Rename it.\n"
                        " Program halted.\n"
                  : std::string(" Le fichier ") + c.shown +
                        " serait \x82"
                        "cras\x82"
                        " par un de ses propres rapports. Renommez-le.\n"
                        " Programme stopp\x82.\n";
      EXPECT_NE(h.screen.transcript().find(message), std::string::npos) << c.on_disk << "\n"
                                                                        << h.screen.transcript();
      EXPECT_EQ(h.dir.read(c.on_disk), TWO_PORT_LOG) << c.on_disk;
      EXPECT_EQ(files_in(h.dir.path()),
                (std::set<std::string>{"LOGVOK.CNF", c.on_disk, "TRAFSUM.LCK"}))
          << c.on_disk;
      EXPECT_EQ(h.screen.bell_count(), 0);
    }
  }
}

TEST(ReportSafety, ALogNamedLikeAReportTheRunDoesNotMakeIsRead) {
  StatisticsHarness h;
  h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  h.dir.write("VOKLOG.C", TWO_PORT_LOG);  // ports @ to B only: no VOKLOG.C report
  h.dir.write("LOG.A", "not a report of this run");
  EXPECT_EQ(h.run_program({"voklog.c", "$NAME$"}), 0) << h.screen.transcript();
  EXPECT_EQ(h.dir.read("VOKLOG.C"), TWO_PORT_LOG);
  EXPECT_EQ(files_in(h.dir.path()),
            (std::set<std::string>{"LOGVOK.CNF", "VOKLOG.C", "LOG.A", "VOKLOG.@", "VOKLOG.A",
                                   "VOKLOG.B", "VOKLOG.T", "TRAFSUM.LCK"}));
}

// A small run whose every report write is made to fail at every byte position: the run
// stops with the error number, names the file and the reason, keeps what was written before
// the failure, and leaves the log and LOGVOK.CNF as they were.
TEST(ReportSafety, AWriteFailingAtAnyByteKeepsTheLogAndNamesTheFile) {
  for (const StatisticsTexts* texts : {&ENGLISH_STATISTICS_TEXTS, &FRENCH_STATISTICS_TEXTS}) {
    const bool english = texts == &ENGLISH_STATISTICS_TEXTS;
    StatisticsHarness whole(*texts);
    whole.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
    whole.dir.write("VOKLOG.12", ONE_PORT_LOG);
    ASSERT_EQ(whole.run_program({"voklog.12"}), 0);
    const std::vector<std::pair<std::string, std::string>> reports = {
        {"LOG.@", *whole.dir.read("LOG.@")}, {"LOG.T", *whole.dir.read("LOG.T")}};
    const std::size_t total = reports[0].second.size() + reports[1].second.size();
    const int error = english ? ENOSPC : EFBIG;
    const std::string reason = std::strerror(error);

    // One folder for every position (a fresh one each costs more than the run): the
    // reports of the position before are removed first.
    TempDir dir;
    dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
    dir.write("VOKLOG.12", ONE_PORT_LOG);
    for (std::size_t position = 0; position < total; ++position) {
      fs::remove(dir.path() / "LOG.@");
      fs::remove(dir.path() / "LOG.T");
      MemoryScreen screen;
      FailingDirectory directory{dir.path()};
      FixedClock clock;
      SystemMemory memory;
      Platform platform{screen, directory, clock, memory};
      directory.fail_after_bytes = position;
      directory.error = error;
      ASSERT_EQ(run_statistics({"voklog.12"}, *texts, platform), error) << position;
      const bool first = position < reports[0].second.size();
      const auto& [name, bytes] = reports[first ? 0 : 1];
      const std::size_t kept = first ? position : position - reports[0].second.size();
      const std::string message = english ? " Input/output failure: cannot write " + name + ": " +
                                                reason + " (error " + std::to_string(error) + ")."
                                          : " Erreur d'entr\x82"
                                            "e/sortie (\x82"
                                            "criture) sur " +
                                                name + " : " + reason + " (erreur " +
                                                std::to_string(error) + ").";
      ASSERT_NE(screen.transcript().find(message), std::string::npos) << position << "\n"
                                                                      << screen.transcript();
      ASSERT_EQ(dir.read("VOKLOG.12"), ONE_PORT_LOG) << position;
      ASSERT_EQ(dir.read("LOGVOK.CNF"), SAMPLE_CONFIG) << position;
      ASSERT_EQ(dir.read(name), bytes.substr(0, kept)) << position;
      if (first) {
        ASSERT_FALSE(dir.exists("LOG.T")) << position;
      } else {
        ASSERT_EQ(dir.read("LOG.@"), reports[0].second) << position;
      }
      ASSERT_EQ(screen.bell_count(), 0);
    }
  }
}

TEST(ReportSafety, AFailedCloseNamesTheReportAndStopsBeforeTheNext) {
  StatisticsHarness h;
  h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  h.dir.write("VOKLOG.12", ONE_PORT_LOG);
  h.directory.fail_close = true;
  h.directory.error = EIO;
  EXPECT_EQ(h.run_program({"voklog.12"}), EIO);
  EXPECT_NE(h.screen.transcript().find(" Input/output failure: cannot close LOG.@: " +
                                       std::string(std::strerror(EIO)) + " (error 5)."),
            std::string::npos)
      << h.screen.transcript();
  EXPECT_EQ(h.dir.read("VOKLOG.12"), ONE_PORT_LOG);
  EXPECT_EQ(files_in(h.dir.path()),
            (std::set<std::string>{"LOGVOK.CNF", "VOKLOG.12", "LOG.@", "TRAFSUM.LCK"}));
}

// Reports are new files, read and write for the user and readable by others before the
// umask, whatever stood under their names: an old report with other permissions, a link to
// a file elsewhere (left alone) in another letter case, a hard link.
TEST(ReportSafety, ReportsAreNewFiles0644AndNeverWrittenThroughALink) {
  StatisticsHarness h;
  TempDir elsewhere;
  elsewhere.write("precious", "not to be written");
  elsewhere.write("linked", "hard-linked elsewhere");
  h.dir.write("LOGVOK.CNF", SAMPLE_CONFIG);
  h.dir.write("VOKLOG.12", TWO_PORT_LOG);
  h.dir.write("LOG.@", "old report");
  fs::permissions(h.dir.path() / "LOG.@", fs::perms::owner_read);
  fs::create_symlink(elsewhere.path() / "precious", h.dir.path() / "log.a");
  fs::create_hard_link(elsewhere.path() / "linked", h.dir.path() / "LOG.T");

  const mode_t old_mask = ::umask(0);
  const int status = h.run_program({"voklog.12"});
  ::umask(old_mask);

  ASSERT_EQ(status, 0) << h.screen.transcript();
  EXPECT_EQ(elsewhere.read("precious"), "not to be written");
  EXPECT_EQ(elsewhere.read("linked"), "hard-linked elsewhere");
  EXPECT_EQ(files_in(h.dir.path()),
            (std::set<std::string>{"LOGVOK.CNF", "VOKLOG.12", "LOG.@", "LOG.A", "LOG.B", "LOG.T",
                                   "TRAFSUM.LCK"}));
  for (const char* report : {"LOG.@", "LOG.A", "LOG.T"}) {
    struct stat info {};
    ASSERT_EQ(::lstat((h.dir.path() / report).c_str(), &info), 0) << report;
    EXPECT_TRUE(S_ISREG(info.st_mode)) << report;
    EXPECT_EQ(info.st_mode & 07777, 0644u) << report;
    EXPECT_EQ(info.st_nlink, 1u) << report;
    EXPECT_TRUE(h.dir.read(report)->starts_with(" \r\n")) << report;
  }
}

// The run touches nothing outside its working folder but the log named on the command line
// (read only) and, with $NAME$, the reports beside it and their folder's lock file.
TEST(ReportSafety, NothingOutsideTheWorkingFolderButTheLogAndItsReports) {
  for (const bool named : {false, true}) {
    TempDir top;
    fs::create_directories(top.path() / "work");
    fs::create_directories(top.path() / "other" / "deeper");
    top.write("work/LOGVOK.CNF", SAMPLE_CONFIG);
    top.write("other/voklog.12", TWO_PORT_LOG);
    top.write("other/LOGVOK.CNF", "another configuration, not read\r\n");
    top.write("other/LOG.@", "not a report of this run");
    top.write("other/deeper/VOKLOG.T", "nor this");
    top.write("above", "beside the folders");
    std::map<std::string, std::string> before = tree_of(top.path());

    MemoryScreen screen;
    Directory directory{top.path() / "work"};
    FixedClock clock;
    SystemMemory memory;
    Platform platform{screen, directory, clock, memory};
    std::vector<std::string> args{"../other/voklog.12"};
    if (named) args.emplace_back("$NAME$");
    ASSERT_EQ(run_statistics(args, ENGLISH_STATISTICS_TEXTS, platform), 0) << screen.transcript();

    std::map<std::string, std::string> after = tree_of(top.path());
    const std::string folder = named ? "other/" : "work/";
    const std::string stem = named ? "VOKLOG" : "LOG";
    for (const char* letter : {"@", "A", "B", "T"}) {
      const std::string report = folder + stem + "." + letter;
      ASSERT_TRUE(after.count(report)) << report;
      // A report of the run replaces nothing the run did not make.
      EXPECT_TRUE(!before.count(report)) << report;
      after.erase(report);
    }
    for (const std::string& locked : {std::string("work/"), folder}) {
      EXPECT_EQ(after[locked + "TRAFSUM.LCK"], "") << locked;
      after.erase(locked + "TRAFSUM.LCK");
    }
    EXPECT_EQ(after, before) << (named ? "with $NAME$" : "without $NAME$");
  }
}
