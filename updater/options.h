#pragma once

#include <optional>
#include <string>
#include <vector>

// The bulletin's form: /a, /n or /o.
enum class BulletinFormat { AMSAT, NASA, OMM };
// How the bulletin meets the database: /f merge, /s keep only the bulletin's satellites,
// /u update only the database's satellites.
enum class UpdateMode { MERGE, BULLETIN_ONLY, UPDATE_ONLY };

// The option letters stay characters: any letter may be given, and only the two chosen
// below are read from them.
struct UpdaterOptions {
  char option_letter_1 = 'A';
  char option_letter_2 = 'F';
  std::optional<BulletinFormat> format_choice;  // nothing while none is chosen
  std::optional<UpdateMode> update_mode;        // nothing while none is chosen
  std::string input_name;                       // used whole, whatever its length
};

// The character after the first "/" of an option argument, in upper case; 0 when the "/" is
// its last character. Nothing when the argument has no "/".
std::optional<char> option_letter(const std::string& argument);

// For one to three arguments: the bulletin's name and the two option letters.
UpdaterOptions parse_options(const std::vector<std::string>& args);
