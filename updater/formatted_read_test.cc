/*
 * Checks the number, word and line readers with tables of inputs, expected values and, for stream
 * reads, the text left behind. The remainder matters as much as the value, because the next read
 * starts exactly there. Stream reads work on a file made from the text, while the field and
 * catalog conversions take text already cut out. The catalog tests go both ways, from columns to
 * number and back, so the reader and the writer must agree on the letters.
 */
#include "updater/formatted_read.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/directory.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_of.h"

namespace {

TEST(ReadReal, TakesTheLongestDecimalNumberAndLeavesTheRest) {
  struct Case {
    std::string_view input;
    std::optional<double> value;
    std::string_view rest;
  };
  // A refused text stays whole, since the form is checked by looking ahead before anything is
  // taken: "+ 5" keeps its sign. White space in front is gone even then, so "   " leaves nothing.
  // In "7E-x" the character after "E-" is no digit, so the exponent is not begun and "E-x"
  // remains.
  const Case cases[] = {
      {"  101.4099 deg", 101.4099, " deg"},
      {"\n\t 0.0012001\n", 0.0012001, "\n"},
      {"-2.7e-07 rev", -2.7e-07, " rev"},
      {"+4.6489e-4", 4.6489e-4, ""},
      {"2.89541E+05x", 2.89541e+05, "x"},
      {".0010675", 0.0010675, ""},
      {"-.5,", -0.5, ","},
      {"15.", 15.0, ""},
      {"5.e3", 5000.0, ""},
      {"034.56756353  (", 34.56756353, "  ("},
      {"1.5e rev", 1.5, "e rev"},  // a dangling "e" is not part of the number
      {"1.5e+", 1.5, "e+"},
      {"7E-x", 7.0, "E-x"},
      {"0x1p3", 0.0, "x1p3"},  // no hexadecimal form
      {"nan", std::nullopt, "nan"},
      {"inf", std::nullopt, "inf"},
      {"-inf", std::nullopt, "-inf"},
      {".", std::nullopt, "."},
      {"-.e5", std::nullopt, "-.e5"},
      {"+ 5", std::nullopt, "+ 5"},
      {"deg", std::nullopt, "deg"},
      {"   ", std::nullopt, ""},
      {"", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    TextOf file(c.input);
    // The comparison is exact, so a value must round to the same double as the literal in the
    // table.
    EXPECT_EQ(read_real(file.in()), c.value) << '"' << c.input << '"';
    EXPECT_EQ(file.rest(), c.rest) << '"' << c.input << '"';
  }
}

TEST(ReadReal, RoundsLikeADecimalConversionAndSaturatesOutOfRange) {
  struct Case {
    std::string_view input;
    double value;
  };
  // Out-of-range texts are told apart by the place of their first significant digit plus the
  // exponent. "1e400" gives 1 + 400, which is positive and so infinite; "0.000001e-400" gives -5 -
  // 400 and becomes 0. The exponents of twenty digits check that adding up the exponent stops
  // before it overflows. 1e-310 is subnormal but still representable, so it must not turn into 0.
  const Case cases[] = {
      {"0.1", 0.1},
      {"12256.61218065", 12256.61218065},
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"1e-310", 1e-310},
      {"1e400", HUGE_VAL},
      {"-1e400", -HUGE_VAL},
      {"0.000001e-400", 0.0},
      {"1e99999999999999999999", HUGE_VAL},
      {"1e-99999999999999999999", 0.0},
  };
  for (const Case& c : cases) {
    TextOf file(c.input);
    EXPECT_EQ(read_real(file.in()), c.value) << c.input;
  }
  // 0.0 and -0.0 compare equal, so only the sign bit shows that the minus was kept.
  TextOf negative_zero("-0");
  EXPECT_TRUE(std::signbit(*read_real(negative_zero.in())));
}

TEST(ReadInteger, KeepsTheLowBitsAndStopsAtTheWidth) {
  struct Case {
    std::string_view input;
    std::size_t width;
    std::optional<std::int16_t> value;
    std::string_view rest;
  };
  // 70000 - 65536 = 4464, and 32768 wraps to -32768. With width 2, "12256.61" splits into the year
  // 12 and the day 256.61 for the next read, while "-5034" gives -5 because the sign uses up one
  // of the two characters.
  const Case cases[] = {
      {"  262\n", NO_WIDTH, 262, "\n"},
      {"70000", NO_WIDTH, 4464, ""},
      {"-70000", NO_WIDTH, -4464, ""},
      {"32768", NO_WIDTH, -32768, ""},
      {"+7x", NO_WIDTH, 7, "x"},
      {"12256.61", 2, 12, "256.61"},  // the epoch year
      {"05034.5", 2, 5, "034.5"},
      {"-5034", 2, -5, "034"},
      {"-", NO_WIDTH, std::nullopt, "-"},
      {"-x", NO_WIDTH, std::nullopt, "-x"},
      {"+9", 1, std::nullopt, "+9"},  // the sign fills the width
      {"Checksum:", NO_WIDTH, std::nullopt, "Checksum:"},
      {"", NO_WIDTH, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    TextOf file(c.input);
    EXPECT_EQ(read_int16(file.in(), c.width), c.value) << '"' << c.input << '"';
    EXPECT_EQ(file.rest(), c.rest) << '"' << c.input << '"';
  }

  // Consecutive reads from one stream: 2^31 wraps to INT32_MIN, 2^32 + 1 to 1, and -2^31 - 1 to
  // INT32_MAX. The fifth read finds no number.
  TextOf revolutions(" 73100 2147483648 4294967297 -2147483649");
  EXPECT_EQ(read_int32(revolutions.in()), 73100);
  EXPECT_EQ(read_int32(revolutions.in()), INT32_MIN);
  EXPECT_EQ(read_int32(revolutions.in()), 1);
  EXPECT_EQ(read_int32(revolutions.in()), INT32_MAX);
  EXPECT_EQ(read_int32(revolutions.in()), std::nullopt);
  EXPECT_TRUE(revolutions.in().end_reached());
}

TEST(ReadWord, SkipsWhiteSpaceAndTakesAtMostTheGivenLength) {
  TextOf file(" \t\r\n Satellite: \v\f AO-07\r\nCatalog");
  EXPECT_EQ(read_word(file.in(), 79), "Satellite:");
  EXPECT_EQ(read_word(file.in(), 79), "AO-07");
  // The word ended at the carriage return, which is still unread, so the end has not been met yet.
  EXPECT_FALSE(file.in().end_reached());
  EXPECT_EQ(read_word(file.in(), 79), "Catalog");
  EXPECT_TRUE(file.in().end_reached());  // the word ran into the end of the file
  EXPECT_EQ(read_word(file.in(), 79), std::nullopt);

  // A word longer than the width is not cut off: its remainder is returned by the next read as a
  // word of its own.
  const std::string long_word = std::string(79, 'x') + "Satellite:";
  TextOf long_file(long_word + " next");
  EXPECT_EQ(read_word(long_file.in(), 79), std::string(79, 'x'));
  EXPECT_EQ(read_word(long_file.in(), 79), "Satellite:");
  EXPECT_EQ(read_word(long_file.in(), 3), "nex");
  EXPECT_EQ(read_word(long_file.in(), 3), "t");

  // read_word takes a negative value as the end of the file, so a byte such as 0xFF must reach it
  // as 255, not as -1.
  TextOf bytes("\xF8\x01\xFF next");  // bytes above 127 and control bytes belong to words
  EXPECT_EQ(read_word(bytes.in(), 79), "\xF8\x01\xFF");
}

TEST(ReadLineText, TakesTheRestOfTheLineWithoutTrailingBlanks) {
  TextOf file("  \n  Zarya (FGB) \r\nCatalog\nReaktor Hello World\nISS\tX  \n\n   ");
  // The blank and the carriage return are trimmed, but the line feed stays unread. The next read
  // skips it as leading white space.
  EXPECT_EQ(read_line_text(file.in(), 18, "Catalog"), "Zarya (FGB)");
  EXPECT_EQ(file.in().peek(), '\n');
  EXPECT_EQ(read_word(file.in(), 79), "Catalog");
  EXPECT_EQ(read_line_text(file.in(), 18, "Catalog"), "Reaktor Hello Worl");
  EXPECT_EQ(read_word(file.in(), 79), "d");
  EXPECT_EQ(read_line_text(file.in(), 18, "Catalog"), "ISS\tX");
  // Only white space is left; skipping it crosses the line ends and runs to the end of the file.
  EXPECT_EQ(read_line_text(file.in(), 18, "Catalog"), std::nullopt);
  EXPECT_TRUE(file.in().end_reached());
}

TEST(ReadLineText, EndsBeforeTheStopWord) {
  struct Case {
    std::string_view input;
    std::optional<std::string> text;
    std::string_view rest;
  };
  // The width is 18. After the 17 letters up to Q one place is left, and the blank fills it and is
  // then trimmed, so "Catalog" remains without its blank. With 20 blanks after "AO-10", 13 are
  // taken and 7 remain. The stop word counts only after a blank and before white space or the end,
  // which is why "Catalogue" stays in the text.
  const Case cases[] = {
      {"AO-10 Catalog number: 14129", "AO-10", " Catalog number: 14129"},
      {"SALYUT 7\t  Catalog", "SALYUT 7", "\t  Catalog"},
      {"ABCDEFGHIJKLMNOPQ Catalog", "ABCDEFGHIJKLMNOPQ", "Catalog"},
      {"ABCDEFGHIJKLMNOPQR Catalog", "ABCDEFGHIJKLMNOPQR", " Catalog"},
      {"AO-10                    Catalog", "AO-10", "       Catalog"},
      {"Catalog 5", "Catalog 5", ""},  // the name's own first word
      {"AO-10 Catalogue", "AO-10 Catalogue", ""},
      {"AO-10 Cat", "AO-10 Cat", ""},
      {"AO-10\nCatalog", "AO-10", "\nCatalog"},
  };
  for (const Case& c : cases) {
    TextOf file(c.input);
    EXPECT_EQ(read_line_text(file.in(), 18, "Catalog"), c.text) << c.input;
    EXPECT_EQ(file.rest(), c.rest) << c.input;
  }
}

TEST(FieldConversions, ReadTheStartOfACutOutText) {
  struct RealCase {
    std::string_view text;
    double value;
  };
  // The explicit length of 6 keeps the zero byte inside the view; without it the view would end
  // there and the case would test nothing beyond "1.5".
  const RealCase reals[] = {
      {" .00000086", 0.00000086},
      {"-.00033195", -0.00033195},
      {"99354.12345678", 99354.12345678},
      {"0001234", 1234.0},
      {"  51.5910", 51.591},
      {"12.5e", 12.5},
      {"        ", 0.0},
      {"nan", 0.0},
      {"0x10", 0.0},
      {std::string_view("1.5\0"
                        "99",
                        6),
       1.5},  // a zero byte ends the text
      {"", 0.0},
  };
  for (const RealCase& c : reals) EXPECT_EQ(field_real(c.text), c.value) << '"' << c.text << '"';

  struct IntegerCase {
    std::string_view text;
    std::int32_t value;
  };
  // The last text is written as two literals because "\0123" would be read as the octal escape
  // \012 followed by "3".
  const IntegerCase integers[] = {
      {"07530", 7530},
      {" 7141", 7141},
      {"  -12", -12},
      {"+5", 5},
      {"1 2", 1},
      {"     ", 0},
      {"AAAAA", 0},
      {"-", 0},
      {"", 0},
      {std::string_view("\0"
                        "123",
                        4),
       0},
  };
  for (const IntegerCase& c : integers)
    EXPECT_EQ(field_int32(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(field_int16("99"), 99);
  EXPECT_EQ(field_int16(" 5"), 5);
  EXPECT_EQ(field_int16("70000"), 4464);
}

TEST(CatalogWordNumber, KeepsAll32BitsAndRefusesWiderValues) {
  struct Case {
    std::string_view word;
    std::int32_t value;
  };
  // Unlike read_int32, which turns 4294967297 into 1, a value too wide gives 0 here. The magnitude
  // 2^31 is accepted with a minus sign only. The long row of nines is refused as soon as the value
  // passes that limit, before the 64-bit sum can overflow.
  const Case cases[] = {
      {"07530", 7530},
      {"43017", 43017},  // would have been -22519 in 16 bits
      {"99999", 99999},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"2147483648", 0},
      {"-2147483649", 0},
      {"4294967297", 0},
      {"99999999999999999999999", 0},
      {"+12", 12},
      {"-5", -5},
      {"12ab", 12},
      {"number:", 0},
      {"-", 0},
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(catalog_word_number(c.word), c.value) << c.word;
}

TEST(TleCatalogNumber, DecodesAlpha5AndReadsEverythingElseAsAnInteger) {
  struct Case {
    std::string_view columns;
    std::int32_t value;
  };
  const Case cases[] = {
      {"25544", 25544},  {"07530", 7530},   {" 1234", 1234},   {"99999", 99999},  {"A0000", 100000},
      {"E8493", 148493}, {"H9999", 179999}, {"J0000", 180000}, {"N9999", 229999}, {"P0000", 230000},
      {"Z9999", 339999}, {"I1234", 0},      {"O1234", 0},      {"a1234", 0},      {"A123 ", 0},
      {"A 123", 0},      {"AAAAA", 0},      {"     ", 0},      {"-1234", -1234},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tle_catalog_number(c.columns), c.value) << '"' << c.columns << '"';
}

}  // namespace

TEST(TleCatalogColumns, WritesWhatTheReaderDecodes) {
  EXPECT_EQ(tle_catalog_columns(0), "00000");
  EXPECT_EQ(tle_catalog_columns(7646), "07646");
  EXPECT_EQ(tle_catalog_columns(99999), "99999");
  EXPECT_EQ(tle_catalog_columns(100057), "A0057");
  EXPECT_EQ(tle_catalog_columns(180000), "J0000");  // no I
  EXPECT_EQ(tle_catalog_columns(230001), "P0001");  // no O
  EXPECT_EQ(tle_catalog_columns(339999), "Z9999");
  // 340000 / 10000 - 10 = 24, one past the last of the 24 letters.
  EXPECT_EQ(tle_catalog_columns(340000), std::nullopt);
  EXPECT_EQ(tle_catalog_columns(-1), std::nullopt);
  // The step of 7 shares no factor with 10000, so the sweep meets every ending of four digits and
  // many numbers under each letter.
  for (std::int32_t number = 0; number <= 339999; number += 7)
    ASSERT_EQ(tle_catalog_number(*tle_catalog_columns(number)), number) << number;
}
