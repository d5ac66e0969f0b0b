#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// A JSON string of UTF-8 text: quotes and backslashes escaped, control characters as \u00XX.
std::string json_string(const std::string& text);
void append_json_string(std::string& out, std::string_view text);
// The same written from `at`, which has json_string_room(size) bytes; the end of it.
constexpr std::size_t json_string_room(std::size_t size) { return 6 * size + 2; }
char* put_json_string(char* at, std::string_view text);

// A number's text as written when JSON allows its form (".5", "+1" and "051.6" it does not),
// else the shortest text of its value; a text that is no finite number as a JSON string.
// Written from `at`, which has json_number_room(size) bytes; the end of it.
constexpr std::size_t json_number_room(std::size_t size) { return json_string_room(size) + 32; }
char* put_json_number(char* at, std::string_view text);

// A member of an object, the text before its value ("{" or ",", the quoted key and a colon)
// in a slot that is copied whole, the next member written over its tail.
inline constexpr std::size_t JSON_KEY_SLOT = 32;
struct JsonKey {
  std::array<char, JSON_KEY_SLOT> slot{};
  std::size_t size = 0;
  bool is_string = false;  // else a number
};
constexpr JsonKey json_key(std::string_view name, bool first, bool is_string) {
  JsonKey key;
  key.slot[key.size++] = first ? '{' : ',';
  key.slot[key.size++] = '"';
  for (const char c : name) key.slot[key.size++] = c;
  key.slot[key.size++] = '"';
  key.slot[key.size++] = ':';
  key.is_string = is_string;
  return key;
}
// An object of one value a key, written from `at`, while there is room before `end` (the
// json_member_room of each value and one byte); nullptr when there is not, or when a value
// is empty and `empty_allowed` is false. With room for values of JSON_SHORT_VALUE bytes, the
// room is looked at only after a longer one.
constexpr std::size_t json_member_room(std::size_t size) {
  return JSON_KEY_SLOT + json_number_room(size);
}
inline constexpr std::size_t JSON_SHORT_VALUE = 64;
char* put_json_object(char* at, const char* end, std::span<const JsonKey> keys,
                      const std::string_view* values, bool empty_allowed);

// A JSON number with `decimals` places ("-0.000" written as "0.000").
std::string json_number(double value, int decimals);
