#pragma once

#include <cstdint>

#include "updater/updater_state.h"

// The end of every set a bulletin reader reads, the same for the three forms.

// The fields that every set gets alike; the reader has written the others.
void write_set_constants(UpdaterRun& run);

// Whether slot `count` of new_list can take a set.
bool list_has_room(const UpdaterRun& run, int count);

// Store it or stop: record_buffer into slot `count` of new_list, and the set's texts as the
// bulletin gave them for the full-set file, then one more in `count`. A full list ends the
// run through fatal_stop; where a stop cannot be thrown (inside a C parser's callbacks), ask
// list_has_room first.
void store_set(UpdaterRun& run, std::int16_t& count, ReceivedTexts texts);
