/*
 * Runs the updater with its French texts on standard output, in the current directory, and returns
 * the updater's status.
 */
#include <cstdio>

#include "platform/arguments.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/directory.h"
#include "platform/memory.h"
#include "platform/program_info.h"
#include "platform/stream_console.h"
#include "texts/program_help.h"
#include "texts/updater_texts.h"
#include "updater/updater_run.h"

int main(int argc, char** argv) {
  // Kept in a variable because both the information request and the updater read it. The answer is
  // tested for being present, not for its value, so a status of 0 ends the program too.
  const std::vector<std::string> args = arguments(argc, argv);
  // First of all: --help and --version touch no file.
  if (const auto status = answer_info_request(args, ELFUSION_HELP)) return *status;
  StreamConsole console{stdout, environment_locale_is_utf8()};
  Directory directory{"."};
  SystemClock clock{text_for_locale(FRENCH_UPDATER_TEXTS.clock_ignored)};
  SystemMemory memory;
  Platform platform{console, directory, clock, memory};
  return run_updater(args, FRENCH_UPDATER_TEXTS, platform);
}
