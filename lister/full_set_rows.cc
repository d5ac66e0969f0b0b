#include "lister/full_set_rows.h"

#include <optional>
#include <string>

#include "platform/whole_file.h"

FullSetIndex full_sets_beside(Directory& directory, std::string_view database_name) {
  FullSetIndex rows;
  const std::optional<std::string> found = directory.find(full_set_file_name(database_name));
  if (!found) return rows;
  const WholeFile read = read_whole_file(directory, *found);
  if (read.error != 0) return rows;
  if (auto file_rows = read_full_set_file(read.bytes)) {
    for (FullSet& row : *file_rows) rows.add(std::move(row));
  }
  return rows;
}
