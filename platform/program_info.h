#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

// The two arguments every program answers, wherever they stand on its command line.
enum class InfoRequest { NONE, HELP, VERSION };

// The first of "--help" and "--version" among the arguments, spelt exactly so: any other
// argument keeps the meaning the program gives it.
InfoRequest info_request(const std::vector<std::string>& args);

// "elmerge (VOK BBS tools) 2.0.0": the program's name, the suite's name in the program's
// language and the project's one version.
std::string version_text(std::string_view program_name, std::string_view suite_name);

// Writes the help (code page 437 text) or the version when one was asked for, and gives the
// exit status 0; gives nothing when the run should go on as usual.
struct ProgramInfo {
  std::string_view program_name;
  std::string_view suite_name;
  std::string_view help;
};
std::optional<int> answer_info_request(const std::vector<std::string>& args,
                                       const ProgramInfo& info, Console& console);
