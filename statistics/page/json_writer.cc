#include "statistics/page/json_writer.h"

#include <algorithm>
#include <charconv>

#include "platform/cp437.h"

void JsonWriter::separate() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (empty_.empty()) return;
  if (empty_.back() == 0) out_ += ',';
  empty_.back() = 0;
}

void JsonWriter::begin_object() {
  separate();
  out_ += '{';
  empty_.push_back(1);
}

void JsonWriter::end_object() {
  out_ += '}';
  empty_.pop_back();
}

void JsonWriter::begin_array() {
  separate();
  out_ += '[';
  empty_.push_back(1);
}

void JsonWriter::end_array() {
  out_ += ']';
  empty_.pop_back();
}

void JsonWriter::key(std::string_view name) {
  text(name);
  out_ += ':';
  after_key_ = true;
}

void JsonWriter::number(std::int64_t value) {
  separate();
  char digits[24];
  out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void JsonWriter::boolean(bool value) {
  separate();
  out_ += value ? "true" : "false";
}

void JsonWriter::null() {
  separate();
  out_ += "null";
}

void JsonWriter::text(std::string_view utf8) {
  separate();
  constexpr std::string_view HEX = "0123456789abcdef";
  out_ += '"';
  // Most texts hold nothing to escape.
  const auto plain = [](char c) {
    return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
  };
  if (std::all_of(utf8.begin(), utf8.end(), plain)) {
    out_.append(utf8);
    out_ += '"';
    return;
  }
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out_ += '\\';
      out_ += c;
    } else if (byte < 0x20) {
      out_ += "\\u00";
      out_ += HEX[byte >> 4];
      out_ += HEX[byte & 0xF];
    } else {
      out_ += c;
    }
  }
  out_ += '"';
}

void JsonWriter::cp437_text(std::string_view cp437) {
  // Calls and names are ASCII nearly always: their bytes are their UTF-8.
  if (std::all_of(cp437.begin(), cp437.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    text(cp437);
  } else {
    text(cp437_to_utf8(cp437));
  }
}
