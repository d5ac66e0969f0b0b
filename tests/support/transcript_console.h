/*
 * Collects normal and error output in two separate strings; cursor moves and clearing do nothing,
 * so text written before them stays in the transcript, where line ends and bells appear as
 * characters.
 */
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

// Keeps every byte written, for programs that only write lines.
class TranscriptConsole : public Console {
 public:
  void write(std::string_view text) override { transcript_.append(text); }
  void write_error(std::string_view text) override { errors_.append(text); }
  void move_cursor(int, int) override {}
  void end_line() override { transcript_ += '\n'; }
  void clear_to_end_of_line() override {}
  void clear_screen() override {}
  void ring_bell() override { transcript_ += '\a'; }
  const std::string& transcript() const { return transcript_; }
  const std::string& errors() const { return errors_; }

 private:
  std::string transcript_;
  std::string errors_;
};
