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
  // Read a few records at a time, straight into a small buffer: the whole file is never
  // held beside its records.
  std::vector<SatRecord> records;
  records.reserve(static_cast<std::size_t>(file.size() / RECORD_SIZE));
  unsigned char chunk[(InputFile::DIRECT_READ / RECORD_SIZE + 1) * RECORD_SIZE];
  std::uint64_t total = 0;
  while (true) {
    const std::size_t got = file.read(chunk, sizeof chunk);
    total += got;
    for (std::size_t at = 0; at + RECORD_SIZE <= got; at += RECORD_SIZE)
      records.push_back(
          read_record(std::span<const unsigned char, RECORD_SIZE>(chunk + at, RECORD_SIZE)));
    if (got < sizeof chunk) break;
  }
  if (file.error() != 0)
    return DatabaseFault{DatabaseFault::Kind::UNREADABLE, file.error(), 0, std::string(name)};
  if (total % RECORD_SIZE != 0)
    return DatabaseFault{DatabaseFault::Kind::BAD_SIZE, 0, total, {}};  // it changed
  return records;
}
