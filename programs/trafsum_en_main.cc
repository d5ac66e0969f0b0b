#include "platform/arguments.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/directory.h"
#include "platform/memory.h"
#include "platform/program_info.h"
#include "platform/terminal_console.h"
#include "statistics/statistics_run.h"
#include "texts/program_help.h"
#include "texts/statistics_texts.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args = arguments(argc, argv);
  // First of all: --help and --version touch no file.
  if (const auto status = answer_info_request(args, TRAFSUM_HELP)) return *status;
  TerminalConsole console = TerminalConsole::for_standard_output();
  Directory directory{"."};
  SystemClock clock{text_for_locale(ENGLISH_STATISTICS_TEXTS.clock_ignored)};
  SystemMemory memory;
  Platform platform{console, directory, clock, memory};
  const int status = run_statistics(args, ENGLISH_STATISTICS_TEXTS, platform);
  // A console that could not be written is an input/output failure of its own.
  return status == 0 && console.failure() != 0 ? console.failure() : status;
}
