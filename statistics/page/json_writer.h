#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "statistics/page/text_sink.h"

// True for the characters a JSON string must escape: the quote, the backslash and the
// control characters.
constexpr bool json_escaped(char c) {
  return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

// A key with nothing to escape, checked as the program is compiled, so that writing it needs
// no look at its characters.
class JsonName {
 public:
  consteval JsonName(const char* name) : name_(name) {  // NOLINT: literals convert
    for (const char c : name_)
      if (json_escaped(c)) throw "a JSON name must hold nothing to escape";
  }
  std::string_view view() const { return name_; }

 private:
  std::string_view name_;
};

// Keys that many objects share (the columns of a table's rows), made ready once: quoted,
// escaped, each with its colon.
class JsonKeys {
 public:
  explicit JsonKeys(std::span<const std::string_view> names);
  std::size_t size() const { return sizes_.size(); }

 private:
  friend class JsonWriter;
  // Each key in a slot of its own, of the same width for all: a short key (most are) is
  // copied as one block of SHORT_SLOT bytes.
  static constexpr std::size_t SHORT_SLOT = 16;
  std::size_t slot_ = SHORT_SLOT;
  std::string slots_;
  std::vector<std::size_t> sizes_;
};

// One JSON text on one line, written straight into one buffer: the data file is made in one
// sweep, without a document built first. Texts must be UTF-8; the writer escapes what JSON
// asks for.
class JsonWriter {
 public:
  explicit JsonWriter(std::size_t expected_size = 4096) : out_(expected_size, '\0') {}
  // A writer that hands its text to `sink` in parts of at least TEXT_PART bytes (but the
  // last, which finish() hands on).
  explicit JsonWriter(const TextSink& sink) : out_(2 * TEXT_PART, '\0'), sink_(&sink) {}

  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void begin_array() { open('['); }
  void end_array() { close(']'); }
  // Inside an object, before each value.
  void key(JsonName name);
  void key_text(std::string_view utf8);  // a key that may hold characters to escape
  void number(std::int64_t value);
  void boolean(bool value);
  void null();
  void text(std::string_view utf8);
  void cp437_text(std::string_view cp437);  // a text of the log or the configuration

  void numbers(std::span<const std::int64_t> values);  // an array of them
  // Each key with the value at its place, one after the other: a row's columns.
  void number_fields(const JsonKeys& keys, std::span<const std::int64_t> values);
  // A key and its value, in one call.
  void field(JsonName name, std::int64_t value) {
    key(name);
    number(value);
  }
  void field(JsonName name, int value) { field(name, std::int64_t{value}); }
  void field(JsonName name, bool value) {
    key(name);
    boolean(value);
  }
  void field(JsonName name, std::string_view utf8) {
    key(name);
    text(utf8);
  }
  void field(JsonName name, const char* utf8) { field(name, std::string_view(utf8)); }
  void cp437_field(JsonName name, std::string_view cp437) {
    key(name);
    cp437_text(cp437);
  }

  void end_line() { close('\n'); }
  // The text written so far, which the writer gives up.
  std::string take() {
    out_.resize(used_);
    used_ = 0;
    return std::move(out_);
  }
  // Hands what is left to the sink.
  void finish() {
    if (used_ > 0) (*sink_)(std::string_view(out_.data(), used_));
    used_ = 0;
  }

 private:
  // Room for `size` more bytes at the end of the text.
  char* room(std::size_t size) {
    if (out_.size() - used_ < size) grow(size);
    return out_.data() + used_;
  }
  void grow(std::size_t size);
  void done_at(const char* end) { used_ = static_cast<std::size_t>(end - out_.data()); }
  // The comma before every element of a container but its first, and before no value
  // that follows its key.
  char* separated(std::size_t size) {
    char* at = room(size + 1);
    if (comma_) *at++ = ',';
    comma_ = true;
    return at;
  }
  void open(char bracket) {
    char* at = separated(1);
    *at++ = bracket;
    done_at(at);
    comma_ = false;
  }
  void close(char bracket) {
    char* at = room(1);
    *at++ = bracket;
    done_at(at);
    comma_ = true;
  }
  void put_separated(std::string_view bytes);
  char* put_quoted(char* at, std::string_view utf8);  // with room for its worst case

  std::string out_;  // its size is the room taken; the text is its first used_ bytes
  std::size_t used_ = 0;
  bool comma_ = false;
  const TextSink* sink_ = nullptr;  // none: the text is kept whole
};
