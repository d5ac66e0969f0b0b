#pragma once

#include "updater/updater_state.h"

// Exchange sorts: one progress dot per outer step. Their order among equal keys decides which
// of two equally new duplicates survives, so it must stay exactly this algorithm's.
void sort_by_catalog(UpdaterRun& run, RecordList& list, int count);
void sort_by_name(UpdaterRun& run, RecordList& list, int count);

// Leaves the newest record of each catalog number in new_list slots 0 to k-1, in their
// previous order, and returns k. Records that carry the drop mark are always removed.
int remove_duplicates(UpdaterRun& run, int count);
