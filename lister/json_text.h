#pragma once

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

// A JSON number with `decimals` places ("-0.000" written as "0.000").
std::string json_number(double value, int decimals);
