/*
 * Both functions derive the file's name from the database's and look it up in the directory; one
 * parses all the bytes in memory, the other hands the open file over to the streamed rows.
 */
#include "lister/full_set_rows.h"

#include <optional>
#include <string>

#include "platform/whole_file.h"

FullSetRows full_sets_beside(Directory& directory, std::string_view database_name) {
  const std::optional<std::string> found = directory.find(full_set_file_name(database_name));
  if (!found) return {};
  WholeFileOf<FileBytes> read = read_whole_file_bytes(directory, *found);
  if (read.error != 0) return {};
  // Rows that cannot be parsed become an empty set, which callers cannot tell from a missing file.
  return FullSetRows::read(std::move(read.bytes)).value_or(FullSetRows{});
}

StreamedFullSets streamed_full_sets_beside(Directory& directory, std::string_view database_name) {
  const std::optional<std::string> found = directory.find(full_set_file_name(database_name));
  if (!found) return {};
  Opened<InputFile> opened = directory.open_read(*found);
  if (!opened.file) return {};
  return StreamedFullSets::read(std::move(opened.file)).value_or(StreamedFullSets{});
}
