#include "statistics/page/json_writer.h"

#include <algorithm>
#include <charconv>

#include "platform/cp437.h"

namespace {

constexpr std::size_t NUMBER_ROOM = 20;  // -9223372036854775808
// An escaped character takes at most six bytes (\u001f).
constexpr std::size_t ESCAPED_ROOM = 6;

}  // namespace

void JsonWriter::grow(std::size_t size) {
  // With a sink, a full buffer is handed on and then written again from its start.
  if (sink_ != nullptr && used_ > 0) {
    (*sink_)(std::string_view(out_.data(), used_));
    used_ = 0;
    if (out_.size() >= size) return;
  }
  out_.resize(std::max(out_.size() * 2, used_ + size));
}

void JsonWriter::put_separated(std::string_view bytes) {
  char* at = separated(bytes.size());
  done_at(std::copy(bytes.begin(), bytes.end(), at));
}

char* JsonWriter::put_quoted(char* at, std::string_view utf8) {
  constexpr std::string_view HEX = "0123456789abcdef";
  *at++ = '"';
  // Most texts hold nothing to escape: they are copied in runs between the characters to
  // escape.
  const char* run = utf8.data();
  const char* const end = run + utf8.size();
  for (const char* c = run; c != end; ++c) {
    if (!json_escaped(*c)) continue;
    at = std::copy(run, c, at);
    run = c + 1;
    *at++ = '\\';
    if (*c == '"' || *c == '\\') {
      *at++ = *c;
    } else {
      const auto byte = static_cast<unsigned char>(*c);
      at = std::copy_n("u00", 3, at);
      *at++ = HEX[byte >> 4];
      *at++ = HEX[byte & 0xF];
    }
  }
  at = std::copy(run, end, at);
  *at++ = '"';
  return at;
}

void JsonWriter::key(JsonName name) {
  const std::string_view text = name.view();
  char* at = separated(text.size() + 3);
  *at++ = '"';
  at = std::copy(text.begin(), text.end(), at);
  *at++ = '"';
  *at++ = ':';
  done_at(at);
  comma_ = false;
}

void JsonWriter::key_text(std::string_view utf8) {
  char* at = put_quoted(separated(utf8.size() * ESCAPED_ROOM + 3), utf8);
  *at++ = ':';
  done_at(at);
  comma_ = false;
}

void JsonWriter::number(std::int64_t value) {
  char* at = separated(NUMBER_ROOM);
  done_at(std::to_chars(at, at + NUMBER_ROOM, value).ptr);
}

void JsonWriter::numbers(std::span<const std::int64_t> values) {
  begin_array();
  char* at = room(values.size() * (NUMBER_ROOM + 1));
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) *at++ = ',';
    at = std::to_chars(at, at + NUMBER_ROOM, values[i]).ptr;
  }
  done_at(at);
  end_array();
}

void JsonWriter::number_fields(const JsonKeys& keys, std::span<const std::int64_t> values) {
  const std::size_t count = std::min(keys.size(), values.size());
  char* at = room(keys.text_.size() + count * (NUMBER_ROOM + 1));
  std::size_t start = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (comma_) *at++ = ',';
    comma_ = true;
    at = std::copy(keys.text_.data() + start, keys.text_.data() + keys.ends_[i], at);
    start = keys.ends_[i];
    at = std::to_chars(at, at + NUMBER_ROOM, values[i]).ptr;
  }
  done_at(at);
}

JsonKeys::JsonKeys(std::span<const std::string_view> names) {
  for (const std::string_view name : names) {
    JsonWriter key(name.size() * ESCAPED_ROOM + 3);
    key.key_text(name);
    text_ += key.take();
    ends_.push_back(text_.size());
  }
}

void JsonWriter::boolean(bool value) { put_separated(value ? "true" : "false"); }

void JsonWriter::null() { put_separated("null"); }

void JsonWriter::text(std::string_view utf8) {
  done_at(put_quoted(separated(utf8.size() * ESCAPED_ROOM + 2), utf8));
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
