#pragma once

#include <array>
#include <cstddef>

#include "platform/directory.h"

// A bulletin read as the target system reads text: CR LF is one line end "\n" (a CR not
// followed by LF stays a character), and a Ctrl-Z byte ends the file. A failed read of
// the file counts as its end.
//
// `end_reached` follows the C stream rule: it turns true once a read or a look ahead has
// found no character, not when the last character has been taken.
class TextInput {
 public:
  static constexpr std::size_t LOOKAHEAD = 32;

  explicit TextInput(InputFile& file) : file_(file) {}

  // The character `ahead` places on (0 is the next one, `ahead` below LOOKAHEAD), or -1.
  int peek(std::size_t ahead = 0);
  int get() {  // the next character, or -1
    if (held_count_ > 0) return take_held();
    const int c = next_from_file();
    if (c < 0) end_reached_ = true;
    return c;
  }
  bool end_reached() const { return end_reached_; }
  // Takes at most `max` characters into `out`, up to and with the next line end, and gives
  // their count: what that many get() calls would take, runs of plain bytes taken at once.
  std::size_t get_line(char* out, std::size_t max);

 private:
  static constexpr int CTRL_Z = 26;

  // Inline, as the readers take a character at a time.
  int next_from_file() {
    if (file_ended_) return -1;
    int c = file_.get();
    if (c < 0 || c == CTRL_Z) {
      file_ended_ = true;
      return -1;
    }
    if (c == '\r' && file_.peek() == '\n') c = file_.get();
    return c;
  }
  int take_held();

  InputFile& file_;
  std::array<int, LOOKAHEAD> held_{};  // characters looked at but not yet taken
  std::size_t first_held_ = 0;
  std::size_t held_count_ = 0;
  bool file_ended_ = false;
  bool end_reached_ = false;
};
