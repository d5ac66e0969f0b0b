#include "updater/database_file.h"

#include <cerrno>
#include <cstring>

#include "platform/ascii.h"
#include "platform/run_stop.h"
#include "platform/text_format.h"
#include "updater/fatal_stop.h"

namespace {

[[noreturn]] void stop_on_file_failure(UpdaterRun& run, std::string_view text,
                                       std::string_view name, int error) {
  const std::string reason = database_failure_reason(run.texts, error);
  run.print(format_text(text, {name, std::string_view(reason)}));
  throw RunStop{1};
}

// Without a hard link (some file systems have none) the backup is a checked copy.
int copy_file(Directory& directory, std::string_view from, std::string_view to) {
  Opened<InputFile> source = directory.open_read(from);
  if (!source.file) return source.error;
  Opened<OutputFile> target = directory.create(to);
  if (!target.file) return target.error;
  unsigned char chunk[4096];
  int failure = 0;
  while (failure == 0) {
    const std::size_t got = source.file->read(chunk, sizeof chunk);
    if (got == 0) break;
    failure = target.file->write(std::string_view(reinterpret_cast<const char*>(chunk), got));
  }
  if (failure == 0) failure = source.file->error();
  if (failure == 0) failure = target.file->sync();
  const int closed = target.file->close();
  if (failure == 0) failure = closed;
  if (failure != 0) directory.remove(to);
  return failure;
}

}  // namespace

OpenedDatabase open_database_file(Directory& directory, std::string_view name) {
  OpenedDatabase out;
  const std::optional<std::string> found = directory.find(name);
  if (!found) return out;
  out.name_on_disk = *found;
  Opened<InputFile> opened = directory.open_read(*found);
  if (!opened.file) {
    out.outcome = DatabaseOpening::UNREADABLE;
    out.error = opened.error != 0 ? opened.error : EIO;
    return out;
  }
  out.outcome = DatabaseOpening::OPENED;
  out.file = std::move(opened.file);
  return out;
}

std::string database_failure_reason(const UpdaterTexts& texts, int error) {
  return database_failure_reason(texts.not_regular_file, error);
}

std::string database_failure_reason(std::string_view not_regular_file, int error) {
  if (error == NOT_REGULAR_FILE) return std::string(not_regular_file);
  return std::strerror(error);
}

void normalise_db_name(std::string& name) {
  name.erase(std::min(name.find('.'), name.size()));
  name += ".dat";
}

std::optional<int> load_database(UpdaterRun& run, std::string& db_name) {
  normalise_db_name(db_name);
  OpenedDatabase opened = open_database_file(run.platform.directory, db_name);
  if (opened.outcome == DatabaseOpening::MISSING) {
    run.print(format_text(run.texts.database_missing, {std::string_view(db_name)}));
    return std::nullopt;
  }
  if (opened.outcome == DatabaseOpening::UNREADABLE)
    stop_on_file_failure(run, run.texts.database_unreadable, opened.name_on_disk, opened.error);
  run.print(format_text(run.texts.database_opened, {std::string_view(db_name)}));
  InputFile& file = *opened.file;
  const int slots = run.state.max_satellites + 1;
  int count = 0;
  while (!file.at_end()) {
    if (count >= slots) fatal_stop(run);
    // A short last read completes the record with the bytes the buffer held before.
    RecordBytes bytes = record_bytes(run.state.record_buffer);
    file.read(bytes.data(), bytes.size());
    run.state.record_buffer = read_record(bytes);
    store_record(run.state.old_list, count, run.state.record_buffer);
    ++count;
  }
  if (file.error() != 0)
    stop_on_file_failure(run, run.texts.database_unreadable, db_name, file.error());
  return count;
}

SaveResult save_database(UpdaterRun& run, std::string_view name, const RecordList& list,
                         int count) {
  Directory& directory = run.platform.directory;
  Opened<OutputFile> opened = directory.create(name);
  if (!opened.file) return {0, opened.error};
  OutputFile& file = *opened.file;
  int written = 0;
  int failure = 0;
  for (int slot = 0; slot < count && failure == 0; ++slot) {
    const SatRecord& record = list.at(static_cast<std::size_t>(slot));
    if (record.drop_mark == DROPPED_MARK) continue;
    const RecordBytes bytes = record_bytes(record);
    failure =
        file.write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    ++written;
  }
  if (failure == 0) failure = file.sync();
  const int closed = file.close();
  if (failure == 0) failure = closed;
  if (failure != 0) {
    directory.remove(name);
    return {0, failure};
  }
  return {written, 0};
}

int replace_database(UpdaterRun& run, std::string_view db_name, const RecordList& list, int count) {
  Directory& directory = run.platform.directory;
  const SaveResult saved = save_database(run, TEMP_FILE_NAME, list, count);
  if (saved.error != 0)
    stop_on_file_failure(run, run.texts.save_failed, TEMP_FILE_NAME, saved.error);

  // The backup is made complete under a name of its own and renamed over the old one, so
  // that a refused copy or rename leaves the old backup; the new one shares the database's
  // file when the file system allows it.
  const std::optional<std::string> old_database = directory.find(db_name);
  if (old_database) {
    directory.remove(BACKUP_TEMP_FILE_NAME);
    int failure = directory.link(*old_database, BACKUP_TEMP_FILE_NAME);
    if (failure != 0) failure = copy_file(directory, *old_database, BACKUP_TEMP_FILE_NAME);
    if (failure == 0) {
      // A backup in another letter case goes, so that the new one has the program's spelling.
      const std::optional<std::string> old_backup = directory.find(BACKUP_FILE_NAME);
      if (old_backup && *old_backup != BACKUP_FILE_NAME) directory.remove(*old_backup);
      failure = directory.rename(BACKUP_TEMP_FILE_NAME, BACKUP_FILE_NAME);
      // A rename between two names of one file does nothing (a run killed after its backup
      // left SATEL.BAK and SATEL.DAT one file), so the temporary name may still be there.
      if (failure == 0) directory.remove(BACKUP_TEMP_FILE_NAME);
    }
    if (failure != 0) {
      directory.remove(BACKUP_TEMP_FILE_NAME);
      directory.remove(TEMP_FILE_NAME);
      stop_on_file_failure(run, run.texts.save_failed, BACKUP_FILE_NAME, failure);
    }
  }
  const std::string target = old_database.value_or(upper_ascii(db_name));
  if (const int failure = directory.rename(TEMP_FILE_NAME, target)) {
    directory.remove(TEMP_FILE_NAME);
    stop_on_file_failure(run, run.texts.save_failed, target, failure);
  }
  if (!old_database) directory.remove(BACKUP_FILE_NAME);  // no previous database, so no backup
  return saved.written;
}
