#include "statistics/run_options.h"

#include "platform/program_info.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/text_format.h"

namespace {

constexpr std::string_view OPTION_START = "--";
constexpr std::size_t HELP_COLUMN = 14;  // where the help lines of the options start

void append_lines(std::vector<std::string>& lines, std::string_view text) {
  for (;;) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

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
      if (arg == option.name) {
        parsed.options.*option.flag = true;
        known = true;
      }
    }
    if (!known && !parsed.unknown) parsed.unknown = arg;
  }
  return parsed;
}

std::vector<std::string> usage_lines(const OptionTexts& texts) {
  std::vector<std::string> lines;
  append_lines(lines, format_text(texts.usage, {texts.program_name}));
  lines.emplace_back(texts.options_title);
  for (const OptionSpec& option : OPTION_SPECS) {
    std::string line = "  " + std::string(option.name);
    line.resize(std::max(HELP_COLUMN, line.size() + 1), ' ');
    line += texts.*option.help;
    lines.push_back(std::move(line));
  }
  return lines;
}

std::optional<int> answer_options(const ParsedArguments& parsed, const OptionTexts& texts,
                                  Console& console) {
  const auto show = [&console](std::string_view line) {
    console.write(line);
    console.end_line();
  };
  if (parsed.unknown) {
    show(format_text(texts.unknown_option, {shown_from_input(*parsed.unknown)}));
    for (const std::string& line : usage_lines(texts)) show(line);
    return 1;
  }
  if (parsed.options.help) {
    for (const std::string& line : usage_lines(texts)) show(line);
    return 0;
  }
  if (parsed.options.version) {
    const std::string text = version_text(texts.program_name, texts.suite_name);
    show(std::string_view(text).substr(0, text.size() - 1));  // show ends the line itself
    return 0;
  }
  return std::nullopt;
}
