#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "texts/option_texts.h"

// The "--" options of a run. They are taken out of the argument list first, wherever they
// stand; the arguments left follow the old rules (the log's name, then "$NAME$").
struct RunOptions {
  bool json = false;
  bool html = false;
  bool history = false;
  bool help = false;
  bool version = false;
};

// One known option: its name, the flag it sets and its line of the help.
struct OptionSpec {
  std::string_view name;
  bool RunOptions::*flag;
  std::string_view OptionTexts::*help;
};

// Every option, in the order the help lists them; a new option is one more line here.
inline constexpr OptionSpec OPTION_SPECS[] = {
    {"--json", &RunOptions::json, &OptionTexts::json_help},
    {"--html", &RunOptions::html, &OptionTexts::html_help},
    {"--history", &RunOptions::history, &OptionTexts::history_help},
    {"--help", &RunOptions::help, &OptionTexts::help_help},
    {"--version", &RunOptions::version, &OptionTexts::version_help},
};

struct ParsedArguments {
  RunOptions options;
  std::vector<std::string> arguments;  // the others, in their order
  std::optional<std::string> unknown;  // the first argument starting "--" that is no option
};

ParsedArguments take_run_options(const std::vector<std::string>& args);

class Console;

// Answers --help, --version and an unknown option on the console, before anything is read:
// the status the run ends with, or nothing when the run goes on.
std::optional<int> answer_options(const ParsedArguments& parsed, const OptionTexts& texts,
                                  Console& console);

// The usage and every option with its help line, in the build's language, as console lines.
std::vector<std::string> usage_lines(const OptionTexts& texts);
