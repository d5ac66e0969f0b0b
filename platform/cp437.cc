/*
 * Converts text between code page 437 and UTF-8, and decides from the locale variables whether a
 * text needs converting at all. Both directions share one table of the upper 128 bytes: one
 * indexes it by byte, the other searches it by code point, so a change to the table changes both.
 * Runs of ASCII skip the table. The locale test reads the environment anew on every call, and
 * text_for_locale uses its answer to convert the text or copy it unchanged.
 */
#include "platform/cp437.h"

#include <cctype>

#include "platform/ascii.h"

namespace {

// Unicode code points of bytes 128 to 255.
constexpr char32_t HIGH_HALF[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Three bytes are the longest form written, which is enough because the largest code in HIGH_HALF
// is 0x25A0; a code of 0x10000 or more would need a fourth. For 0x00B0 the two-byte branch gives
// 0xC0 | 2 = 0xC2, then 0x80 | 0x30 = 0xB0.
void append_utf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Dropping "-" and "_" and lowering the rest lets one search find each usual spelling:
// "fr_FR.UTF-8" becomes "frfr.utf8" and "en_US.utf8" becomes "enus.utf8".
bool names_utf8(std::string_view locale) {
  std::string lower;
  for (char c : locale) {
    if (c != '-' && c != '_')
      lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower.find("utf8") != std::string::npos;
}

}  // namespace

std::string cp437_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Runs of ASCII, most of any text, are copied whole.
    const std::size_t end = first_non_ascii(text, at);
    out.append(text.substr(at, end - at));
    if (end == text.size()) break;
    at = end;
    // The cast comes first because a plain char may be signed, and a byte such as 0xF8 would then
    // give a negative index. Here 0xF8 - 0x80 = 120, the entry 0x00B0.
    append_utf8(out, HIGH_HALF[static_cast<unsigned char>(text[at]) - 0x80]);
  }
  return out;
}

std::string utf8_to_cp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // The loop header does not advance: a malformed sequence moves on by one byte, a good one by its
  // whole length.
  for (std::size_t at = 0; at < text.size();) {
    // Runs of ASCII, most of any name, are copied whole.
    const std::size_t ascii_end = first_non_ascii(text, at);
    out.append(text.substr(at, ascii_end - at));
    at = ascii_end;
    if (at == text.size()) break;
    const auto lead = static_cast<unsigned char>(text[at]);
    // The high bits of the lead byte give the length of the sequence. Zero marks a byte that
    // cannot start one: a continuation byte (0x80 to 0xBF) or 0xF8 and above.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    char32_t code = length == 1   ? lead
                    : length == 2 ? lead & 0x1F
                    : length == 3 ? lead & 0x0F
                                  : lead & 0x07;
    // The length is checked against the end of the text before the loop reads any continuation
    // byte, so a sequence cut off at the end counts as malformed.
    bool well_formed = length != 0 && at + length <= text.size();
    for (std::size_t i = 1; well_formed && i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      well_formed = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    // The least code of each length: a smaller one is an overlong form.
    static constexpr char32_t SHORTEST[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (!well_formed || code < SHORTEST[length] || code > 0x10FFFF) {
      out += '?';
      ++at;
      continue;
    }
    at += length;
    if (code < 0x80) {
      out += static_cast<char>(code);
      continue;
    }
    // Stays "?" when the search below finds no entry. No code stands twice in the table, so a
    // match gives back the one byte that cp437_to_utf8 would turn into this code.
    char shown = '?';
    for (std::size_t i = 0; i < 128; ++i) {
      if (HIGH_HALF[i] == code) shown = static_cast<char>(0x80 + i);
    }
    out += shown;
  }
  return out;
}

bool locale_is_utf8(const char* lc_all, const char* lc_ctype, const char* lang) {
  // The first variable that is set and not empty decides, as the C library does.
  for (const char* value : {lc_all, lc_ctype, lang}) {
    // A set value ends the search even when it does not name UTF-8: LC_ALL=C gives false whatever
    // LANG holds.
    if (value != nullptr && *value != '\0') return names_utf8(value);
  }
  return false;
}

bool environment_locale_is_utf8() {
  return locale_is_utf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

std::string text_for_locale(std::string_view text) {
  return environment_locale_is_utf8() ? cp437_to_utf8(text) : std::string(text);
}
