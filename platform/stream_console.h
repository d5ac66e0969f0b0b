#pragma once

#include <cstdio>
#include <string_view>

#include "platform/console.h"

// Writes the console texts to a stream as plain text, for a program that only writes
// (the element updater). Screen operations degrade to line ends or nothing.
class StreamConsole : public Console {
 public:
  StreamConsole(std::FILE* stream, bool utf8) : stream_(stream), utf8_(utf8) {}
  void write(std::string_view text) override;
  void move_cursor(int, int) override {}
  void end_line() override { write("\n"); }
  void clear_to_end_of_line() override {}
  void clear_screen() override {}
  void ring_bell() override { write("\a"); }
  void finish() override { std::fflush(stream_); }

 private:
  std::FILE* stream_;
  bool utf8_;
};
