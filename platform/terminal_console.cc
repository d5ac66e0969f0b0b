/*
 * Draws rows and columns either live on a terminal or into memory for a plain listing. On a
 * terminal each operation becomes bytes for the stream, flushed at line ends and otherwise at
 * intervals; in plain mode the same operations edit rows_, and finish() writes the result. Both
 * modes keep row_ and column_, counted from 1, and both send their output through emit and
 * flush_now, which record the first failure. A run has to end with finish(), or plain mode writes
 * nothing.
 */
#include "platform/terminal_console.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/cp437.h"

namespace {

// A terminal is refreshed at most this often while the text stays on one line, so that a
// progress counter costs no system call per update.
constexpr auto REFRESH_INTERVAL = std::chrono::milliseconds(40);

bool holds_text(const std::string& row) { return row.find_first_not_of(' ') != std::string::npos; }

}  // namespace

TerminalConsole::TerminalConsole(std::FILE* stream, bool is_terminal, bool utf8)
    : stream_(stream), is_terminal_(is_terminal), utf8_(utf8) {}

TerminalConsole TerminalConsole::for_standard_output() {
  return TerminalConsole(stdout, ::isatty(STDOUT_FILENO) == 1, environment_locale_is_utf8());
}

void TerminalConsole::emit(std::string_view bytes) {
  // After a failure nothing more is written, so failure_ keeps the first errno.
  if (failure_ != 0 || bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
    failure_ = errno != 0 ? errno : EIO;
  }
}

void TerminalConsole::flush_now() {
  if (failure_ == 0 && std::fflush(stream_) != 0) failure_ = errno != 0 ? errno : EIO;
  last_flush_ = std::chrono::steady_clock::now();
}

// Text held back here goes out with a later flush, at the latest the one in end_line() or
// finish().
void TerminalConsole::flush_sometimes() {
  if (std::chrono::steady_clock::now() - last_flush_ >= REFRESH_INTERVAL) flush_now();
}

void TerminalConsole::write(std::string_view text) {
  if (is_terminal_) {
    emit(utf8_ ? std::string_view(cp437_to_utf8(text)) : text);
    // Counts the code page 437 bytes, one per column, not the converted ones: \x82 is one column
    // but two bytes in UTF-8.
    column_ += static_cast<int>(text.size());
    flush_sometimes();
    return;
  }
  if (rows_.size() < static_cast<std::size_t>(row_)) rows_.resize(static_cast<std::size_t>(row_));
  std::string& row = rows_[static_cast<std::size_t>(row_ - 1)];
  const auto at = static_cast<std::size_t>(column_ - 1);
  // Writing beyond the end of the row fills the gap with blanks, so that `at` is a valid position
  // for replace.
  if (row.size() < at) row.resize(at, ' ');
  // Overwrites in place and grows the row if needed: "XY" at column 3 of "abcdef" gives "abXYef",
  // at column 6 "abcdeXY".
  row.replace(at, std::min(text.size(), row.size() - at), text);
  column_ += static_cast<int>(text.size());
}

void TerminalConsole::move_cursor(int row, int column) {
  row_ = std::max(row, 1);
  column_ = std::max(column, 1);
  if (is_terminal_) emit("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H");
}

void TerminalConsole::end_line() {
  ++row_;
  column_ = 1;
  if (is_terminal_) {
    emit("\r\n");
    flush_now();
  }
}

void TerminalConsole::clear_to_end_of_line() {
  if (is_terminal_) {
    emit("\x1b[K");
    return;
  }
  // A row never written has nothing to clear, and rows_ has no entry for it.
  if (rows_.size() < static_cast<std::size_t>(row_)) return;
  std::string& row = rows_[static_cast<std::size_t>(row_ - 1)];
  if (row.size() > static_cast<std::size_t>(column_ - 1))
    row.resize(static_cast<std::size_t>(column_ - 1));
}

void TerminalConsole::clear_screen() {
  row_ = 1;
  column_ = 1;
  if (is_terminal_) {
    emit("\x1b[2J\x1b[H");
    return;
  }
  rows_.clear();
}

void TerminalConsole::ring_bell() {
  if (is_terminal_) emit("\a");
}

void TerminalConsole::finish() {
  if (is_terminal_) {
    // A last line left open would put the shell's prompt behind it.
    if (column_ != 1) emit("\r\n");
    flush_now();
    return;
  }
  for (const std::string& row : rows_) {
    if (!holds_text(row)) continue;
    // holds_text has found a character that is not blank, so the search cannot give npos here.
    const std::string_view text(row.data(), row.find_last_not_of(' ') + 1);
    emit(utf8_ ? std::string_view(cp437_to_utf8(text)) : text);
    emit("\n");
  }
  // Emptied so that a second finish() does not write the same rows again.
  rows_.clear();
  flush_now();
}
