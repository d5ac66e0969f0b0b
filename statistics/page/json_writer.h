#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One JSON text on one line, written straight into a string: the data file is made in one
// sweep, without a document built first. Keys and texts must be UTF-8; the writer escapes
// the quote, the backslash and the control characters.
class JsonWriter {
 public:
  void begin_object();
  void end_object();
  void begin_array();
  void end_array();
  void key(std::string_view name);  // inside an object, before each value
  void number(std::int64_t value);
  void boolean(bool value);
  void null();
  void text(std::string_view utf8);
  void cp437_text(std::string_view cp437);  // a text of the log or the configuration

  template <std::size_t N>
  void numbers(const std::array<std::int64_t, N>& values) {
    begin_array();
    for (const std::int64_t value : values) number(value);
    end_array();
  }
  // A key and its value, in one call.
  void field(std::string_view name, std::int64_t value) {
    key(name);
    number(value);
  }
  void field(std::string_view name, int value) { field(name, std::int64_t{value}); }
  void field(std::string_view name, bool value) {
    key(name);
    boolean(value);
  }
  void field(std::string_view name, std::string_view utf8) {
    key(name);
    text(utf8);
  }
  void field(std::string_view name, const char* utf8) { field(name, std::string_view(utf8)); }
  void cp437_field(std::string_view name, std::string_view cp437) {
    key(name);
    cp437_text(cp437);
  }

  std::string& bytes() { return out_; }

 private:
  void separate();  // the comma before every element of a container but its first

  std::string out_;
  std::vector<char> empty_;  // of each open container: nothing written in it yet
  bool after_key_ = false;
};
