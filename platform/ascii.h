#pragma once

#include <string>
#include <string_view>

// Letter case as the target system folds it: ASCII letters only, whatever the locale, so
// that bytes above 127 (code page 437 accents) stay as they are.
inline std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// "0" to "9" only, whatever the locale.
constexpr bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
