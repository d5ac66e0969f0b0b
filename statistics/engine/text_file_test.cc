#include "statistics/engine/text_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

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
    if (round % 4 == 1) bytes.insert(bytes.size() / 2 + random() % 1000, "\x1A");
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
  }
}

}  // namespace
