#pragma once

#include <string_view>

// What --help and --version show for one program, in its language (code page 437). Every
// program answers both the same way, before it looks at anything else.
struct ProgramHelp {
  std::string_view program_name;  // as typed
  std::string_view suite_name;    // in --version
  std::string_view help;          // whole lines within 80 columns, ending with the exit statuses
  std::string_view write_failed;  // %s: the system's reason
};

extern const ProgramHelp ELMERGE_HELP, ELFUSION_HELP;    // updater_help_*.cc
extern const ProgramHelp ELLIST_HELP, ELLISTE_HELP;      // lister_help_*.cc
extern const ProgramHelp TRAFSUM_HELP, TRAFSUM_FR_HELP;  // trafsum_help_*.cc
