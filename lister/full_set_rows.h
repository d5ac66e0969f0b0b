#pragma once

#include <optional>
#include <string_view>

#include "platform/directory.h"
#include "updater/full_sets.h"

// The rows of the full-set file beside a database: its stem and ".OMM", found without
// regard to case. None when the file is missing, unreadable or damaged: the records are
// then served from their bytes, as without the file.
FullSetRows full_sets_beside(Directory& directory, std::string_view database_name);
// The same, its rows read again as they are asked for: for an output that takes each record
// once, in the database's order.
StreamedFullSets streamed_full_sets_beside(Directory& directory, std::string_view database_name);

// The row of a record: the one with its catalog number and epoch, or nothing.
inline std::optional<FullSetView> paired_row(const SatRecord& record, const FullSetRows& rows) {
  return rows.find(record);
}
// Seen until the next row is asked for.
inline std::optional<FullSetView> paired_row(const SatRecord& record, StreamedFullSets& rows) {
  return rows.find(record);
}
