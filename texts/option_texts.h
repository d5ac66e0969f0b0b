#pragma once

#include <string_view>

// The console texts of the "--" options of the log statistics program, as code page 437
// bytes (their help is TRAFSUM_HELP's, texts/program_help.h).
struct OptionTexts {
  std::string_view unknown_option;  // %s: the option as typed
  std::string_view json_recorded;   // %s: report stem
  std::string_view html_recorded;   // %s: report stem
  std::string_view history_recorded;  // %s: the history's file name
};

extern const OptionTexts ENGLISH_OPTION_TEXTS;
extern const OptionTexts FRENCH_OPTION_TEXTS;
