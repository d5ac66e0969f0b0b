// The history on disk: what counts as none, what is refused and kept, and a replacement that
// fails at any byte or at the rename leaving the old file whole.
#include "statistics/history/history_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "tests/support/statistics_harness.h"

namespace {

namespace fs = std::filesystem;

// One week in two rows, port @ and the total T, sharing dates and log. Lines end in CRLF, which
// the "not csv" case below relies on to cut out the header.
const std::string OLD_HISTORY =
    "from,to,log,port,name,connections,minutes,users,messages_read,messages_killed,forwarded,"
    "received\r\n"
    "2026-03-05,2026-03-11,VOKLOG.10,@,VHF,5,60,3,1,0,2,4\r\n"
    "2026-03-05,2026-03-11,VOKLOG.10,T,,5,60,3,1,0,2,4\r\n";

// The port's row is copied from the total before it gets its letter and name, so both have the
// same dates, log and 12 connections. The total goes last, as in week_rows.
std::vector<HistoryFigures> new_week() {
  HistoryFigures total;
  total.from = "2026-03-12";
  total.to = "2026-03-18";
  total.log = "VOKLOG.11";
  total.connections = 12;
  HistoryFigures port = total;
  port.port = '@';
  port.name = "VHF";
  return {port, total};
}

History history_in(StatisticsHarness& h) {
  // The check is an EXPECT because ASSERT needs a function returning void. The empty fallback
  // keeps std::get from throwing, so the test goes on and reports the failure.
  auto read = read_history(h.run);
  EXPECT_TRUE(std::holds_alternative<History>(read));
  return std::holds_alternative<History>(read) ? std::get<History>(read) : History{};
}

}  // namespace

TEST(HistoryOnDisk, NoneIsEmptyAndAnyLetterCaseIsTheHistory) {
  StatisticsHarness h;
  EXPECT_TRUE(history_in(h).size() == 0);
  h.dir.write("trafhist.csv", OLD_HISTORY);
  History history = history_in(h);
  EXPECT_EQ(history.size(), 2u);
  record_week(history, new_week());
  // Here -1 stands for a callable that came back without ending the run; a stop gives its exit
  // status instead.
  EXPECT_EQ(h.stop_status([&] { write_history(h.run, history); }), -1);
  // Replaced under its own name, with nothing left beside it.
  EXPECT_EQ(*h.dir.read("trafhist.csv"), history_bytes(history));
  // The first entry has the old lower-case name and the count below is 1, so neither TRAFHIST.CSV
  // nor the temporary file stands beside it.
  EXPECT_EQ(fs::directory_iterator(h.dir.path())->path().filename(), "trafhist.csv");
  EXPECT_EQ(std::distance(fs::directory_iterator(h.dir.path()), fs::directory_iterator()), 1);
}

TEST(HistoryOnDisk, AnEntryThatIsNotAReadableHistoryIsRefusedAndKept) {
  for (const StatisticsTexts* texts : {&ENGLISH_STATISTICS_TEXTS, &FRENCH_STATISTICS_TEXTS}) {
    const bool english = texts == &ENGLISH_STATISTICS_TEXTS;
    struct Case {
      const char* what;
      std::string_view english_reason;
      std::string_view french_reason;
    };
    // Accents in the French texts are single bytes of code page 437, such as \x8A for e grave. The
    // system's own words come from strerror and are the same in both languages.
    const Case cases[] = {
        {"not csv", " Line 2 is not CSV.", " La ligne 2 n'est pas du CSV."},
        {"header", " Its first line is not the header of a history.",
         " Sa premi\x8Are ligne n'est pas l'en-t\x88te d'un historique."},
        {"folder", " The system says: Is a directory.", " Le syst\x8Ame indique : Is a directory."},
        {"dangling link", " The system says: No such file or directory.",
         " Le syst\x8Ame indique : No such file or directory."},
    };
    for (const Case& c : cases) {
      StatisticsHarness h(*texts);
      const fs::path path = h.dir.path() / "TRAFHIST.CSV";
      const std::string what = c.what;
      if (what == "not csv") h.dir.write("TRAFHIST.CSV", OLD_HISTORY.substr(0, OLD_HISTORY.find("\r\n") + 2) + "\"2026\"-03;x\r\n");
      if (what == "header") h.dir.write("TRAFHIST.CSV", "date,connections\r\n");
      if (what == "folder") fs::create_directory(path);
      if (what == "dangling link") fs::create_symlink("/nonexistent/history.csv", path);
      // A folder and a dangling link have no bytes to compare, so they get an empty string and are
      // checked only for still being there.
      const std::string before = fs::is_regular_file(path) ? read_file_bytes(path) : "";
      auto read = read_history(h.run);
      ASSERT_TRUE(std::holds_alternative<HistoryRefusal>(read)) << c.what;
      EXPECT_EQ(h.stop_status([&] { refuse_history(h.run, std::get<HistoryRefusal>(read)); }), 1);
      const std::string first =
          english ? " The history TRAFHIST.CSV cannot be read: it is kept, without this week.\n"
                  : " L'historique TRAFHIST.CSV est illisible : il est conserv\x82, sans cette "
                    "semaine.\n";
      const std::string halted = english ? " Program halted.\n" : " Programme stopp\x82.\n";
      // One search for the joined lines proves their order and that nothing comes between them.
      EXPECT_NE(
          h.screen.transcript().find(
              first + std::string(english ? c.english_reason : c.french_reason) + "\n" + halted),
          std::string::npos)
          << c.what << "\n"
          << h.screen.transcript();
      if (fs::is_regular_file(path)) {
        EXPECT_EQ(read_file_bytes(path), before) << c.what;
      }
      // fs::exists follows links and is false for a dangling one, so the link itself is tested
      // first.
      EXPECT_TRUE(fs::is_symlink(path) || fs::exists(path)) << c.what;
    }
  }
}

// Every byte position of the new history, and its rename: the run stops with the error
// number, the old history is there byte for byte and no temporary file is left.
TEST(HistoryOnDisk, AFailedReplacementAtAnyByteLeavesTheOldHistory) {
  StatisticsHarness h;
  h.dir.write("TRAFHIST.CSV", OLD_HISTORY);
  History history = history_in(h);
  record_week(history, new_week());
  const std::size_t size = history_bytes(history).size();
  // The bound is inclusive: 0 fails the very first byte, size - 1 the last one, and size lets them
  // all through so that only the rename can fail.
  for (std::size_t at = 0; at <= size; ++at) {
    // The count of bytes runs on from one write to the next; without this reset, later passes
    // would fail at the wrong byte.
    h.directory.written = 0;
    h.directory.fail_after_bytes = at;
    h.directory.fail_rename = at == size;  // every byte written: the rename fails instead
    const int status = h.stop_status([&] { write_history(h.run, history); });
    ASSERT_EQ(status, ENOSPC) << "failing at byte " << at;
    ASSERT_EQ(*h.dir.read("TRAFHIST.CSV"), OLD_HISTORY) << "failing at byte " << at;
    ASSERT_FALSE(h.dir.exists("TRAFHIST.$$$")) << "failing at byte " << at;
  }
  // The transcript gathers the messages of every pass, so the write failures and the final rename
  // failure are both looked for here.
  EXPECT_NE(h.screen.transcript().find("cannot write TRAFHIST.$$$: No space left on device"),
            std::string::npos);
  EXPECT_NE(h.screen.transcript().find("cannot rename TRAFHIST.$$$: No space left on device"),
            std::string::npos);
  h.directory.fail_rename = false;
  // fail_after_bytes is still size from the last pass, so every byte is accepted and the close is
  // the step that fails.
  h.directory.fail_close = true;
  EXPECT_EQ(h.stop_status([&] { write_history(h.run, history); }), ENOSPC);
  EXPECT_EQ(*h.dir.read("TRAFHIST.CSV"), OLD_HISTORY);
}

TEST(HistoryOnDisk, ALinkIsReplacedNeverWrittenThrough) {
  StatisticsHarness h;
  TempDir elsewhere;
  elsewhere.write("kept.csv", OLD_HISTORY);
  fs::create_symlink(elsewhere.path() / "kept.csv", h.dir.path() / "TRAFHIST.CSV");
  // A link left at the temporary name is removed, not followed.
  elsewhere.write("victim", "keep me");
  fs::create_symlink(elsewhere.path() / "victim", h.dir.path() / "TRAFHIST.$$$");
  const mode_t old_mask = ::umask(0);  // the mode as made, whatever the test's umask
  History history = history_in(h);
  EXPECT_EQ(history.size(), 2u);  // read through the link: it is the history
  record_week(history, new_week());
  EXPECT_EQ(h.stop_status([&] { write_history(h.run, history); }), -1);
  ::umask(old_mask);
  // The rename replaces the link's own entry, not the file it points to: the name is now a regular
  // file and kept.csv still has the old rows.
  EXPECT_FALSE(fs::is_symlink(h.dir.path() / "TRAFHIST.CSV"));
  EXPECT_EQ(*h.dir.read("TRAFHIST.CSV"), history_bytes(history));
  EXPECT_EQ(*elsewhere.read("kept.csv"), OLD_HISTORY);
  EXPECT_EQ(*elsewhere.read("victim"), "keep me");
  struct stat info {};
  ASSERT_EQ(::stat((h.dir.path() / "TRAFHIST.CSV").c_str(), &info), 0);
  // The mask 07777 drops the file type and keeps the permission and special bits. With a umask of
  // 0 the mode is exactly the one asked for at creation, so 0666 would show here.
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}
