#include "statistics/page/json_writer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

TEST(JsonWriter, NestsSeparatesAndEscapesAsAParserReadsIt) {
  JsonWriter out(1);  // room for one byte: it grows on the way
  out.begin_object();
  out.field("plain", "caf\xC3\xA9");
  out.field("escaped", std::string_view("\"\\\x01\n/", 5));
  out.cp437_field("cp437", "n\xF8");  // the degree sign of code page 437
  out.key_text("li\"st");
  out.begin_array();
  out.number(-12);
  out.number(INT64_MIN);
  out.boolean(false);
  out.null();
  out.begin_object();
  out.end_object();
  out.begin_array();
  out.end_array();
  out.end_array();
  out.field("last", std::int64_t{9007199254740993});
  out.end_object();
  const std::string text = out.take();
  EXPECT_EQ(
      text,
      "{\"plain\":\"caf\xC3\xA9\",\"escaped\":\"\\\"\\\\\\u0001\\u000a/\",\"cp437\":"
      "\"n\xC2\xB0\",\"li\\\"st\":[-12,-9223372036854775808,false,null,{},[]],\"last\":9007199254740993}");
  const nlohmann::json parsed = nlohmann::json::parse(text);
  EXPECT_EQ(parsed["escaped"], std::string("\"\\\x01\n/"));
  EXPECT_EQ(parsed["last"].get<std::int64_t>(), 9007199254740993);
}

TEST(JsonName, APlainNameOnlyWhenItHoldsNothingToEscape) {
  EXPECT_EQ(JsonName::plain("M.K")->view(), "M.K");
  for (const std::string_view name : {"a\"b", "a\\b", "a\tb"})
    EXPECT_FALSE(JsonName::plain(name)) << name;
}
