#pragma once

#include <string>
#include <string_view>

// The text console both programs draw on. Texts are code page 437 bytes; a real console
// converts them for the terminal. Rows and columns are 1-based, 25 rows x 80 columns.
class Console {
 public:
  virtual ~Console() = default;
  virtual void write(std::string_view text) = 0;
  // A warning beside the run's texts (standard error where there is one); a console
  // without an error stream shows it with the rest.
  virtual void write_error(std::string_view text) { write(text); }
  virtual void move_cursor(int row, int column) = 0;
  virtual void end_line() = 0;
  virtual void clear_to_end_of_line() = 0;
  virtual void clear_screen() = 0;
  virtual void ring_bell() = 0;
  // Called once when a run ends, whatever the way it ends.
  virtual void finish() {}
};

// Bytes below 32 and byte 127 taken from an input file become "?", so that a bulletin or a
// log cannot send control sequences to the terminal.
std::string shown_from_input(std::string_view text);
void append_shown_from_input(std::string& out, std::string_view text);
// The same written from `out`, which has room for the text (or is the text itself); the end
// of what was written.
char* put_shown_from_input(char* out, std::string_view text);
