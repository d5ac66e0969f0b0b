#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/directory.h"
#include "platform/program_info.h"
#include "platform/text_format.h"
#include "tests/support/temp_dir.h"

TEST(FormatText, FillsOnlyItsThreePlaceholders) {
  EXPECT_EQ(format_text("\n%d/%d/%d  ", {std::int64_t{19}, std::int64_t{6}, std::int64_t{1991}}),
            "\n19/6/1991  ");
  EXPECT_EQ(format_text("at %u:%u:%u\n", {std::int64_t{9}, std::int64_t{5}, std::int64_t{30}}),
            "at 9:5:30\n");
  EXPECT_EQ(format_text("%s file %x 100%% %n", {std::string_view{"A"}}), "A file %x 100% %n");
  EXPECT_EQ(format_text("%d and %d", {std::int64_t{-3}}), "-3 and %d");
}

TEST(Cp437, ConvertsTheHighHalfForUtf8Terminals) {
  EXPECT_EQ(cp437_to_utf8("n\xF8" "5"), "n\xC2\xB0" "5");
  EXPECT_EQ(cp437_to_utf8("d\x82" "faut \x85 \x8A\t\n"), "d\xC3\xA9" "faut \xC3\xA0 \xC3\xA8\t\n");
  EXPECT_EQ(cp437_to_utf8("\xDB"), "\xE2\x96\x88");
  EXPECT_EQ(shown_from_input(std::string("A\x1B[2J\x7F\t\xF8", 8)), "A?[2J??\xF8");
}

TEST(Cp437, LocaleDecidesInTheCLibraryOrder) {
  EXPECT_TRUE(locale_is_utf8(nullptr, nullptr, "fr_FR.UTF-8"));
  EXPECT_TRUE(locale_is_utf8(nullptr, "en_US.utf8", "C"));
  EXPECT_FALSE(locale_is_utf8("C", "en_US.UTF-8", "en_US.UTF-8"));
  EXPECT_TRUE(locale_is_utf8("", nullptr, "C.UTF-8"));
  EXPECT_FALSE(locale_is_utf8(nullptr, nullptr, nullptr));
}

TEST(Directory, MatchesNamesWithoutRegardToCase) {
  TempDir dir;
  dir.write("keps.txt", "a");
  dir.write("Keps.TXT", "b");
  dir.write("exact.TXT", "c");
  Directory directory{dir.path()};
  EXPECT_EQ(directory.find("KEPS.TXT"), "Keps.TXT");  // first in byte order
  EXPECT_EQ(directory.find("keps.txt"), "keps.txt");  // the exact name wins
  EXPECT_EQ(directory.find("EXACT.txt"), "exact.TXT");
  EXPECT_EQ(directory.find("missing"), std::nullopt);
  std::filesystem::create_directory(dir.path() / "sub");
  dir.write("sub/voklog.12", "d");
  EXPECT_EQ(directory.find("./sub/VOKLOG.12"), "./sub/voklog.12");
}

TEST(Directory, CreateReplacesAnyCaseAndNeverWritesThroughALink) {
  TempDir dir;
  dir.write("satel.$$$", "old");
  dir.write("target", "keep");
  std::filesystem::create_symlink(dir.path() / "target", dir.path() / "LINK.$$$");
  Directory directory{dir.path()};
  for (const char* name : {"SATEL.$$$", "LINK.$$$"}) {
    Opened<OutputFile> opened = directory.create(name);
    ASSERT_NE(opened.file, nullptr) << name;
    EXPECT_EQ(opened.file->write("new"), 0);
    EXPECT_EQ(opened.file->close(), 0);
    EXPECT_EQ(dir.read(name), "new");
  }
  EXPECT_FALSE(dir.exists("satel.$$$"));
  EXPECT_EQ(dir.read("target"), "keep");
}

TEST(Directory, OnlyRegularFilesOpenForReading) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "LOG.12");
  dir.write("data", std::string("x\0y", 3));
  Directory directory{dir.path()};
  EXPECT_EQ(directory.open_read("log.12").file, nullptr);
  EXPECT_EQ(directory.open_read("nothing").error, ENOENT);
  Opened<InputFile> opened = directory.open_read("DATA");
  ASSERT_NE(opened.file, nullptr);
  EXPECT_EQ(opened.file->size(), 3u);
  EXPECT_EQ(opened.file->get(), 'x');
  EXPECT_EQ(opened.file->get(), 0);
  EXPECT_EQ(opened.file->peek(), 'y');
  EXPECT_EQ(opened.file->get(), 'y');
  EXPECT_TRUE(opened.file->at_end());
  EXPECT_EQ(opened.file->get(), -1);
}

TEST(ProgramInfo, FirstOfHelpOrVersionWinsAndNothingElseCounts) {
  const struct {
    std::vector<std::string> args;
    InfoRequest expected;
  } cases[] = {
      {{}, InfoRequest::NONE},
      {{"keps", "/n"}, InfoRequest::NONE},
      {{"--HELP", "-h", "--helpme", "help", "/--help", "--version=1"}, InfoRequest::NONE},
      {{"--help"}, InfoRequest::HELP},
      {{"keps", "/n", "--help"}, InfoRequest::HELP},
      {{"keps", "--version", "--help"}, InfoRequest::VERSION},
      {{"--help", "--version"}, InfoRequest::HELP},
  };
  for (const auto& c : cases) EXPECT_EQ(info_request(c.args), c.expected) << c.args.size();
  EXPECT_EQ(version_text("elfusion", "outils VOK BBS"), "elfusion (outils VOK BBS) " VOK_VERSION "\n");
}
