// CSV both ways, and the UTF-8 check the history's reading makes first.
#include "statistics/history/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<CsvRecord> records_of(std::string_view text) {
  auto parsed = parse_csv(text);
  if (const CsvFault* fault = std::get_if<CsvFault>(&parsed)) {
    ADD_FAILURE() << "fault on line " << fault->line << " of " << text;
    return {};
  }
  return std::get<CsvText>(parsed).records;
}

}  // namespace

TEST(Csv, ReadsQuotedFieldsLineEndsAndEmptyFields) {
  const std::vector<CsvRecord> records = records_of(
      "a,\"b,c\",\"say \"\"hi\"\"\"\r\n"
      "\"two\r\nlines\",,\"\"\r\n"
      "\n"  // empty lines hold no record
      "lf,only\n"
      "last,no end");
  const std::vector<CsvRecord> expected = {
      {"a", "b,c", "say \"hi\""}, {"two\r\nlines", "", ""}, {"lf", "only"}, {"last", "no end"}};
  EXPECT_EQ(records, expected);
  const auto parsed = parse_csv("a\r\n\"x\r\ny\",z\r\n\r\nw\r\n");
  EXPECT_EQ(std::get<CsvText>(parsed).lines, (std::vector<std::size_t>{1, 2, 5}));
}

TEST(Csv, FaultsNameTheirLine) {
  struct Case {
    std::string_view text;
    std::size_t line;
  };
  const Case cases[] = {
      {"a,b\r\nc\"d,e\r\n", 2},      // a quote inside an unquoted field
      {"a,b\r\n\"c\"d,e\r\n", 2},    // text after the closing quote
      {"a,b\r\nc,d\re\r\n", 2},      // a lone CR
      {"a\r\nb\r\n\"open\r\nx", 3},  // never closed: the line it opened on
      {"\"x\"\"", 1},
  };
  for (const Case& c : cases) {
    const auto parsed = parse_csv(c.text);
    ASSERT_TRUE(std::holds_alternative<CsvFault>(parsed)) << c.text;
    EXPECT_EQ(std::get<CsvFault>(parsed).line, c.line) << c.text;
  }
}

TEST(Csv, WrittenRecordsReadBackAsTheyWere) {
  const std::vector<CsvRecord> records = {
      {"plain", "with,comma", "with \"quotes\"", "two\r\nlines", "", "caf\xC3\xA9"},
      {""},  // one empty field must not read back as an empty line
      {"a", ""}};
  std::string text;
  for (const CsvRecord& record : records) append_csv_record(text, record);
  EXPECT_EQ(text.substr(0, text.find("\xA9\r\n") + 3),
            "plain,\"with,comma\",\"with \"\"quotes\"\"\",\"two\r\nlines\",,caf\xC3\xA9\r\n");
  EXPECT_EQ(records_of(text), records);
}

TEST(Csv, Utf8CheckFindsTheLineOfTheFirstBadByte) {
  struct Case {
    std::string_view text;
    std::size_t line;
  };
  const Case cases[] = {
      {"caf\xC3\xA9\r\n\xE2\x82\xAC \xF0\x9F\x93\xA1", 0},  // 2, 3 and 4 bytes
      {"ok\r\nLatin-1 caf\xE9\r\n", 2},
      {"\xC0\xAF", 1},          // overlong
      {"a\n\xED\xA0\x80", 2},   // a surrogate
      {"\xF4\x90\x80\x80", 1},  // past U+10FFFF
      {"cut \xE2\x82", 1},      // cut short at the end
      {"\x82", 1},              // code page 437 e-acute
  };
  for (const Case& c : cases) EXPECT_EQ(first_line_not_utf8(c.text), c.line) << c.text;
}
