/*
 * Checks replacing and reading whole files in a real temporary directory. The replacement test
 * runs once for each durability, with a directory that can be told to fail, and looks after each
 * step at what is left on disk: the target, its spelling and the temporary file. The reading test
 * covers letter case, errors and the size limit.
 */
#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>

#include "tests/support/failing_directory.h"
#include "tests/support/temp_dir.h"

TEST(WholeFile, ReplacesTheSpellingOnDiskOrKeepsTheOldFileWhole) {
  for (const Durability durability : {Durability::SYNCED, Durability::REMADE_EACH_RUN}) {
    TempDir dir;
    dir.write("report.txt", "old");
    FailingDirectory directory{dir.path()};
    // The name differs in case from the file on disk; the new content has to land under the old
    // spelling, with no second file beside it.
    EXPECT_EQ(replace_whole_file(directory, "REPORT.TXT", "REPORT.$$$", "new", durability),
              std::nullopt);
    EXPECT_EQ(dir.read("report.txt"), "new");
    EXPECT_FALSE(dir.exists("REPORT.TXT"));
    EXPECT_FALSE(dir.exists("REPORT.$$$"));

    struct Case {
      bool fail_rename;
      std::size_t fail_after_bytes;
      ReplaceStep step;
    };
    // "newer" has five bytes: an allowance of 1 breaks the write, while 100 lets it through so
    // that the failure comes from putting the file in place.
    for (const Case& c :
         {Case{false, 1, ReplaceStep::WRITE}, Case{true, 100, ReplaceStep::RENAME}}) {
      directory.fail_rename = c.fail_rename;
      // The limit is set against the running total in `written`, so bytes from earlier
      // replacements do not use up the allowance.
      directory.fail_after_bytes = directory.written + c.fail_after_bytes;
      const std::optional<ReplaceFailure> failure =
          replace_whole_file(directory, "REPORT.TXT", "REPORT.$$$", "newer", durability);
      ASSERT_TRUE(failure);
      EXPECT_EQ(failure->step, c.step);
      EXPECT_EQ(failure->error, ENOSPC);
      EXPECT_EQ(dir.read("report.txt"), "new");
      EXPECT_FALSE(dir.exists("REPORT.$$$"));
    }
    // A link under the name is replaced, its target left as it was; a folder is refused.
    dir.write("target.txt", "kept");
    // The link needs a free name, as create_symlink fails on one that exists.
    std::filesystem::remove(dir.path() / "report.txt");
    std::filesystem::create_symlink("target.txt", dir.path() / "report.txt");
    // The last case above left this set, and the directory is shared by the whole turn of the
    // loop.
    directory.fail_rename = false;
    EXPECT_EQ(replace_whole_file(directory, "report.txt", "REPORT.$$$", "newest", durability),
              std::nullopt);
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "report.txt"));
    EXPECT_EQ(dir.read("report.txt"), "newest");
    EXPECT_EQ(dir.read("target.txt"), "kept");
    std::filesystem::create_directory(dir.path() / "folder");
    const std::optional<ReplaceFailure> refused =
        replace_whole_file(directory, "folder", "REPORT.$$$", "x", durability);
    ASSERT_TRUE(refused);
    // Creating and writing the temporary file succeed; the folder is met only when the file is put
    // in place, and the temporary file is then removed.
    EXPECT_EQ(refused->step, ReplaceStep::RENAME);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder"));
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
  // One byte under the file's 204800 is refused, where a limit equal to the length was accepted
  // above.
  const WholeFile refused = read_whole_file(directory, "data.csv", bytes.size() - 1);
  EXPECT_TRUE(refused.too_large);
  EXPECT_TRUE(refused.bytes.empty());
}
