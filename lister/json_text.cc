#include "lister/json_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "elements/decimal.h"
#include "platform/ascii.h"

std::string json_string(const std::string& text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

namespace {

// Texts of a JSON object are short: most are seen and copied as two words. A word's bytes
// are in the order of the text only on a little-endian machine, which this needs; elsewhere
// the texts go a byte at a time.
constexpr bool WORDS_IN_TEXT_ORDER = std::endian::native == std::endian::little;
constexpr std::size_t SHORT_TEXT = 16;

std::uint64_t load8(const char* from) {
  std::uint64_t word;
  std::memcpy(&word, from, sizeof word);
  return word;
}
std::uint32_t load4(const char* from) {
  std::uint32_t word;
  std::memcpy(&word, from, sizeof word);
  return word;
}
void store8(char* to, std::uint64_t word) { std::memcpy(to, &word, sizeof word); }
void store4(char* to, std::uint64_t word) {
  const auto half = static_cast<std::uint32_t>(word);
  std::memcpy(to, &half, sizeof half);
}

// A text of 1 to 16 bytes in two words, read without going past it: from 8 bytes on, its
// first and last eight (which may overlap); from 4, its first and last four in `first`;
// below 4, bytes 0, size / 2 and size - 1 in the low bytes of `first`, the rest zero.
struct ShortText {
  std::uint64_t first;
  std::uint64_t last;
  std::size_t size;
};
[[gnu::always_inline]] inline ShortText short_text(std::string_view text) {
  const char* const from = text.data();
  const std::size_t size = text.size();
  if (size >= 8) return {load8(from), load8(from + size - 8), size};
  if (size >= 4) return {load4(from) | std::uint64_t{load4(from + size - 4)} << 32, 0, size};
  return {std::uint64_t{static_cast<unsigned char>(from[0])} |
              std::uint64_t{static_cast<unsigned char>(from[size / 2])} << 8 |
              std::uint64_t{static_cast<unsigned char>(from[size - 1])} << 16,
          0, size};
}
// Writes its bytes from `at`, and up to three bytes more past them; the end of it.
[[gnu::always_inline]] inline char* put_short_text(char* at, const ShortText& text) {
  if (text.size >= 8) {
    store8(at, text.first);
    store8(at + text.size - 8, text.last);
  } else if (text.size >= 4) {
    store4(at, text.first);
    store4(at + text.size - 4, text.first >> 32);
  } else {
    store4(at, text.first);
  }
  return at + text.size;
}

// The bytes a JSON string cannot hold as they are: quotes, backslashes, control characters.
constexpr std::array<bool, 256> ESCAPED = [] {
  std::array<bool, 256> escaped{};
  for (int c = 0; c < 0x20; ++c) escaped[static_cast<std::size_t>(c)] = true;
  escaped['"'] = escaped['\\'] = true;
  return escaped;
}();
constexpr bool any_escaped(std::uint64_t word) {
  return (bytes_below(word, 0x20) | bytes_equal(word, '"') | bytes_equal(word, '\\')) != 0;
}
[[gnu::always_inline]] inline bool any_escaped(const ShortText& text) {
  if (text.size >= 8) return any_escaped(text.first) || any_escaped(text.last);
  // Below 4 bytes the zeros past them are made letters, which need no escape.
  return any_escaped(text.size >= 4 ? text.first : text.first | 0x4141414141000000);
}

// How much of a longer text goes out as it is, by words, written from `at`: all of it, or a
// start of whole words before the first word that holds a byte to escape.
std::size_t put_plain_words(char* at, std::string_view text) {
  const char* const from = text.data();
  const std::size_t size = text.size();
  std::size_t done = 0;
  for (; done + 8 <= size; done += 8) {
    const std::uint64_t word = load8(from + done);
    if (any_escaped(word)) return done;
    store8(at + done, word);
  }
  if (done == size) return size;
  const std::uint64_t last = load8(from + size - 8);  // overlaps words already written
  if (any_escaped(last)) return done;
  store8(at + size - 8, last);
  return size;
}

// Kept out of line, so that the short texts' way takes no stack frame.
[[gnu::noinline]] char* put_escaped_from(char* at, std::string_view text, std::size_t from) {
  while (from < text.size()) {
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

// Inline in the object's loop, as the helpers of short texts are: calls would cost about
// as much as the work.
[[gnu::always_inline]] inline char* put_string(char* at, std::string_view text) {
  *at++ = '"';
  const std::size_t size = text.size();
  if (WORDS_IN_TEXT_ORDER && size != 0 && size <= SHORT_TEXT) {
    const ShortText words = short_text(text);
    if (!any_escaped(words)) {
      at = put_short_text(at, words);
      *at++ = '"';
      return at;
    }
    return put_escaped_from(at, text, 0);
  }
  if (WORDS_IN_TEXT_ORDER && size > SHORT_TEXT && size <= 2 * SHORT_TEXT) {
    // The first sixteen bytes and the last, which may overlap: an epoch, a long name.
    const ShortText head = short_text(text.substr(0, SHORT_TEXT));
    const ShortText tail = short_text(text.substr(size - SHORT_TEXT));
    if (!any_escaped(head) && !any_escaped(tail)) {
      put_short_text(at, head);
      at = put_short_text(at + size - SHORT_TEXT, tail);
      *at++ = '"';
      return at;
    }
  }
  const std::size_t plain = WORDS_IN_TEXT_ORDER ? put_plain_words(at, text) : 0;
  return put_escaped_from(at + plain, text, plain);
}

}  // namespace

char* put_json_string(char* at, std::string_view text) { return put_string(at, text); }

void append_json_string(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.resize(start + json_string_room(text.size()));
  out.resize(static_cast<std::size_t>(put_json_string(out.data() + start, text) - out.data()));
}

namespace {

// The number forms JSON allows: no "+", no leading zeros, a digit on both sides of a point.
bool is_json_number(std::string_view text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  const auto digits = [&] {
    const char* const start = at;
    while (at != end && is_ascii_digit(*at)) ++at;
    return at != start;
  };
  if (at != end && *at == '-') ++at;
  if (at != end && *at == '0') {
    ++at;
  } else if (!digits()) {
    return false;
  }
  if (at != end && *at == '.') {
    ++at;
    if (!digits()) return false;
  }
  if (at != end && (*at == 'e' || *at == 'E')) {
    ++at;
    if (at != end && (*at == '+' || *at == '-')) ++at;
    if (!digits()) return false;
  }
  return at == end;
}

// One bit a byte, from the high bits of a word's bytes: no two products of the multiply
// meet, so nothing carries.
constexpr unsigned byte_bits(std::uint64_t high_bits) {
  return static_cast<unsigned>(((high_bits >> 7) * 0x0102040810204080) >> 56);
}
// The high bit of each byte that is no digit, for bytes below 128: a digit's byte, its
// "0" taken away, is below 10, and the sum carries into no other byte.
constexpr std::uint64_t nondigit_bytes(std::uint64_t word) {
  return ((word ^ (BYTE_ONES * '0')) + BYTE_ONES * (0x80 - 10)) & BYTE_HIGH_BITS;
}
// A bit for each byte of the text that is no digit, by its place.
[[gnu::always_inline]] inline unsigned nondigit_places(const ShortText& text) {
  const unsigned first = byte_bits(nondigit_bytes(text.first));
  if (text.size >= 8) return first | byte_bits(nondigit_bytes(text.last)) << (text.size - 8);
  if (text.size >= 4) return (first & 0xF) | (first >> 4) << (text.size - 4);
  return first & ((1u << text.size) - 1);
}

// is_json_number for a text of ASCII bytes, from the places of its bytes that are no digit:
// each run of digits ends at the next of them.
[[gnu::always_inline]] inline bool is_json_number(std::string_view text, unsigned nondigits) {
  const char* const from = text.data();
  const auto size = static_cast<unsigned>(text.size());
  const auto next_nondigit = [&] {
    return nondigits == 0 ? size : static_cast<unsigned>(std::countr_zero(nondigits));
  };
  const auto pass_nondigit = [&] { nondigits &= nondigits - 1; };
  unsigned whole = 0;
  if (from[0] == '-') {
    pass_nondigit();
    whole = 1;
  }
  unsigned at = next_nondigit();
  if (at == whole || (from[whole] == '0' && at != whole + 1)) return false;
  if (at < size && from[at] == '.') {
    pass_nondigit();
    const unsigned decimals = at + 1;
    at = next_nondigit();
    if (at == decimals) return false;
  }
  if (at < size && (from[at] == 'e' || from[at] == 'E')) {
    pass_nondigit();
    ++at;
    if (at < size && (from[at] == '+' || from[at] == '-')) {
      pass_nondigit();
      ++at;
    }
    return at < size && nondigits == 0;
  }
  return at == size;
}

[[gnu::noinline]] char* put_json_number_of_value(char* at, std::string_view text) {
  if (char* const end = put_shortest_decimal(at, text)) return end;
  const std::optional<double> value = decimal_real(text);
  if (value && std::isfinite(*value)) return std::to_chars(at, at + 32, *value).ptr;
  return put_json_string(at, text);
}

[[gnu::always_inline]] inline char* put_number(char* at, std::string_view text) {
  if (WORDS_IN_TEXT_ORDER && !text.empty() && text.size() <= SHORT_TEXT) {
    const ShortText words = short_text(text);
    if (((words.first | words.last) & BYTE_HIGH_BITS) == 0) {
      if (is_json_number(text, nondigit_places(words))) return put_short_text(at, words);
      return put_json_number_of_value(at, text);
    }
  }
  if (is_json_number(text)) return std::copy(text.begin(), text.end(), at);
  return put_json_number_of_value(at, text);
}

}  // namespace

char* put_json_number(char* at, std::string_view text) { return put_number(at, text); }

char* put_json_object(char* at, const char* end, std::span<const JsonKey> keys,
                      const std::string_view* values, bool empty_allowed) {
  bool only_short =
      static_cast<std::size_t>(end - at) > keys.size() * json_member_room(JSON_SHORT_VALUE);
  for (const JsonKey& key : keys) {
    const std::string_view value = *values++;
    if (!only_short || value.size() - 1 >= JSON_SHORT_VALUE) {  // empty or long
      only_short = false;
      if ((value.empty() && !empty_allowed) ||
          static_cast<std::size_t>(end - at) <= json_member_room(value.size()))
        return nullptr;
    }
    std::memcpy(at, key.slot.data(), JSON_KEY_SLOT);
    at += key.size;
    at = key.is_string ? put_string(at, value) : put_number(at, value);
  }
  *at++ = '}';
  return at;
}

std::string json_number(double value, int decimals) {
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  if (out.find_first_not_of("-0.") == std::string::npos && out[0] == '-') out.erase(0, 1);
  return out;
}
