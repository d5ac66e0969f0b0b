#include "statistics/page/json_writer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

TEST(JsonWriter, NestsSeparatesAndEscapesAsAParserReadsIt) {
  JsonWriter out;
  out.begin_object();
  out.field("plain", "caf\xC3\xA9");
  out.field("escaped", std::string_view("\"\\\x01\n/", 5));
  out.cp437_field("cp437", "n\xF8");  // the degree sign of code page 437
  out.key("list");
  out.begin_array();
  out.number(-12);
  out.boolean(false);
  out.null();
  out.begin_object();
  out.end_object();
  out.begin_array();
  out.end_array();
  out.end_array();
  out.field("last", std::int64_t{9007199254740993});
  out.end_object();
  EXPECT_EQ(out.bytes(),
            "{\"plain\":\"caf\xC3\xA9\",\"escaped\":\"\\\"\\\\\\u0001\\u000a/\",\"cp437\":"
            "\"n\xC2\xB0\",\"list\":[-12,false,null,{},[]],\"last\":9007199254740993}");
  const nlohmann::json parsed = nlohmann::json::parse(out.bytes());
  EXPECT_EQ(parsed["escaped"], std::string("\"\\\x01\n/"));
  EXPECT_EQ(parsed["last"].get<std::int64_t>(), 9007199254740993);
}
