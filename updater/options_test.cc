/*
 * Checks parse_options on argument lists: the two letters and their defaults, and the file name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "updater/options.h"

TEST(ParseOptions, TakesTheLettersAfterTheFirstSlash) {
  struct Case {
    std::vector<std::string> args;
    char letter_1;
    char letter_2;
  };
  // In "ab/sc" the letter after the slash is s, which is no format letter, so the pair is S and A.
  // In "x/s/u" the second slash plays no part.
  const Case cases[] = {
      {{"KEPS"}, 'A', 'F'},
      {{"KEPS", "/n"}, 'N', 'F'},
      {{"KEPS", "/u"}, 'U', 'A'},
      {{"KEPS", "/a"}, 'A', 'F'},
      {{"KEPS", "/n", "/s"}, 'N', 'S'},
      {{"KEPS", "/x"}, 'X', 'A'},
      {{"KEPS", "n"}, 'A', 'F'},
      {{"KEPS", "n", "/s"}, 'A', 'F'},  // the third is not looked at
      {{"KEPS", "/f", "/u"}, 'F', 'U'},
      {{"KEPS", "ab/sc"}, 'S', 'A'},
      {{"KEPS", "/"}, '\0', 'A'},
      {{"KEPS", "/n", "x/s/u"}, 'N', 'S'},
      {{"KEPS", "/o"}, 'O', 'F'},  // a format letter like /a and /n
      {{"KEPS", "/O", "/u"}, 'O', 'U'},
  };
  for (const Case& c : cases) {
    const UpdaterOptions options = parse_options(c.args);
    EXPECT_EQ(options.option_letter_1, c.letter_1) << c.args.back();
    EXPECT_EQ(options.option_letter_2, c.letter_2) << c.args.back();
    EXPECT_EQ(options.input_name, "KEPS");
  }
}

// 300 characters would show a cut by a fixed-size buffer, and an empty name is still one argument.
TEST(ParseOptions, UsesAFileNameOfAnyLength) {
  const std::string long_name(300, 'k');
  EXPECT_EQ(parse_options({long_name, "/n"}).input_name, long_name);
  EXPECT_EQ(parse_options({""}).input_name, "");
}
