#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "texts/program_help.h"

// The two arguments every program answers, wherever they stand on its command line.
enum class InfoRequest { NONE, HELP, VERSION };

// The first of "--help" and "--version" among the arguments, spelt exactly so: any other
// argument keeps the meaning the program gives it.
InfoRequest info_request(const std::vector<std::string>& args);

// "elmerge (VOK BBS tools) 2.0.0": the program's name, the suite's name in the program's
// language and the project's one version.
std::string version_text(std::string_view program_name, std::string_view suite_name);

// Writes the bytes and flushes the stream: 0, or the errno of the failure (EIO when the
// system gave none).
int write_and_flush(std::FILE* stream, std::string_view bytes);

// When --help or --version was asked for, writes it to `out` (code page 437, as UTF-8 when
// `utf8`) and gives the exit status: 0, or 1 when `out` could not be written (the reason then
// goes to `err`). Gives nothing when the run should go on; the other arguments are not looked
// at, so a bad one does not hide the help.
std::optional<int> answer_info_request(const std::vector<std::string>& args,
                                       const ProgramHelp& help, std::FILE* out, std::FILE* err,
                                       bool utf8);
// The same on standard output and standard error, in the environment's locale: the first
// step of every program's main.
std::optional<int> answer_info_request(const std::vector<std::string>& args,
                                       const ProgramHelp& help);
