/*
 * Turns the command-line arguments into an UpdaterOptions, leaving the defaults wherever an
 * argument is missing or has no slash.
 */
#include "updater/options.h"

#include "platform/ascii.h"

std::optional<char> option_letter(const std::string& argument) {
  const std::size_t slash = argument.find('/');
  if (slash == std::string::npos) return std::nullopt;
  return upper_ascii(slash + 1 < argument.size() ? argument[slash + 1] : '\0');
}

UpdaterOptions parse_options(const std::vector<std::string>& args) {
  UpdaterOptions options;
  if (args.empty() || args.size() > 3) return options;
  options.input_name = args[0];
  const std::optional<char> first = args.size() >= 2 ? option_letter(args[1]) : std::nullopt;
  if (!first) return options;
  options.option_letter_1 = *first;
  if (args.size() == 2) {
    // A format letter alone goes with merging, F; any other letter gets A, so "/u" gives U and A.
    options.option_letter_2 = (*first == 'N' || *first == 'A' || *first == 'O') ? 'F' : 'A';
  } else if (const std::optional<char> second = option_letter(args[2])) {
    options.option_letter_2 = *second;
  }
  return options;
}
