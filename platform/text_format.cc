/*
 * Fills the placeholders of a text in one pass over the pattern, so a "%" inside an inserted value
 * is not read as a placeholder.
 */
#include "platform/text_format.h"

#include <vector>

std::string format_text(std::string_view pattern, std::initializer_list<TextArg> args) {
  std::string out;
  const std::vector<TextArg> values(args);
  std::size_t next = 0;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    const char c = pattern[at];
    if (c != '%' || at + 1 == pattern.size()) {
      out += c;
      continue;
    }
    const char kind = pattern[at + 1];
    if (kind == '%') {
      out += '%';
      ++at;
      continue;
    }
    // Only the "%" is copied here; the next turn copies the letter, so "%x" comes out as "%x".
    if ((kind != 'd' && kind != 'u' && kind != 's') || next == values.size()) {
      out += c;
      continue;
    }
    const TextArg& value = values[next++];
    // The type of the value decides how it is written, not the letter: a number given for %s still
    // comes out in digits.
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
      out += std::to_string(*number);
    } else {
      out += std::get<std::string_view>(value);
    }
    ++at;
  }
  return out;
}
