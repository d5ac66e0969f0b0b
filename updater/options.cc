#include "updater/options.h"

bool option_letter(const std::string& argument, char& letter) {
  const std::size_t slash = argument.find('/');
  if (slash == std::string::npos) return false;
  const char next = slash + 1 < argument.size() ? argument[slash + 1] : '\0';
  letter = (next >= 'a' && next <= 'z') ? static_cast<char>(next - 32) : next;
  return true;
}

UpdaterOptions parse_options(const std::vector<std::string>& args) {
  UpdaterOptions options;
  if (args.empty() || args.size() > 3) return options;
  options.input_name = args[0];
  char letter = 0;
  if (args.size() == 2 && option_letter(args[1], letter)) {
    options.option_letter_1 = letter;
    options.option_letter_2 = (letter == 'N' || letter == 'A' || letter == 'O') ? 'F' : 'A';
  } else if (args.size() == 3 && option_letter(args[1], letter)) {
    options.option_letter_1 = letter;
    if (option_letter(args[2], letter)) options.option_letter_2 = letter;
  }
  return options;
}
