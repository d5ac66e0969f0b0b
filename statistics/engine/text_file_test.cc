#include "statistics/engine/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "statistics/engine/log_line.h"
#include "tests/support/statistics_harness.h"
#include "tests/support/temp_dir.h"

namespace {

// The reading rules one byte at a time: a line ends at a CR (an LF right after it belongs
// to the line end) or a lone LF; nothing from a Ctrl-Z on is read.
class PlainReader {
 public:
  explicit PlainReader(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find('\x1A'))) {}

  std::string read_line(std::size_t limit) {
    std::string line;
    while (at_ < bytes_.size() && bytes_[at_] != '\r' && bytes_[at_] != '\n') {
      if (line.size() < limit) line += bytes_[at_];
      ++at_;
    }
    if (at_ < bytes_.size() && bytes_[at_++] == '\r' && at_ < bytes_.size() && bytes_[at_] == '\n')
      ++at_;
    return line;
  }

  bool at_end_skipping_blanks() {
    while (at_ < bytes_.size() && static_cast<unsigned char>(bytes_[at_]) <= 32) ++at_;
    return at_ == bytes_.size();
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// Files of several read chunks, so that line ends, CR LF pairs and long lines fall on the
// chunks' edges at every offset: the file reads exactly as the plain rules read it,
// through the view and through the copying read alike.
TEST(TextFile, ReadsAsThePlainRulesAcrossChunkEdges) {
  std::mt19937 random(11);
  TempDir dir;
  Directory directory{dir.path()};
  for (int round = 0; round < 24; ++round) {
    std::string bytes;
    while (bytes.size() < 200 * 1024) {
      const unsigned pick = random() % 100;
      if (pick < 40) {
        bytes += "\r\n";
      } else if (pick < 48) {
        bytes += '\r';
      } else if (pick < 56) {
        bytes += '\n';
      } else if (pick < 62) {
        bytes += ' ';
      } else if (pick < 63) {
        bytes += std::string(random() % 600, 'L');
      } else {
        bytes += static_cast<char>('a' + random() % 26);
      }
    }
    if (round == 0) bytes.insert(1000, std::string(70 * 1024, 'W'));  // longer than a chunk
    if (round % 4 == 1) bytes.insert(bytes.size() / 2 + random() % 1000, 1, '\x1A');
    dir.write("t", bytes);

    TextFile file(directory.open_read("t").file, "t");
    PlainReader plain(bytes);
    std::string copied;
    for (int step = 0;; ++step) {
      if (random() % 3 == 0) {
        const bool at_end = file.at_end_skipping_blanks();
        ASSERT_EQ(at_end, plain.at_end_skipping_blanks()) << "round " << round << " step " << step;
        if (at_end) break;
      }
      const std::size_t limit = random() % 4 == 0 ? 100000 : 255;
      const std::string expected = plain.read_line(limit);
      if (step % 2 == 0) {
        ASSERT_EQ(file.read_line_view(limit), expected) << "round " << round << " step " << step;
      } else {
        file.read_line(copied, limit);
        ASSERT_EQ(copied, expected) << "round " << round << " step " << step;
      }
    }
    EXPECT_EQ(file.read_line_view(255), "");
    EXPECT_EQ(file.error(), 0);

    // The walk over blocks hands on the same lines, each with its first blank.
    std::vector<std::string> lines;
    for (PlainReader again(bytes); !again.at_end_skipping_blanks();)
      lines.push_back(again.read_line(255));
    std::vector<std::string> walked;
    TextFile walking(directory.open_read("t").file, "t");
    if (!walking.at_end_skipping_blanks()) {
      walking.walk_lines(255, [&](std::string_view text, std::size_t blank) {
        EXPECT_EQ(blank, std::min(text.find(' '), text.size())) << "round " << round;
        walked.emplace_back(text);
        return true;
      });
    }
    EXPECT_EQ(walked, lines) << "round " << round;
    EXPECT_EQ(walking.error(), 0);
  }
}

}  // namespace

TEST(TextFile, LineEndsCtrlZAndLongLines) {
  TempDir dir;
  const std::string long_line(300, 'L');
  dir.write("t", "a\r\nb\rc\nd\r\r\n" + long_line +
                     "\r\nnext \x1A"
                     "after\r\n");
  Directory directory{dir.path()};
  TextFile file(directory.open_read("t").file, "t");
  std::string line;
  std::vector<std::string> lines;
  while (!file.at_end_skipping_blanks()) {
    file.read_line(line, MAX_LINE_LENGTH);
    lines.push_back(line);
  }
  const std::vector<std::string> expected = {"a", "b", "c", "d", std::string(255, 'L'), "next "};
  EXPECT_EQ(lines, expected);
  file.read_line(line, MAX_LINE_LENGTH);  // nothing is read after a Ctrl-Z
  EXPECT_EQ(line, "");
  EXPECT_EQ(file.error(), 0);
}

TEST(TextFile, EmptyLinesAreReadWhenNoEndTestComesFirst) {
  TempDir dir;
  // A CR at the end of one read chunk and its LF at the start of the next are one line end.
  std::string content;
  while (content.size() < 64 * 1024 - 1) content += "x";
  content.resize(64 * 1024 - 1);
  content += "\r\n\r\nlast";
  dir.write("t", content);
  Directory directory{dir.path()};
  TextFile file(directory.open_read("t").file, "t");
  std::string line;
  file.read_line(line, 1000000);
  EXPECT_EQ(line.size(), 64u * 1024 - 1);
  file.read_line(line, MAX_LINE_LENGTH);
  EXPECT_EQ(line, "");
  file.read_line(line, MAX_LINE_LENGTH);
  EXPECT_EQ(line, "last");
  EXPECT_TRUE(file.at_end_skipping_blanks());
  file.read_line(line, MAX_LINE_LENGTH);
  EXPECT_EQ(line, "");
}

TEST(TextFile, AFailedReadStopsTheRunWithItsErrorNumber) {
  StatisticsHarness h;
  // Reading a folder's descriptor fails with EISDIR, as a failing disk would with EIO.
  const int descriptor = ::open(h.dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(descriptor, 0);
  TextFile file(std::make_unique<InputFile>(descriptor), "VOKLOG.12");
  std::string line;
  EXPECT_EQ(h.stop_status([&] { read_text_line(h.run, file, line); }), EISDIR);
  EXPECT_EQ(h.screen.row(2), " Input/output failure: cannot read VOKLOG.12: " +
                                 std::string(std::strerror(EISDIR)) + " (error 21).");
}
