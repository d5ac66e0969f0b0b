#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/console.h"

// An 80 x 25 text screen in memory, so that tests check rows and columns, not escape bytes.
// Text wraps at column 80 and the screen scrolls up from row 25, as a text console does.
class MemoryScreen : public Console {
 public:
  static constexpr int ROWS = 25;
  static constexpr int COLUMNS = 80;

  MemoryScreen();
  void write(std::string_view text) override;
  void move_cursor(int row, int column) override;
  void end_line() override;
  void clear_to_end_of_line() override;
  void clear_screen() override;
  void ring_bell() override;
  void finish() override { ++finish_count_; }

  // Row n (1-based) without its trailing blanks.
  std::string row(int n) const;
  // Every row that holds text, as "NN|text" lines, for comparing a whole screen.
  std::string dump() const;
  // Everything written, with "\n" for each line end and "\a" for the bell, in order.
  const std::string& transcript() const { return transcript_; }
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  int bell_count() const { return bell_count_; }
  int finish_count() const { return finish_count_; }

 private:
  void next_row();
  std::array<std::string, ROWS> cells_;
  int row_ = 1;
  int column_ = 1;
  int bell_count_ = 0;
  int finish_count_ = 0;
  std::string transcript_;
};
