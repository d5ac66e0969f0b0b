#pragma once

#include <string_view>

#include "updater/updater_state.h"

// The full-set file of a run (updater/full_sets.h), beside its database.

// Reads the rows of the full-set file beside `db_name` into old_full_sets. A missing file
// gives none without a word; an unreadable or damaged one gives none with one line on
// standard error: it never stops an update, and it is written anew.
void load_full_sets(UpdaterRun& run, std::string_view db_name);

// Once the database is in place: writes one row for each record of `list` that carries no
// drop mark (its row from the bulletin or the old file, else one from its bytes) to
// SATEL.OM$, syncs it and renames it over the full-set file. A failure removes SATEL.OM$
// and says why on standard error; the database stays as written and the run goes on, since
// a full-set file that pairs nothing is served from the database alone.
void replace_full_sets(UpdaterRun& run, std::string_view db_name, const RecordList& list,
                       int count);
