/*
 * Makes text and numbers ready for the page. Text takes a short path when it is plain ASCII;
 * otherwise control bytes are replaced, markup characters escaped and the result converted to
 * UTF-8, in that order. Numbers go through a small stack buffer straight into the page's string.
 */
#include "statistics/page/page_markup.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/cp437.h"
#include "statistics/history/csv.h"
#include "statistics/page/decimal.h"

namespace {

// Markup characters as entities; the text's control bytes are already "?".
std::string escaped(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  // One pass over the input, so the "&" of an entity just added is not escaped again.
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

// Printable ASCII without a markup character: such a text stands as it is, as most do.
bool plain_html(std::string_view cp437) {
  return std::all_of(cp437.begin(), cp437.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 32 && byte < 127 && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
  });
}

}  // namespace

std::string html_text(std::string_view cp437) {
  if (plain_html(cp437)) return std::string(cp437);
  // The entities are ASCII, which the conversion to UTF-8 leaves unchanged.
  return cp437_to_utf8(escaped(shown_from_input(cp437)));
}

void put_html(std::string& out, std::string_view cp437) {
  if (plain_html(cp437))
    out.append(cp437);
  else
    out.append(html_text(cp437));
}

void put_number(std::string& out, std::int64_t value) {
  char digits[DECIMAL_ROOM];
  out.append(digits, write_decimal(digits, value));
}

// 7 gives "07" and 123 stays "123"; a negative value gets no zero in front.
void put_two_digits(std::string& out, int value) {
  if (value >= 0 && value < 10) out += '0';
  put_number(out, value);
}

// Nothing is escaped here, and `attributes` needs its own leading blank because it follows the tag
// name directly.
void put_element(std::string& out, std::string_view tag, std::string_view content,
                 std::string_view attributes) {
  put(out, "<", tag, attributes, ">", content, "</", tag, ">");
}

std::string html_of_utf8(std::string_view utf8) { return escaped(shown_from_input(utf8)); }

std::string name_as_typed(std::string_view typed) {
  return first_line_not_utf8(typed) == 0 ? std::string(typed) : cp437_to_utf8(typed);
}

// " Users : " becomes "Users", and a text of nothing but trimmed characters becomes empty. The
// result points into the argument, which must outlive it.
std::string_view label_of(std::string_view report_text) {
  constexpr std::string_view TRIMMED = " :.*";
  const std::size_t first = report_text.find_first_not_of(TRIMMED);
  if (first == std::string_view::npos) return {};
  const std::size_t last = report_text.find_last_not_of(TRIMMED);
  return report_text.substr(first, last - first + 1);
}

std::string number_text(std::int64_t value) { return std::to_string(value); }
