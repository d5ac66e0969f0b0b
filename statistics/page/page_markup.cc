#include "statistics/page/page_markup.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/cp437.h"
#include "statistics/history/csv.h"

namespace {

// Markup characters as entities; the text's control bytes are already "?".
std::string escaped(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        safe += "&amp;";
        break;
      case '<':
        safe += "&lt;";
        break;
      case '>':
        safe += "&gt;";
        break;
      case '"':
        safe += "&quot;";
        break;
      case '\'':
        safe += "&#39;";
        break;
      default:
        safe += c;
    }
  }
  return safe;
}

}  // namespace

std::string html_text(std::string_view cp437) {
  // Most texts are printable ASCII without a markup character: they stand as they are.
  const bool plain = std::all_of(cp437.begin(), cp437.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 32 && byte < 127 && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
  });
  if (plain) return std::string(cp437);
  return cp437_to_utf8(escaped(shown_from_input(cp437)));
}

std::string html_of_utf8(std::string_view utf8) { return escaped(shown_from_input(utf8)); }

std::string name_as_typed(std::string_view typed) {
  return first_line_not_utf8(typed) == 0 ? std::string(typed) : cp437_to_utf8(typed);
}

std::string_view label_of(std::string_view report_text) {
  constexpr std::string_view TRIMMED = " :.*";
  const std::size_t first = report_text.find_first_not_of(TRIMMED);
  if (first == std::string_view::npos) return {};
  const std::size_t last = report_text.find_last_not_of(TRIMMED);
  return report_text.substr(first, last - first + 1);
}

std::string number_text(std::int64_t value) { return std::to_string(value); }
