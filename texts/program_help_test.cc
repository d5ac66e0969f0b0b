// The help and version of all six programs: what they show, and how a failed write ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/program_info.h"
#include "texts/program_help.h"

namespace {

// Both table-wide tests walk this list, so a new program's help is checked only once its address
// is added here.
const ProgramHelp* const ALL_HELPS[] = {&ELMERGE_HELP, &ELFUSION_HELP, &ELLIST_HELP,
                                        &ELLISTE_HELP, &TRAFSUM_HELP,  &TRAFSUM_FR_HELP};

constexpr std::size_t SCREEN_COLUMNS = 80;

// Splits at line feeds and drops them. A final line feed adds no empty last line: "a\n\nb\n" gives
// "a", "" and "b". The views point into the caller's text, which must outlive them.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    // Without a line feed the rest of the text was the last line. Here npos + 1 would wrap to 0,
    // remove nothing and loop for ever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

// What a stream received, read back from the start.
std::string contents(std::FILE* file) {
  // A stream just written to must be repositioned before it is read. Reading then stops at the end
  // of the file, so a later write appends to what is there.
  std::rewind(file);
  std::string bytes;
  // c is an int so that the byte 0xFF stays distinct from EOF.
  for (int c; (c = std::fgetc(file)) != EOF;) bytes += static_cast<char>(c);
  return bytes;
}

}  // namespace

// Code page 437 is one byte a column, so the bytes count the columns.
TEST(ProgramHelp, FitsTheScreenAndEndsWithStatusesAndManualPage) {
  for (const ProgramHelp* help : ALL_HELPS) {
    SCOPED_TRACE(help->program_name);
    ASSERT_TRUE(help->help.ends_with('\n'));
    const std::vector<std::string_view> lines = lines_of(help->help);
    for (std::string_view line : lines) {
      EXPECT_LE(line.size(), SCREEN_COLUMNS) << line;
      EXPECT_EQ(line.find('\t'), std::string_view::npos) << line;
    }
    // Stops here on a help that is too short, since back() below needs at least one line.
    ASSERT_GE(lines.size(), 3u);
    // Takes the word after the last blank: "Manual page: man elmerge" gives "elmerge".
    EXPECT_EQ(lines.back().substr(lines.back().rfind(' ') + 1), help->program_name);
    EXPECT_NE(lines.back().find("man "), std::string_view::npos);
    bool statuses = false;
    for (std::string_view line : lines)
      statuses = statuses || line.starts_with("Exit status: 0") ||
                 line.starts_with("Code de sortie : 0");
    EXPECT_TRUE(statuses);
    EXPECT_NE(help->write_failed.find("%s"), std::string_view::npos);
    EXPECT_TRUE(help->write_failed.starts_with(help->program_name));
  }
}

TEST(ProgramHelp, AnsweredOnTheOutputOrRefusedWhenItCannotBeWritten) {
  for (const ProgramHelp* help : ALL_HELPS) {
    SCOPED_TRACE(help->program_name);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(out && err);
    // The request is found behind other arguments, even an unknown option, and --help wins over
    // the --version that follows it.
    EXPECT_EQ(answer_info_request({"X.DAT", "--bogus", "--help", "--version"}, *help, out, err,
                                  false),
              0);
    EXPECT_EQ(contents(out), help->help);
    EXPECT_EQ(answer_info_request({"/n", "--version"}, *help, out, err, false), 0);
    // The stream still holds the help from the call before, so the version line is expected after
    // it.
    EXPECT_EQ(contents(out), std::string(help->help) + std::string(help->program_name) + " (" +
                                 std::string(help->suite_name) + ") " VOK_VERSION "\n");
    // Without --help or --version there is no exit status to return, and the program can go on
    // with its own arguments.
    EXPECT_EQ(answer_info_request({"--stale", "30"}, *help, out, err, false), std::nullopt);
    EXPECT_EQ(contents(err), "");

    // A full disk shows at the flush; the program says so and does not claim success.
    std::FILE* full = std::fopen("/dev/full", "w");
    // On Linux /dev/full opens normally but refuses written data with ENOSPC, whose text is looked
    // for below.
    ASSERT_TRUE(full);
    EXPECT_EQ(answer_info_request({"--help"}, *help, full, err, false), 1);
    // err was empty until this call, so it now holds this one message alone.
    const std::string message = contents(err);
    EXPECT_TRUE(message.starts_with(help->program_name)) << message;
    EXPECT_NE(message.find("No space left on device"), std::string::npos) << message;
    std::fclose(full);
    std::fclose(out);
    std::fclose(err);
  }
}

TEST(ProgramHelp, AccentsBecomeUtf8OnAUtf8Terminal) {
  std::FILE* out = std::tmpfile();
  ASSERT_TRUE(out);
  // The last argument asks for UTF-8: e-grave, 0x8A in code page 437, must come out as the two
  // bytes C3 A8.
  EXPECT_EQ(answer_info_request({"--help"}, ELFUSION_HELP, out, stderr, true), 0);
  const std::string shown = contents(out);
  EXPECT_NE(shown.find("param\xC3\xA8tres"), std::string::npos) << shown;
  std::fclose(out);
}
