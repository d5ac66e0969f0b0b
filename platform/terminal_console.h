#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

// The real screen of a program that draws on rows and columns. On a terminal it writes
// VT100/ANSI sequences, so counters update in place. When the stream is not a terminal (a
// file, a pipe, a scheduled job) it writes no escape sequence and no bell: it keeps the
// rows in memory and, at finish(), writes one line for each row that holds text, top to
// bottom, without its trailing blanks. Text is code page 437, converted to UTF-8 when
// `utf8` is set.
class TerminalConsole : public Console {
 public:
  TerminalConsole(std::FILE* stream, bool is_terminal, bool utf8);
  // Standard output, its terminal test and the environment's locale.
  static TerminalConsole for_standard_output();

  void write(std::string_view text) override;
  void move_cursor(int row, int column) override;
  void end_line() override;
  void clear_to_end_of_line() override;
  void clear_screen() override;
  void ring_bell() override;
  void finish() override;

  // errno of the first failed write to the stream, 0 when none.
  int failure() const { return failure_; }

 private:
  void emit(std::string_view bytes);
  void flush_now();
  void flush_sometimes();

  std::FILE* stream_;
  bool is_terminal_;
  bool utf8_;
  int failure_ = 0;
  int row_ = 1;
  int column_ = 1;
  std::chrono::steady_clock::time_point last_flush_{};
  std::vector<std::string> rows_;  // plain mode: the text of each row, index = row - 1
};
