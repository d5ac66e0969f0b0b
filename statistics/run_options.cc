/*
 * Splits the command line into flags, plain arguments and the first unknown option, then lets the
 * caller refuse a run on that last one. Parsing itself reports nothing.
 */
#include "statistics/run_options.h"

#include "platform/console.h"
#include "platform/text_format.h"
#include "texts/program_help.h"

namespace {

constexpr std::string_view OPTION_START = "--";

}  // namespace

ParsedArguments take_run_options(const std::vector<std::string>& args) {
  ParsedArguments parsed;
  for (const std::string& arg : args) {
    if (!arg.starts_with(OPTION_START)) {
      parsed.arguments.push_back(arg);
      continue;
    }
    bool known = false;
    for (const OptionSpec& option : OPTION_SPECS) {
      // The whole argument has to match, so "--json=1" and a bare "--" stay unknown. A repeated
      // option just sets its flag again.
      if (arg == option.name) {
        parsed.options.*option.flag = true;
        known = true;
      }
    }
    if (!known && !parsed.unknown) parsed.unknown = arg;
  }
  return parsed;
}

std::optional<int> refuse_unknown_option(const ParsedArguments& parsed, const OptionTexts& texts,
                                         const ProgramHelp& help, Console& console) {
  if (!parsed.unknown) return std::nullopt;
  console.write(format_text(texts.unknown_option, {shown_from_input(*parsed.unknown)}));
  console.end_line();
  // The console counts its own lines: the help goes one line at a time.
  for (std::string_view text = help.help; !text.empty();) {
    // A last line without '\n' gives npos: substr then takes the rest, and the whole text is
    // removed so the loop ends.
    const std::size_t end = text.find('\n');
    console.write(text.substr(0, end));
    console.end_line();
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return 1;
}
