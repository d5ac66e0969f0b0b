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
  // One read for the size it was opened with, then whatever it grew by.
  std::vector<unsigned char> bytes(static_cast<std::size_t>(file.size()));
  bytes.resize(file.read(bytes.data(), bytes.size()));
  unsigned char more[RECORD_SIZE];
  while (const std::size_t got = file.read(more, sizeof more))
    bytes.insert(bytes.end(), more, more + got);
  if (file.error() != 0)
    return DatabaseFault{DatabaseFault::Kind::UNREADABLE, file.error(), 0, std::string(name)};
  if (bytes.size() % RECORD_SIZE != 0)
    return DatabaseFault{DatabaseFault::Kind::BAD_SIZE, 0, bytes.size(), {}};  // it changed
  std::vector<SatRecord> records;
  records.reserve(bytes.size() / RECORD_SIZE);
  for (std::size_t at = 0; at < bytes.size(); at += RECORD_SIZE)
    records.push_back(
        read_record(std::span<const unsigned char, RECORD_SIZE>(bytes.data() + at, RECORD_SIZE)));
  return records;
}
