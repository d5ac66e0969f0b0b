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
};

// One known option: its name and the flag it sets.
struct OptionSpec {
  std::string_view name;
  bool RunOptions::*flag;
};

// Every option of a run; a new option is one more line here and one in the help
// (texts/trafsum_help_*.cc). --help and --version are answered before the run.
inline constexpr OptionSpec OPTION_SPECS[] = {
    {"--json", &RunOptions::json},
    {"--html", &RunOptions::html},
    {"--history", &RunOptions::history},
};

struct ParsedArguments {
  RunOptions options;
  std::vector<std::string> arguments;  // the others, in their order
  std::optional<std::string> unknown;  // the first argument starting "--" that is no option
};

ParsedArguments take_run_options(const std::vector<std::string>& args);

class Console;
struct ProgramHelp;

// Refuses an unknown option on the console, with the help, before anything is read: the
// status the run ends with, or nothing when the run goes on.
std::optional<int> refuse_unknown_option(const ParsedArguments& parsed, const OptionTexts& texts,
                                         const ProgramHelp& help, Console& console);
