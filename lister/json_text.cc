#include "lister/json_text.h"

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

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  std::size_t at = 0;
  while (true) {
    // Runs that need no escape, most of any text, go at once.
    std::size_t end = at;
    while (end < text.size() && !ESCAPED[static_cast<unsigned char>(text[end])]) ++end;
    out.append(text.data() + at, end - at);
    if (end == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[end]);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    }
    at = end + 1;
  }
  out += '"';
}

std::string json_number(double value, int decimals) {
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  if (out.find_first_not_of("-0.") == std::string::npos && out[0] == '-') out.erase(0, 1);
  return out;
}
