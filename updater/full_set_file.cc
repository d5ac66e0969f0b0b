/*
 * Carries the full-set rows of a run from the old file to the new one. Loading must come before
 * replacing: it parses the file into run.state.old_full_sets, which the writer then searches for
 * each record. The writer streams its rows through a callback passed to replace_whole_file.
 * Failures on either side end in a console line and are not returned to the caller.
 */
#include "updater/full_set_file.h"

#include <cerrno>
#include <optional>
#include <string>

#include "platform/text_format.h"
#include "platform/whole_file.h"
#include "updater/database_file.h"

namespace {

// An error of 0 means there is no system reason to give, as for damaged content, so the text is
// filled with the name alone.
void warn(UpdaterRun& run, std::string_view text, std::string_view name, int error) {
  if (error == 0) return run.platform.console.write_error(format_text(text, {name}));
  const std::string reason = database_failure_reason(run.texts, error);
  run.platform.console.write_error(format_text(text, {name, std::string_view(reason)}));
}

// One row for each record that is written, in the database's order, handed to the file in
// parts of about 64 KiB: a part's pages serve again, while those of a whole file held at
// once are fresh, and cost more than writing it.
int write_rows(const UpdaterRun& run, const RecordList& list, int count, OutputFile& file) {
  constexpr std::size_t PART = 64 * 1024;
  std::string part = full_set_header();
  // The size is checked only after a row is added, so a part can pass 64 KiB: 65,500 bytes plus a
  // 300-byte row gives 65,800.
  part.reserve(2 * PART);
  for (int slot = 0; slot < count; ++slot) {
    const SatRecord& record = list.at(static_cast<std::size_t>(slot));
    if (record.drop_mark == DROPPED_MARK) continue;
    // Rows pair by catalog number and epoch, so a record with a new epoch misses its old row and
    // falls through to the received texts.
    if (const std::optional<FullSetView> row = run.state.old_full_sets.find(record))
      append_full_set_row(part, *row);
    else if (const std::optional<FullSet> received = run.state.received_sets.texts_of(record))
      append_full_set_row(part, *received);
    else
      append_full_set_row(part, record_full_set(record));
    if (part.size() >= PART) {
      if (const int failure = file.write(part)) return failure;
      part.clear();
    }
  }
  // Writes what is left: the header alone when no record was kept, nothing if the last row filled
  // a part.
  return file.write(part);
}

}  // namespace

void load_full_sets(UpdaterRun& run, std::string_view db_name) {
  // Cleared first, so each early return below leaves no rows.
  run.state.old_full_sets = {};
  const std::optional<std::string> found =
      run.platform.directory.find(full_set_file_name(db_name));
  if (!found) return;
  WholeFileOf<FileBytes> read = read_whole_file_bytes(run.platform.directory, *found);
  if (read.error != 0) return warn(run, run.texts.full_sets_unreadable, *found, read.error);
  std::optional<FullSetRows> rows = FullSetRows::read(std::move(read.bytes));
  if (!rows) return warn(run, run.texts.full_sets_damaged, *found, 0);
  run.state.old_full_sets = std::move(*rows);
}

void replace_full_sets(UpdaterRun& run, std::string_view db_name, const RecordList& list,
                       int count) {
  Directory& directory = run.platform.directory;
  const std::string name = full_set_file_name(db_name);
  const auto write = [&](OutputFile& file) { return write_rows(run, list, count, file); };
  if (const std::optional<ReplaceFailure> failure =
          replace_whole_file(directory, name, FULL_SET_TEMP_FILE_NAME, write))
    warn(run, run.texts.full_sets_not_written, directory.find(name).value_or(name),
         failure->error);
}
