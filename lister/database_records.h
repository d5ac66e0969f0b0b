#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/directory.h"
#include "updater/sat_record.h"

// The records of a data base file, in the order stored. The file is found as the updater
// finds it (letter case aside), and must be whole records.
struct DatabaseFault {
  enum class Kind { MISSING, UNREADABLE, BAD_SIZE, SHORTENED } kind;
  int error = 0;             // errno, for unreadable
  std::uint64_t size = 0;    // for bad_size
  std::string name_on_disk;  // for unreadable and shortened
};

// The records one after the other, for an output that takes each once. The file is read
// through when it is opened, so that a fault is told before anything is written, and then
// again a few records at a time: the pages of every record held at once cost more than a
// second read.
class RecordStream {
 public:
  RecordStream(std::unique_ptr<InputFile> file, std::string name);
  // Reads the file through: its fault, or nothing when it holds whole records.
  std::optional<DatabaseFault> read_through();
  std::size_t size() const { return count_; }
  // The next record, or nothing at the end, or when the file can no longer be read as it
  // was (fault()).
  std::optional<SatRecord> next();
  const std::optional<DatabaseFault>& fault() const { return fault_; }

 private:
  static constexpr std::size_t CHUNK =
      (InputFile::DIRECT_READ / RECORD_SIZE + 1) * RECORD_SIZE;
  std::unique_ptr<InputFile> file_;
  std::string name_;
  std::size_t count_ = 0;
  std::size_t taken_ = 0;
  std::unique_ptr<unsigned char[]> chunk_;
  std::size_t in_chunk_ = 0;  // records read into the chunk
  std::size_t next_in_chunk_ = 0;
  std::optional<DatabaseFault> fault_;
};

std::variant<RecordStream, DatabaseFault> open_database_records(Directory& directory,
                                                               std::string_view name);
// Every record at once.
std::variant<std::vector<SatRecord>, DatabaseFault> database_records(Directory& directory,
                                                                     std::string_view name);
