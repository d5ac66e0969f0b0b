/*
 * Checks the exact text a JsonWriter gives, down to its commas and escapes, for objects and arrays
 * nested in each other and for keys prepared beforehand as JsonKeys. Both tests start with room
 * for a single byte, so growth is exercised along with the format. Each closes its outermost value
 * before take() hands over the text.
 */
#include "statistics/page/json_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

TEST(JsonWriter, NestsSeparatesAndEscapesAsAParserReadsIt) {
  JsonWriter out(1);  // room for one byte: it grows on the way
  out.begin_object();
  out.field("plain", "caf\xC3\xA9");
  // Five bytes: quote, backslash, a control byte, line feed and slash. The first four must come
  // out escaped, the slash as it is.
  out.field("escaped", std::string_view("\"\\\x01\n/", 5));
  out.cp437_field("cp437", "n\xF8");  // the degree sign of code page 437
  out.key_text("li\"st");
  out.begin_array();
  out.number(-12);
  // The one 64-bit value whose negation does not fit the type.
  out.number(INT64_MIN);
  out.number(9);
  out.number(10);
  out.boolean(false);
  out.null();
  out.begin_object();
  out.end_object();
  out.begin_array();
  out.end_array();
  out.end_array();
  // This is 2^53 + 1, which a double cannot hold: through floating point it would come back as
  // 9007199254740992.
  out.field("last", std::int64_t{9007199254740993});
  out.end_object();
  const std::string text = out.take();
  EXPECT_EQ(
      text,
      "{\"plain\":\"caf\xC3\xA9\",\"escaped\":\"\\\"\\\\\\u0001\\u000a/\",\"cp437\":"
      "\"n\xC2\xB0\",\"li\\\"st\":[-12,-9223372036854775808,9,10,false,null,{},[]],\"last\":9007199254740993}");
  const nlohmann::json parsed = nlohmann::json::parse(text);
  EXPECT_EQ(parsed["escaped"], std::string("\"\\\x01\n/"));
  EXPECT_EQ(parsed["last"].get<std::int64_t>(), 9007199254740993);
}

TEST(JsonWriter, RowsOfSharedKeysAndArraysOfNumbers) {
  const std::string_view names[] = {"DIR", "M.K", "a\"b"};
  const JsonKeys keys(names);
  JsonWriter out(1);
  out.begin_array();
  for (const std::array<std::int64_t, 3> row :
       {std::array<std::int64_t, 3>{0, -1, 12}, std::array<std::int64_t, 3>{INT64_MAX, 5, 6}}) {
    out.begin_object();
    out.field("call", "F6ABC");
    out.number_fields(keys, row);
    out.key("hours");
    out.numbers(row);
    out.end_object();
  }
  out.begin_object();
  // No comma may stand before the first key here, while the second call in the same object must
  // put one before "a".
  out.number_fields(keys, std::array<std::int64_t, 3>{1, 2, 3});  // first in its object
  const std::string_view long_names[] = {"a", "messages_received_forward"};
  out.number_fields(JsonKeys(long_names), std::array<std::int64_t, 2>{7, 8});
  out.end_object();
  out.numbers(std::array<std::int64_t, 0>{});
  out.end_array();
  EXPECT_EQ(out.take(),
            "[{\"call\":\"F6ABC\",\"DIR\":0,\"M.K\":-1,\"a\\\"b\":12,\"hours\":[0,-1,12]},"
            "{\"call\":\"F6ABC\",\"DIR\":9223372036854775807,\"M.K\":5,\"a\\\"b\":6,"
            "\"hours\":[9223372036854775807,5,6]},{\"DIR\":1,\"M.K\":2,\"a\\\"b\":3,\"a\":7,"
            "\"messages_received_forward\":8},[]]");
}
