/*
 * Writes JSON by reserving worst-case room for a piece, filling it through a bare pointer and then
 * recording where it ended. The comma flag links the calls: a value sets it and a key clears it,
 * so a value directly follows its key. Another request for room may reuse or move the buffer, so
 * done_at() must come first.
 */
#include "statistics/page/json_writer.h"

#include <algorithm>
#include <cstring>

#include "platform/cp437.h"
#include "statistics/page/decimal.h"

namespace {

// An escaped character takes at most six bytes (\u001f).
constexpr std::size_t ESCAPED_ROOM = 6;

}  // namespace

void JsonWriter::grow(std::size_t size) {
  // With a sink, a full buffer is handed on and then written again from its start.
  if (sink_ != nullptr && used_ > 0) {
    (*sink_)(std::string_view(out_.data(), used_));
    used_ = 0;
    // The buffer is empty now, so only a request larger than all of it goes on to the resize.
    if (out_.size() >= size) return;
  }
  // With 4096 bytes, 4000 used and 5000 asked for, doubling gives 8192, too few, so the size
  // becomes 9000.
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
  // separated() has just set the flag; left set, it would put a comma between key and value.
  comma_ = false;
}

void JsonWriter::key_text(std::string_view utf8) {
  char* at = put_quoted(separated(utf8.size() * ESCAPED_ROOM + 3), utf8);
  *at++ = ':';
  done_at(at);
  comma_ = false;
}

void JsonWriter::number(std::int64_t value) {
  char* at = separated(DECIMAL_ROOM);
  done_at(write_decimal(at, value));
}

void JsonWriter::numbers(std::span<const std::int64_t> values) {
  begin_array();
  // One request covers all values, each with up to 20 characters and a comma.
  char* at = room(values.size() * (DECIMAL_ROOM + 1));
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) *at++ = ',';
    at = write_decimal(at, values[i]);
  }
  done_at(at);
  end_array();
}

void JsonWriter::number_fields(const JsonKeys& keys, std::span<const std::int64_t> values) {
  const std::size_t count = std::min(keys.size(), values.size());
  const std::size_t slot = keys.slot_;
  char* at = room(count * (1 + slot + DECIMAL_ROOM));  // a whole slot may be copied
  const char* key = keys.slots_.data();
  for (std::size_t i = 0; i < count; ++i, key += slot) {
    if (comma_) *at++ = ',';
    comma_ = true;
    if (slot == JsonKeys::SHORT_SLOT)
      std::memcpy(at, key, JsonKeys::SHORT_SLOT);
    else
      std::memcpy(at, key, slot);
    // Moves on by the key's true length: a 5-byte key in a 16-byte slot leaves 11 blanks, which
    // later writes cover or which stay past the text's end.
    at += keys.sizes_[i];
    at = write_decimal(at, values[i]);
  }
  done_at(at);
}

// Takes two passes, since the common slot width is known only once the longest key is made. A new
// writer for each key keeps commas out.
JsonKeys::JsonKeys(std::span<const std::string_view> names) {
  std::vector<std::string> keys;
  for (const std::string_view name : names) {
    JsonWriter key(name.size() * ESCAPED_ROOM + 3);
    key.key_text(name);
    keys.push_back(key.take());
    sizes_.push_back(keys.back().size());
    slot_ = std::max(slot_, keys.back().size());
  }
  for (const std::string& key : keys) {
    slots_ += key;
    slots_.append(slot_ - key.size(), ' ');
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
