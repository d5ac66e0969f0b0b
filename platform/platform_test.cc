/*
 * Exercises the platform code: text formatting, code page 437, ASCII scans, directories and locks,
 * program arguments and the clock. Each Directory test works on real files in a TempDir of its own
 * and checks both the returned errno and what is left on disk. The scan tests run through every
 * byte value and compare the result with one worked out in a simpler way. The lock test changes
 * the umask and the clock test changes environment variables, both shared by the whole process, so
 * these tests must not run beside others in threads of one process.
 */
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/ascii.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/directory.h"
#include "platform/program_info.h"
#include "platform/text_format.h"
#include "tests/support/fifo.h"
#include "tests/support/temp_dir.h"

// Placeholders take the values in order. What is not known ("%x", "%n", and "%%" too) stays as
// written and uses up no value, and so does a placeholder left without a value.
TEST(FormatText, FillsOnlyItsThreePlaceholders) {
  EXPECT_EQ(format_text("\n%d/%d/%d  ", {std::int64_t{19}, std::int64_t{6}, std::int64_t{1991}}),
            "\n19/6/1991  ");
  EXPECT_EQ(format_text("at %u:%u:%u\n", {std::int64_t{9}, std::int64_t{5}, std::int64_t{30}}),
            "at 9:5:30\n");
  EXPECT_EQ(format_text("%s file %x 100%% %n", {std::string_view{"A"}}), "A file %x 100% %n");
  EXPECT_EQ(format_text("%d and %d", {std::int64_t{-3}}), "-3 and %d");
}

TEST(Cp437, ConvertsTheHighHalfForUtf8Terminals) {
  // The literal is split because a hex escape takes every hex digit that follows: "\xF85" would be
  // read as one escape. The "f" of "faut" below needs the same split.
  EXPECT_EQ(cp437_to_utf8("n\xF8"
                          "5"),
            "n\xC2\xB0"
            "5");
  EXPECT_EQ(cp437_to_utf8("d\x82"
                          "faut \x85 \x8A\t\n"),
            "d\xC3\xA9"
            "faut \xC3\xA0 \xC3\xA8\t\n");
  // Byte 0xDB is entry 91 of the table, 0x2588, which takes the three-byte form E2 96 88.
  EXPECT_EQ(cp437_to_utf8("\xDB"), "\xE2\x96\x88");
  std::string every_byte;  // each byte between runs of ASCII, and at both ends
  for (int byte = 255; byte > 0; --byte) every_byte += static_cast<char>(byte);
  // The round trip holds only while the 128 table entries all differ: of two bytes sharing a code,
  // one would come back as the other.
  EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(every_byte)), every_byte);
  // Control characters, tab and 0x7F included, become "?", while the high byte 0xF8 passes through
  // unchanged.
  EXPECT_EQ(shown_from_input(std::string("A\x1B[2J\x7F\t\xF8", 8)), "A?[2J??\xF8");
}

TEST(Cp437, LocaleDecidesInTheCLibraryOrder) {
  EXPECT_TRUE(locale_is_utf8(nullptr, nullptr, "fr_FR.UTF-8"));
  EXPECT_TRUE(locale_is_utf8(nullptr, "en_US.utf8", "C"));
  // LC_ALL is set to "C", so the UTF-8 values after it are not looked at. In the next case LC_ALL
  // is empty, counts as unset, and LANG decides.
  EXPECT_FALSE(locale_is_utf8("C", "en_US.UTF-8", "en_US.UTF-8"));
  EXPECT_TRUE(locale_is_utf8("", nullptr, "C.UTF-8"));
  EXPECT_FALSE(locale_is_utf8(nullptr, nullptr, nullptr));
}

// The scan takes eight bytes at a time: every byte, at every place of the words and of the
// tail.
TEST(AsciiScans, FindTheFirstByteOfTheirKind) {
  // Five words of eight bytes and a tail of three, so that both parts of the scan are covered.
  constexpr std::size_t SIZE = 43;
  for (int byte = 0; byte < 256; ++byte) {
    const auto c = static_cast<unsigned char>(byte);
    // The last place is left out because it always holds the "~" set below.
    for (std::size_t at = 0; at + 1 < SIZE; ++at) {
      std::string text(SIZE, ' ');
      text[at] = static_cast<char>(c);
      text[SIZE - 1] = '~';  // the largest byte that is neither
      // An ASCII byte must not stop the scan, which then returns the length of the text. The
      // second check starts just after the placed byte and must not find it again.
      EXPECT_EQ(first_non_ascii(text, 0), c >= 128 ? at : SIZE) << byte << " at " << at;
      EXPECT_EQ(first_non_ascii(text, at + 1), SIZE) << byte << " at " << at;
    }
  }
  // The scan starts at 1, so the 0x80 at place 0 is passed over, and the result 3 is counted from
  // the start of the text, not from the starting place.
  EXPECT_EQ(first_non_ascii(std::string("\x80 \x1f\xff"), 1), 3u);
  EXPECT_EQ(shown_from_input("a\tb\x7f\x80 c\x1b[2J"), "a?b?\x80 c?[2J");
}

// Texts are shown by blocks of 16 and words of eight bytes, the last overlapping the one
// before: every byte at every place (and at its mirror place) of texts of every length up to
// three blocks, between the least and the greatest bytes that are shown as they are.
TEST(AsciiScans, ShowEveryControlCharacterAsAQuestionMark) {
  for (std::size_t size = 1; size <= 48; ++size) {
    for (int byte = 0; byte < 256; ++byte) {
      for (std::size_t at = 0; at < size; ++at) {
        std::string text;
        // Space (32) and "~" (126) sit right beside the control characters, so a limit that is off
        // by one shows up in the filling as well.
        for (std::size_t i = 0; i < size; ++i) text += i % 2 == 0 ? ' ' : '~';
        text[at] = static_cast<char>(byte);
        // In a text of odd length the middle place is its own mirror, so the byte then stands
        // there only once.
        text[size - 1 - at] = static_cast<char>(byte);
        std::string expected = text;
        // The expected text is made one byte at a time, with none of the block and word steps
        // under test.
        for (char& c : expected) {
          if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
        }
        // The text already in the string shows that the call appends and leaves earlier bytes
        // alone.
        std::string out = "before ";
        append_shown_from_input(out, text);
        // ASSERT stops at the first mismatch: the loops make 1176 * 256 = 301056 comparisons, and
        // one mistake could fail thousands of them.
        ASSERT_EQ(out, "before " + expected) << byte << " at " << at << " of " << size;
      }
    }
  }
  // The length 9 is given because the leading zero byte would otherwise end the literal at once.
  EXPECT_EQ(shown_from_input(std::string("\x00\x1f !\x7f\x80\xff\r\n", 9)), "?? !?\x80\xff??");
}

TEST(Directory, MatchesNamesWithoutRegardToCase) {
  TempDir dir;
  // These two names differ only in case, so the test needs a file system that keeps them as two
  // files.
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
  // The directory part comes back just as the caller wrote it; only the last part takes the
  // spelling on disk.
  EXPECT_EQ(directory.find("./sub/VOKLOG.12"), "./sub/voklog.12");
}

TEST(Directory, CreateReplacesAnyCaseAndNeverWritesThroughALink) {
  TempDir dir;
  dir.write("satel.$$$", "old");
  dir.write("target", "keep");
  std::filesystem::create_symlink(dir.path() / "target", dir.path() / "LINK.$$$");
  Directory directory{dir.path()};
  // The first name meets a regular file spelled in another case, the second a link spelled the
  // same; both must end up as new files holding "new".
  for (const char* name : {"SATEL.$$$", "LINK.$$$"}) {
    Opened<OutputFile> opened = directory.create(name);
    ASSERT_NE(opened.file, nullptr) << name;
    EXPECT_EQ(opened.file->write("new"), 0);
    EXPECT_EQ(opened.file->close(), 0);
    EXPECT_EQ(dir.read(name), "new");
  }
  EXPECT_FALSE(dir.exists("satel.$$$"));
  // Had create opened the link instead of removing it, "new" would have landed here.
  EXPECT_EQ(dir.read("target"), "keep");
}

TEST(Directory, OnlyRegularFilesOpenForReading) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "LOG.12");
  // The length keeps the zero byte inside the data; without it the string would end after "x".
  dir.write("data", std::string("x\0y", 3));
  Directory directory{dir.path()};
  // The lookup does find the folder "LOG.12" under the other case, so the refusal comes from the
  // check for a regular file.
  EXPECT_EQ(directory.open_read("log.12").file, nullptr);
  EXPECT_EQ(directory.open_read("nothing").error, ENOENT);
  Opened<InputFile> opened = directory.open_read("DATA");
  ASSERT_NE(opened.file, nullptr);
  EXPECT_EQ(opened.file->size(), 3u);
  EXPECT_EQ(opened.file->get(), 'x');
  // A zero byte is data and comes back as 0; only -1 means the end, as the last check shows.
  EXPECT_EQ(opened.file->get(), 0);
  // peek leaves the byte in place, so the get after it returns the same "y".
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
  // Among several arguments the first exact "--help" or "--version" decides, wherever it stands. A
  // failure prints the number of arguments, which helps to tell the cases apart.
  for (const auto& c : cases) EXPECT_EQ(info_request(c.args), c.expected) << c.args.size();
  // VOK_VERSION is joined to the strings beside it by the compiler, so it must be a string
  // literal.
  EXPECT_EQ(version_text("elfusion", "outils VOK BBS"),
            "elfusion (outils VOK BBS) " VOK_VERSION "\n");
}

TEST(Directory, FifosAreRefusedWithoutWaitingForAWriter) {
  TempDir dir;
  make_fifo(dir.path() / "VOKLOG.12");
  Directory directory{dir.path()};
  Opened<InputFile> opened;
  EXPECT_TRUE(ends_without_a_writer(dir.path() / "VOKLOG.12",
                                    [&] { opened = directory.open_read("voklog.12"); }));
  // The open itself succeeds at once thanks to O_NONBLOCK; the file type check then turns the FIFO
  // away. The lock below goes through the same open.
  EXPECT_EQ(opened.file, nullptr);
  EXPECT_EQ(opened.error, NOT_REGULAR_FILE);
  Opened<FileLock> locked;
  EXPECT_TRUE(ends_without_a_writer(dir.path() / "VOKLOG.12",
                                    [&] { locked = directory.lock("VOKLOG.12"); }));
  EXPECT_EQ(locked.file, nullptr);
}

// A lock held by another open of the file (as another run holds it) is waited for, then
// given up; the file is made once, empty, 0644, and stays.
TEST(Directory, LockFilesAreWaitedForAndNeverFollowedOrRemoved) {
  TempDir dir;
  Directory directory{dir.path()};
  // Shortens the default wait of ten seconds, as one lock below is meant to time out.
  directory.lock_wait = std::chrono::milliseconds(100);
  // With no mask the mode on disk is exactly the one asked for, so 0644 can be checked whatever
  // the user's umask is. The old mask is put back right after the file is made.
  const mode_t old_mask = ::umask(0);
  Opened<FileLock> first = directory.lock("SATEL.LCK");
  ::umask(old_mask);
  ASSERT_NE(first.file, nullptr) << first.error;
  struct stat info {};
  ASSERT_EQ(::lstat((dir.path() / "SATEL.LCK").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0644u);
  EXPECT_EQ(info.st_size, 0);

  const auto started = std::chrono::steady_clock::now();
  // flock belongs to each open of the file, so a second open conflicts with the first even inside
  // one process. The other case must find the same file, or it would lock a new one.
  Opened<FileLock> second = directory.lock("satel.lck");
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
  EXPECT_EQ(second.file, nullptr);
  EXPECT_EQ(second.error, EWOULDBLOCK);
  // Destroying the FileLock closes its descriptor and so frees the lock; the next call then gets
  // it within its wait.
  first.file.reset();
  EXPECT_NE(directory.lock("satel.lck").file, nullptr);
  EXPECT_EQ(dir.read("SATEL.LCK"), "");

  dir.write("elsewhere", "not a lock");
  std::filesystem::create_symlink(dir.path() / "elsewhere", dir.path() / "TRAFSUM.LCK");
  // This link points to nothing. Opening it with O_CREAT and following it would create "missing",
  // which the last check rules out.
  std::filesystem::create_symlink(dir.path() / "missing", dir.path() / "OTHER.LCK");
  std::filesystem::create_directory(dir.path() / "FOLDER.LCK");
  EXPECT_EQ(directory.lock("TRAFSUM.LCK").error, ELOOP);
  EXPECT_EQ(directory.lock("OTHER.LCK").error, ELOOP);
  EXPECT_EQ(directory.lock("FOLDER.LCK").error, EISDIR);
  EXPECT_EQ(dir.read("elsewhere"), "not a lock");
  EXPECT_FALSE(dir.exists("missing"));
}

TEST(Clock, PinnedTimeTakesOnlySecondsThatFitUpdateTime) {
  struct Case {
    std::string_view value;
    std::optional<std::int64_t> pinned;
  };
  const Case cases[] = {
      {"0", 0},
      {"677326530", 677326530},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"67768036000000000", std::nullopt},
      {"-1", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"1e9", std::nullopt},
      {"", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(pinned_time(c.value), c.pinned) << c.value;
}

// A year past what an int holds once 1900 is added overflowed (years shown as -2147481755).
TEST(Clock, LocalTimeOfAHugeValueDoesNotOverflow) {
  const LocalTime huge = local_time_of(67'768'036'000'000'000);
  // The wrapped year -2147481755 stands for 2147485541, which is past the int limit of 2147483647,
  // so a year above zero shows that the sum did not wrap.
  EXPECT_GT(huge.year, 0);
  EXPECT_EQ(local_time_of(0).year, 1970);
}

// SOURCE_DATE_EPOCH belongs to builds (development shells export it): the clock never reads it.
TEST(Clock, VokNowPinsTheClockAndABadValueIsIgnoredWithAWarning) {
  ::setenv("SOURCE_DATE_EPOCH", "315532800", 1);
  ::unsetenv("VOK_NOW");
  // Taken before the clock is read, so an unpinned clock can only give this second or a later one.
  const std::int64_t before = std::time(nullptr);
  EXPECT_GE(SystemClock("unused").now(), before);

  ::setenv("VOK_NOW", "677326530", 1);
  // The capture starts before the clock is built because the constructor is what writes the
  // warning; a good value must write nothing.
  testing::internal::CaptureStderr();
  SystemClock pinned("warning");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(pinned.now(), 677326530);
  EXPECT_EQ(pinned.local_time().year, local_time_of(677326530).year);

  ::setenv("VOK_NOW", "67768036000000000", 1);
  testing::internal::CaptureStderr();
  SystemClock ignored("VOK_NOW ignored.");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "VOK_NOW ignored.\n");
  // After a refused value the clock runs on real time, as if VOK_NOW were not set.
  EXPECT_GE(ignored.now(), before);
  EXPECT_GE(ignored.local_time().year, 2026);
  ::unsetenv("VOK_NOW");
  ::unsetenv("SOURCE_DATE_EPOCH");
}
