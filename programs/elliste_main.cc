#include <cstdio>

#include "lister/lister_run.h"
#include "lister/standard_streams.h"
#include "platform/arguments.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/directory.h"
#include "platform/program_info.h"
#include "texts/lister_texts.h"
#include "texts/program_help.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args = arguments(argc, argv);
  // First of all: --help and --version touch no file.
  if (const auto status = answer_info_request(args, ELLISTE_HELP)) return *status;
  Directory directory{"."};
  SystemClock clock{text_for_locale(FRENCH_LISTER_TEXTS.clock_ignored)};
  // A long export goes out in pieces as it is made.
  StandardOutput standard_output;
  const ListerOutput output = run_lister(
      args, FRENCH_LISTER_TEXTS, directory, clock,
      [&](std::string_view piece, bool is_text) { standard_output.write(piece, is_text); });
  return write_lister_output(output, FRENCH_LISTER_TEXTS, standard_output);
}
