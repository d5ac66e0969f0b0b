#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "updater/updater_state.h"

// Cuts the name before its first "." and appends ".dat": "SATEL.DAT" becomes "SATEL.dat".
void normalise_db_name(std::string& name);

// Normalises `db_name` in place and loads that file into old_list. Returns the number of
// records, or nothing when the file cannot be opened. A file of more records than a list has
// slots ends the run through fatal_stop, since the records left unread would be lost.
std::optional<int> load_database(UpdaterRun& run, std::string& db_name);

// Writes the records of `list` that carry no drop mark to a new file `name`, checking every
// write, the sync and the close. Returns the number written, or the errno of the failure
// (the partial file is removed).
struct SaveResult {
  int written = 0;
  int error = 0;
};
SaveResult save_database(UpdaterRun& run, std::string_view name, const RecordList& list, int count);

// Saves the list as the new database so that the database file always holds either the
// complete old or the complete new one, and the backup the previous one. A failure leaves the
// database and backup as they were, prints why and ends the run with status 1.
int replace_database(UpdaterRun& run, std::string_view db_name, const RecordList& list, int count);
