#include <cstdio>

#include "lister/lister_run.h"
#include "lister/standard_streams.h"
#include "platform/arguments.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/directory.h"
#include "texts/lister_texts.h"

int main(int argc, char** argv) {
  Directory directory{"."};
  SystemClock clock{text_for_locale(FRENCH_LISTER_TEXTS.clock_ignored)};
  return write_lister_output(
      run_lister(arguments(argc, argv), FRENCH_LISTER_TEXTS, directory, clock),
      FRENCH_LISTER_TEXTS);
}
