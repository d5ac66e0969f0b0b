#pragma once

#include <string_view>

// The console texts of the "--" options of the log statistics program, as code page 437
// bytes. The usage and the help lines are written one line per "\n".
struct OptionTexts {
  std::string_view program_name;    // the deliverable's command
  std::string_view usage;           // %s: program_name; before the options' list
  std::string_view options_title;   // heads the options' list
  std::string_view json_help;       // one line per option, after its name
  std::string_view html_help;
  std::string_view history_help;
  std::string_view help_help;
  std::string_view version_help;
  std::string_view suite_name;  // the tools' name in --version
  std::string_view unknown_option;  // %s: the option as typed
  std::string_view json_recorded;   // %s: report stem
  std::string_view html_recorded;   // %s: report stem
  std::string_view history_recorded;  // %s: the history's file name
};

extern const OptionTexts ENGLISH_OPTION_TEXTS;
extern const OptionTexts FRENCH_OPTION_TEXTS;
