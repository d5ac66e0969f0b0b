#pragma once

#include <string_view>

#include "lister/lister_run.h"
#include "texts/lister_texts.h"

// Standard output as a run hands it on: code page 437 texts as UTF-8 on a UTF-8 locale,
// exports as they are. The first failure is kept, and nothing is written after it.
class StandardOutput {
 public:
  StandardOutput();
  void write(std::string_view bytes, bool is_text);
  int failure() const { return failure_; }  // errno, 0 when none

 private:
  bool utf8_;
  int failure_ = 0;
};

// Writes the rest of a run's output to standard output and its messages to standard error
// (as UTF-8 on a UTF-8 locale) and returns the exit status; a standard output that could not
// be written is an error of its own.
int write_lister_output(const ListerOutput& output, const ListerTexts& texts,
                        StandardOutput& standard_output);
