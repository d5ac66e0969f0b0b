#include "platform/console.h"

#include "platform/ascii.h"

void append_shown_from_input(std::string& out, std::string_view text) {
  std::size_t at = first_control_character(text, 0);
  const std::size_t first = out.size();
  out.append(text);
  while (at < text.size()) {
    out[first + at] = '?';
    at = first_control_character(text, at + 1);
  }
}

std::string shown_from_input(std::string_view text) {
  std::string out;
  append_shown_from_input(out, text);
  return out;
}
