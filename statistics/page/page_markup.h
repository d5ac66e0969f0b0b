#pragma once

// Small pieces of the page's markup shared by its charts and its sections.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "statistics/page/decimal.h"

// Code page 437 text from the log, the configuration or the texts, made safe for HTML:
// control bytes become "?", the markup characters entities, the rest UTF-8.
std::string html_text(std::string_view cp437);
// The same for UTF-8 text (from the history).
std::string html_of_utf8(std::string_view utf8);
// A name from the command line as UTF-8: as typed when it is UTF-8, else read as code page 437.
std::string name_as_typed(std::string_view typed);
// A report text made a label: without its surrounding blanks, and without the colon or the
// full stop that end it in the report.
std::string_view label_of(std::string_view report_text);
std::string number_text(std::int64_t value);

// The page is written into one string: these append in place, with no string made a piece.
template <class... Parts>
void put(std::string& out, const Parts&... parts) {
  (out.append(std::string_view(parts)), ...);
}
void put_number(std::string& out, std::int64_t value);
void put_html(std::string& out, std::string_view cp437);  // as html_text
// At least two digits ("%02d").
void put_two_digits(std::string& out, int value);
// Short pieces gathered on the stack and appended at once, at flush(): a row of up to 25
// number cells costs one append, not three a cell.
class RowBuffer {
 public:
  explicit RowBuffer(std::string& out) : out_(out) {}
  RowBuffer(const RowBuffer&) = delete;
  RowBuffer& operator=(const RowBuffer&) = delete;

  void text(std::string_view piece) {
    if (piece.size() > room()) {
      flush();
      if (piece.size() > sizeof buffer_) {
        out_.append(piece);
        return;
      }
    }
    at_ = std::copy(piece.begin(), piece.end(), at_);
  }
  void number(std::int64_t value) {
    if (room() < DECIMAL_ROOM) flush();
    at_ = write_decimal(at_, value);
  }
  void flush() {
    out_.append(buffer_, at_);
    at_ = buffer_;
  }

 private:
  std::size_t room() const { return static_cast<std::size_t>(buffer_ + sizeof buffer_ - at_); }

  std::string& out_;
  char buffer_[1024];
  char* at_ = buffer_;
};

// `<tag attributes>content</tag>`
void put_element(std::string& out, std::string_view tag, std::string_view content,
                 std::string_view attributes = "");
