#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>

#include "tests/support/failing_directory.h"
#include "tests/support/temp_dir.h"

TEST(WholeFile, ReplacesTheSpellingOnDiskOrKeepsTheOldFileWhole) {
  TempDir dir;
  dir.write("report.txt", "old");
  FailingDirectory directory{dir.path()};
  EXPECT_EQ(replace_whole_file(directory, "REPORT.TXT", "REPORT.$$$", "new"), std::nullopt);
  EXPECT_EQ(dir.read("report.txt"), "new");
  EXPECT_FALSE(dir.exists("REPORT.TXT"));

  struct Case {
    bool fail_rename;
    std::size_t fail_after_bytes;
    ReplaceStep step;
  };
  for (const Case& c : {Case{false, 1, ReplaceStep::WRITE}, Case{true, 100, ReplaceStep::RENAME}}) {
    directory.fail_rename = c.fail_rename;
    directory.fail_after_bytes = directory.written + c.fail_after_bytes;
    const std::optional<ReplaceFailure> failure =
        replace_whole_file(directory, "REPORT.TXT", "REPORT.$$$", "newer");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, c.step);
    EXPECT_EQ(failure->error, ENOSPC);
    EXPECT_EQ(dir.read("report.txt"), "new");
    EXPECT_FALSE(dir.exists("REPORT.$$$"));
  }
}

TEST(WholeFile, ReadsAnyCaseOrGivesTheFailure) {
  TempDir dir;
  const std::string bytes(200 * 1024, 'x');  // several reads
  dir.write("Data.CSV", bytes);
  Directory directory{dir.path()};
  EXPECT_EQ(read_whole_file(directory, "data.csv").bytes, bytes);
  EXPECT_EQ(read_whole_file(directory, "data.csv").error, 0);
  EXPECT_EQ(read_whole_file(directory, "none.csv").error, ENOENT);
  std::filesystem::create_directory(dir.path() / "folder");
  EXPECT_EQ(read_whole_file(directory, "folder").error, EISDIR);
  // A limit: the file is read up to it, refused past it.
  EXPECT_EQ(read_whole_file(directory, "data.csv", bytes.size()).bytes, bytes);
  const WholeFile refused = read_whole_file(directory, "data.csv", bytes.size() - 1);
  EXPECT_TRUE(refused.too_large);
  EXPECT_TRUE(refused.bytes.empty());
}
