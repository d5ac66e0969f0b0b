#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/directory.h"
#include "updater/updater_state.h"

// Cuts the name before its first "." and appends ".dat": "SATEL.DAT" becomes "SATEL.dat".
void normalise_db_name(std::string& name);

// The database file opened for reading. It is missing only when no directory entry has its
// name in any letter case; an entry that is not a readable regular file (no permission, a
// dangling link, a folder, a FIFO) is unreadable, and taking it for a missing database
// would save the bulletin alone over every record.
enum class DatabaseOpening { OPENED, MISSING, UNREADABLE };
struct OpenedDatabase {
  DatabaseOpening outcome = DatabaseOpening::MISSING;
  std::unique_ptr<InputFile> file;  // when OPENED
  std::string name_on_disk;         // when OPENED or UNREADABLE
  int error = 0;                    // errno when UNREADABLE
};
OpenedDatabase open_database_file(Directory& directory, std::string_view name);

// The system's reason for a failure to open or read the database, in the run's language
// where the system has no words of its own (a FIFO or a device).
std::string database_failure_reason(const UpdaterTexts& texts, int error);
std::string database_failure_reason(std::string_view not_regular_file, int error);

// Normalises `db_name` in place and loads that file into old_list. Returns the number of
// records, or nothing when there is no such file. A file of more records than a list has
// slots ends the run through fatal_stop, since the records left unread would be lost; one that
// exists but cannot be read ends it with status 1, naming the file and the reason.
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
