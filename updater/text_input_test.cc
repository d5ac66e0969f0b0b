#include "updater/text_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "platform/directory.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_of.h"

namespace {

TEST(TextInput, ReadsLineEndsAndCtrlZAsTheTargetSystem) {
  struct Case {
    std::string_view bytes;
    std::string_view text;
  };
  const Case cases[] = {
      {"a\r\nb\nc", "a\nb\nc"},
      {"a\rb\r\r\n", "a\rb\r\n"},  // only the CR right before an LF belongs to the line end
      {"end\r", "end\r"},
      {"ab\x1A"
       "cd\n",
       "ab"},
      {"\x1A", ""},
      {"", ""},
      {std::string_view("a\0b", 3), std::string_view("a\0b", 3)},
      {"\xF8\xFF", "\xF8\xFF"},
  };
  for (const Case& c : cases) {
    TextOf file(c.bytes);
    EXPECT_EQ(file.rest(), c.text) << c.bytes;
  }
}

TEST(TextInput, EndIsReachedOnlyByLookingPastTheLastCharacter) {
  TextOf file("ab");
  EXPECT_EQ(file.in().get(), 'a');
  EXPECT_EQ(file.in().get(), 'b');
  EXPECT_FALSE(file.in().end_reached());
  EXPECT_EQ(file.in().peek(), -1);
  EXPECT_TRUE(file.in().end_reached());
  EXPECT_EQ(file.in().get(), -1);

  TextOf stopped(
      "a\x1A"
      "b");
  EXPECT_EQ(stopped.in().get(), 'a');
  EXPECT_FALSE(stopped.in().end_reached());
  EXPECT_EQ(stopped.in().get(), -1);
  EXPECT_TRUE(stopped.in().end_reached());
}

TEST(TextInput, LookingAheadKeepsTheCharactersInOrder) {
  TextOf file("1\r\ne+5x");
  EXPECT_EQ(file.in().peek(2), 'e');
  EXPECT_EQ(file.in().peek(0), '1');
  EXPECT_EQ(file.in().get(), '1');
  EXPECT_EQ(file.in().peek(3), '5');
  EXPECT_FALSE(file.in().end_reached());
  EXPECT_EQ(file.rest(), "\ne+5x");

  // A look ahead that finds the end marks it, although characters are still held.
  TextOf short_file("1e");
  EXPECT_EQ(short_file.in().peek(2), -1);
  EXPECT_TRUE(short_file.in().end_reached());
  EXPECT_EQ(short_file.rest(), "1e");
}

// Over a file longer than one read of it, with every kind of line end, a CR LF split between
// two reads and a Ctrl-Z, lines cut at any length and characters looked at ahead first.
TEST(TextInput, GetLineTakesWhatGetWouldTake) {
  std::mt19937 random(5);
  const char alphabet[] = {'a', 'b', ' ', '\r', '\n', '\xFF'};
  for (int round = 0; round < 4; ++round) {
    std::string bytes;
    for (std::size_t i = 0; i < 70000 + random() % 1000; ++i)
      bytes += alphabet[random() % std::size(alphabet)];
    bytes[65535] = '\r';
    bytes[65536] = '\n';
    if (round == 3) bytes[68000] = '\x1A';
    TextOf by_line(bytes);
    TextOf by_character(bytes);
    for (;;) {
      if (random() % 5 == 0) {
        const std::size_t ahead = random() % TextInput::LOOKAHEAD;
        ASSERT_EQ(by_line.in().peek(ahead), by_character.in().peek(ahead));
      }
      const std::size_t max = 1 + random() % 80;
      char line[80];
      const std::size_t length = by_line.in().get_line(line, max);
      std::string expected;
      while (expected.size() < max) {
        const int c = by_character.in().get();
        if (c < 0) break;
        expected += static_cast<char>(c);
        if (c == '\n') break;
      }
      ASSERT_EQ(std::string_view(line, length), expected);
      ASSERT_EQ(by_line.in().end_reached(), by_character.in().end_reached());
      if (length == 0) break;
    }
  }
}

}  // namespace
