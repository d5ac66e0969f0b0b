/*
 * Runs the updater with its English texts on standard output, in the current directory.
 */
#include <cstdio>

#include "platform/arguments.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/directory.h"
#include "platform/memory.h"
#include "platform/stream_console.h"
#include "texts/updater_texts.h"
#include "updater/updater_run.h"

int main(int argc, char** argv) {
  StreamConsole console{stdout, environment_locale_is_utf8()};
  Directory directory{"."};
  SystemClock clock{text_for_locale(ENGLISH_UPDATER_TEXTS.clock_ignored)};
  SystemMemory memory;
  // The parts are locals declared before the platform, so they last until the updater has
  // returned.
  Platform platform{console, directory, clock, memory};
  return run_updater(arguments(argc, argv), ENGLISH_UPDATER_TEXTS, platform);
}
