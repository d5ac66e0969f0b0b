#include <gtest/gtest.h>

#include <random>
#include <string>

#include "statistics/byte_search.h"

TEST(FindEither, AgreesWithAPlainSearchAtEveryPlaceAndByte) {
  // Bytes next to the ones looked for (0x8D, 0x8A, 0x0C, 0x0E...) must not match, whatever
  // stands before or after them in the same eight bytes.
  const std::string alphabet = std::string("\r\n\x0C\x0E\x8D\x8A\x01\xFF\x7F" " aZ", 13);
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
