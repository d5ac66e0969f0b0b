#include "lister/database_records.h"

#include "updater/database_file.h"

std::variant<std::vector<SatRecord>, DatabaseFault> database_records(Directory& directory,
                                                                     std::string_view name) {
  OpenedDatabase opened = open_database_file(directory, name);
  if (opened.outcome == DatabaseOpening::MISSING)
    return DatabaseFault{DatabaseFault::Kind::MISSING, 0, 0, {}};
  if (opened.outcome == DatabaseOpening::UNREADABLE)
    return DatabaseFault{DatabaseFault::Kind::UNREADABLE, opened.error, 0, opened.name_on_disk};
  InputFile& file = *opened.file;
  if (file.size() % RECORD_SIZE != 0)
    return DatabaseFault{DatabaseFault::Kind::BAD_SIZE, 0, file.size(), {}};
  std::vector<SatRecord> records;
  std::uint64_t total = 0;
  while (true) {
    RecordBytes bytes{};
    const std::size_t got = file.read(bytes.data(), bytes.size());
    total += got;
    if (got == RECORD_SIZE) records.push_back(read_record(bytes));
    if (got < RECORD_SIZE) break;
  }
  if (file.error() != 0)
    return DatabaseFault{DatabaseFault::Kind::UNREADABLE, file.error(), 0, std::string(name)};
  if (total % RECORD_SIZE != 0)
    return DatabaseFault{DatabaseFault::Kind::BAD_SIZE, 0, total, {}};  // it changed
  return records;
}
