#pragma once

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/directory.h"
#include "texts/lister_texts.h"

// What one run of the lister gives: the bytes for standard output and standard error, and the
// exit status. The table and every message are code page 437 texts; the exports are written
// as they are (the two-line names in code page 437, the OMM names in UTF-8).
struct ListerOutput {
  int status = 0;
  std::string out;
  std::string err;
  bool out_is_text = false;  // code page 437, to be shown as the terminal wants it
  int error_status = 1;      // for a failure to write the output
};

ListerOutput run_lister(const std::vector<std::string>& args, const ListerTexts& texts,
                        Directory& directory, Clock& clock);
