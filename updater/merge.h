#pragma once

#include "updater/options.h"
#include "updater/updater_state.h"

struct MergeResult {
  int merged_count = 0;
  int updated_count = 0;  // records of the output that come from the bulletin
};

// Merges new_list (sorted, one set per satellite) into old_list (sorted) under `mode`; the result
// goes to new_list slots 0 to merged_count-1. An output larger than a list ends the run through
// fatal_stop before anything is written.
MergeResult merge_lists(UpdaterRun& run, int old_count, int new_count, UpdateMode mode);
