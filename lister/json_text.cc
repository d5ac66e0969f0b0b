#include "lister/json_text.h"

#include <algorithm>
#include <array>
#include <cstdio>

std::string json_string(const std::string& text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

namespace {

// The bytes a JSON string cannot hold as they are: quotes, backslashes, control characters.
constexpr std::array<bool, 256> ESCAPED = [] {
  std::array<bool, 256> escaped{};
  for (int c = 0; c < 0x20; ++c) escaped[static_cast<std::size_t>(c)] = true;
  escaped['"'] = escaped['\\'] = true;
  return escaped;
}();

}  // namespace

char* put_json_string(char* at, std::string_view text) {
  *at++ = '"';
  for (std::size_t from = 0; from < text.size();) {
    // Runs that need no escape, most of any text, go at once.
    std::size_t end = from;
    while (end < text.size() && !ESCAPED[static_cast<unsigned char>(text[end])]) ++end;
    at = std::copy(text.data() + from, text.data() + end, at);
    if (end == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[end]);
    if (byte == '"' || byte == '\\') {
      *at++ = '\\';
      *at++ = static_cast<char>(byte);
    } else {
      constexpr char HEX[] = "0123456789abcdef";
      at = std::copy_n("\\u00", 4, at);
      *at++ = HEX[byte >> 4];
      *at++ = HEX[byte & 0xF];
    }
    from = end + 1;
  }
  *at++ = '"';
  return at;
}

void append_json_string(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.resize(start + json_string_room(text.size()));
  out.resize(static_cast<std::size_t>(put_json_string(out.data() + start, text) - out.data()));
}

std::string json_number(double value, int decimals) {
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  if (out.find_first_not_of("-0.") == std::string::npos && out[0] == '-') out.erase(0, 1);
  return out;
}
