/*
 * Keeps a text screen as rows padded with blanks, beside a transcript of the output. Writing and
 * ending a line go down through next_row(), which scrolls at the bottom, while cursor moves and
 * clearing leave no trace in the transcript.
 */
#include "tests/support/memory_screen.h"

#include <algorithm>

MemoryScreen::MemoryScreen() { clear_screen(); }

void MemoryScreen::next_row() {
  column_ = 1;
  if (row_ < ROWS) {
    ++row_;
    return;
  }
  // The rotation brings the old top row to the back, where it is blanked to become the new bottom
  // row.
  std::rotate(cells_.begin(), cells_.begin() + 1, cells_.end());
  cells_.back().assign(COLUMNS, ' ');
}

void MemoryScreen::write(std::string_view text) {
  transcript_.append(text);
  for (char c : text) {
    // The wrap waits for the next character: after 80 of them column_ is 81, and an end_line()
    // then goes down one row, not two.
    if (column_ > COLUMNS) next_row();
    cells_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] = c;
    ++column_;
  }
}

void MemoryScreen::move_cursor(int row, int column) {
  row_ = std::clamp(row, 1, ROWS);
  column_ = std::clamp(column, 1, COLUMNS);
}

void MemoryScreen::end_line() {
  transcript_ += '\n';
  next_row();
}

void MemoryScreen::clear_to_end_of_line() {
  if (column_ > COLUMNS) return;
  std::string& line = cells_[static_cast<std::size_t>(row_ - 1)];
  std::fill(line.begin() + (column_ - 1), line.end(), ' ');
}

void MemoryScreen::clear_screen() {
  for (std::string& line : cells_) line.assign(COLUMNS, ' ');
  row_ = 1;
  column_ = 1;
}

void MemoryScreen::ring_bell() {
  transcript_ += '\a';
  ++bell_count_;
}

std::string MemoryScreen::row(int n) const {
  if (n < 1 || n > ROWS) return {};
  const std::string& line = cells_[static_cast<std::size_t>(n - 1)];
  const std::size_t last = line.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : line.substr(0, last + 1);
}

std::string MemoryScreen::dump() const {
  std::string out;
  for (int n = 1; n <= ROWS; ++n) {
    const std::string text = row(n);
    if (text.empty()) continue;
    if (n < 10) out += '0';
    out += std::to_string(n);
    out += '|';
    out += text;
    out += '\n';
  }
  return out;
}
