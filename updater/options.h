#pragma once

#include <optional>
#include <string>
#include <vector>

struct UpdaterOptions {
  char option_letter_1 = 'A';
  char option_letter_2 = 'F';
  std::optional<char> format_choice;  // 'A' AMSAT, 'N' NASA, 'O' OMM; nothing while none is chosen
  std::optional<char> update_mode;    // 'F', 'S' or 'U'; nothing while none is chosen
  std::string input_name;             // used whole, whatever its length
};

// The character after the first "/" of an option argument, in upper case; 0 when the "/" is
// its last character. Nothing when the argument has no "/".
std::optional<char> option_letter(const std::string& argument);

// For one to three arguments: the bulletin's name and the two option letters.
UpdaterOptions parse_options(const std::vector<std::string>& args);
