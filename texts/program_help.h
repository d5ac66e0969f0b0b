#pragma once

#include <string_view>

// What --help and --version show for one program: its name as typed, the suite's name and
// its usage (code page 437, in the program's language).
struct ProgramHelp {
  std::string_view program_name;
  std::string_view suite_name;
  std::string_view usage;
};

extern const ProgramHelp ELMERGE_HELP, ELFUSION_HELP;
