#include "lister/database_records.h"

std::variant<std::vector<SatRecord>, DatabaseFault> database_records(Directory& directory, std::string_view name) {
  Opened<InputFile> opened = directory.open_read(name);
  if (!opened.file) return DatabaseFault{DatabaseFault::Kind::missing, opened.error};
  InputFile& file = *opened.file;
  if (file.size() % RECORD_SIZE != 0) return DatabaseFault{DatabaseFault::Kind::bad_size, 0, file.size()};
  std::vector<SatRecord> records;
  std::uint64_t total = 0;
  while (true) {
    RecordBytes bytes{};
    const std::size_t got = file.read(bytes.data(), bytes.size());
    total += got;
    if (got == RECORD_SIZE) records.push_back(read_record(bytes));
    if (got < RECORD_SIZE) break;
  }
  if (file.error() != 0) return DatabaseFault{DatabaseFault::Kind::unreadable, file.error()};
  if (total % RECORD_SIZE != 0) return DatabaseFault{DatabaseFault::Kind::bad_size, 0, total};  // it changed
  return records;
}
