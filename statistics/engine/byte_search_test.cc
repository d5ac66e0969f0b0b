#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "statistics/engine/byte_search.h"

TEST(FindEither, AgreesWithAPlainSearchAtEveryPlaceAndByte) {
  // Bytes next to the ones looked for (0x8D, 0x8A, 0x0C, 0x0E...) must not match, whatever
  // stands before or after them in the same eight bytes.
  const std::string alphabet = std::string(
      "\r\n\x0C\x0E\x8D\x8A\x01\xFF\x7F"
      " aZ",
      13);
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 40, 'x');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    const std::size_t expected = text.find_first_of("\r\n");
    EXPECT_EQ(find_either(text.data(), text.size(), '\r', '\n'),
              expected == std::string::npos ? text.size() : expected);
    const std::size_t blank = text.find(' ');
    EXPECT_EQ(find_either(text.data(), text.size(), ' ', ' '),
              blank == std::string::npos ? text.size() : blank);
  }
}

TEST(FindLineEndAndBlank, AgreesWithPlainSearches) {
  const std::string alphabet = std::string(
      "\r\n \x0C\x8D\xA0"
      "aF:",
      9);
  std::mt19937 random(11);
  for (int round = 0; round < 20000; ++round) {
    // Half the texts have few line ends, so that long lines are searched too.
    const unsigned sparse = round % 2 == 0 ? 1 : 24;
    std::string text(random() % 160, 'x');
    for (char& c : text)
      if (random() % sparse == 0) c = alphabet[random() % alphabet.size()];
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    const LineEndAndBlank found = find_line_end_and_blank(text.data(), text.size());
    ASSERT_EQ(found.end, end) << text;
    const std::size_t blank = text.substr(0, end).find(' ');
    if (blank == std::string::npos) {
      EXPECT_GE(found.blank, end) << text;
    } else {
      EXPECT_EQ(found.blank, blank) << text;
    }
    EXPECT_EQ(find_pair(text, 'F', ':'), text.find("F:")) << text;
    EXPECT_EQ(find_in_field(text, ':', 3), text.find(':', 3)) << text;
  }
}
