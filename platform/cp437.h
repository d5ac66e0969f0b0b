#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ascii.h"

// The bytes after a UTF-8 byte order mark, if there is one.
constexpr std::string_view without_byte_order_mark(std::string_view bytes) {
  if (bytes.starts_with(UTF8_BYTE_ORDER_MARK)) bytes.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
  return bytes;
}

// Code page 437 to UTF-8. Bytes below 128 stay as they are (control characters included).
std::string cp437_to_utf8(std::string_view text);

// UTF-8 to code page 437: a character without a code page 437 form, and each byte of a
// malformed sequence, becomes "?".
std::string utf8_to_cp437(std::string_view text);

// True when the locale's character set (LC_ALL, else LC_CTYPE, else LANG) is UTF-8.
bool locale_is_utf8(const char* lc_all, const char* lc_ctype, const char* lang);
bool environment_locale_is_utf8();

// The text as this process's locale shows it: UTF-8 where the locale says so, else the bytes.
std::string text_for_locale(std::string_view text);
