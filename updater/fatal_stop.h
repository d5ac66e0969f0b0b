#pragma once

#include "updater/updater_state.h"

// Deletes the temporary file (once named), prints the two fatal lines and ends the run
// with status 1.
[[noreturn]] void fatal_stop(UpdaterRun& run);

// Copies the 138 bytes of a record into slot `index` of a list.
void store_record(RecordList& list, int index, const SatRecord& record);
