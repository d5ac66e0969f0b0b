#pragma once

#include <string>
#include <vector>

struct UpdaterOptions {
  char option_letter_1 = 'A';
  char option_letter_2 = 'F';
  char format_choice = 'X';  // 'A' AMSAT, 'N' NASA, 'O' OMM, 'X' none chosen
  char update_mode = 'X';    // 'F', 'S', 'U', 'X' none chosen
  std::string input_name;    // used whole, whatever its length
};

// The character after the first "/" of an option argument, in upper case; 0 when the "/" is
// its last character. Nothing when the argument has no "/".
bool option_letter(const std::string& argument, char& letter);

// For one to three arguments: the bulletin's name and the two option letters.
UpdaterOptions parse_options(const std::vector<std::string>& args);
