#pragma once

#include <cstdio>
#include <string_view>

#include "platform/console.h"

// Writes the console texts to a stream as plain text, for a program that only writes
// (the element updater). Screen operations degrade to line ends or nothing.
class StreamConsole : public Console {
 public:
  StreamConsole(std::FILE* stream, bool utf8, std::FILE* errors = stderr)
      : stream_(stream), errors_(errors), utf8_(utf8) {}
  void write(std::string_view text) override { write_to(stream_, text); }
  void write_error(std::string_view text) override;
  void move_cursor(int, int) override {}
  void end_line() override { write("\n"); }
  void clear_to_end_of_line() override {}
  void clear_screen() override {}
  void ring_bell() override { write("\a"); }
  void finish() override { std::fflush(stream_); }

 private:
  void write_to(std::FILE* stream, std::string_view text);

  std::FILE* stream_;
  std::FILE* errors_;
  bool utf8_;
};
