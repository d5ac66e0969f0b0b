/*
 * Opening and reading are split so that a whole file is checked before its first record is handed
 * out. open_database_records finds the file, runs read_through to get the record count, and
 * returns either the stream or the fault; next then decodes records from a chunk it refills.
 * database_records drains such a stream into a vector.
 */
#include "lister/database_records.h"

#include <algorithm>

#include "updater/database_file.h"

RecordStream::RecordStream(std::unique_ptr<InputFile> file, std::string name)
    : file_(std::move(file)),
      name_(std::move(name)),
      chunk_(std::make_unique_for_overwrite<unsigned char[]>(CHUNK)) {}

// Must run before next: until it sets the count, next gives nothing. An empty file passes, with a
// count of 0.
std::optional<DatabaseFault> RecordStream::read_through() {
  if (file_->size() % RECORD_SIZE != 0)
    return DatabaseFault{DatabaseFault::Kind::BAD_SIZE, 0, file_->size(), {}};
  std::uint64_t total = 0;
  // A read shorter than a chunk ends the loop, whether from the end of the file or an error.
  for (std::size_t got = CHUNK; got == CHUNK;) {
    got = file_->read(chunk_.get(), CHUNK);
    total += got;
  }
  // Checked before the total, since a failed read also cuts the total short and would pass for a
  // bad size.
  if (file_->error() != 0)
    return DatabaseFault{DatabaseFault::Kind::UNREADABLE, file_->error(), 0, name_};
  if (total % RECORD_SIZE != 0)
    return DatabaseFault{DatabaseFault::Kind::BAD_SIZE, 0, total, {}};  // it changed
  count_ = static_cast<std::size_t>(total / RECORD_SIZE);
  return std::nullopt;
}

std::optional<SatRecord> RecordStream::next() {
  if (taken_ >= count_ || fault_) return std::nullopt;
  if (next_in_chunk_ == in_chunk_) {
    // With 5 records left and room for more in the chunk, wanted is 5, so a short read here means
    // the file changed or failed.
    const std::size_t wanted = std::min(CHUNK / RECORD_SIZE, count_ - taken_);
    const std::size_t got =
        file_->read_at(std::uint64_t{taken_} * RECORD_SIZE, chunk_.get(), wanted * RECORD_SIZE);
    if (got < wanted * RECORD_SIZE) {
      // Shortened or unreadable since it was first read.
      fault_ = DatabaseFault{file_->error() != 0 ? DatabaseFault::Kind::UNREADABLE
                                                 : DatabaseFault::Kind::SHORTENED,
                             file_->error(), 0, name_};
      return std::nullopt;
    }
    in_chunk_ = wanted;
    next_in_chunk_ = 0;
  }
  const unsigned char* const bytes = chunk_.get() + next_in_chunk_++ * RECORD_SIZE;
  ++taken_;
  return read_record(std::span<const unsigned char, RECORD_SIZE>(bytes, RECORD_SIZE));
}

std::variant<RecordStream, DatabaseFault> open_database_records(Directory& directory,
                                                               std::string_view name) {
  OpenedDatabase opened = open_database_file(directory, name);
  if (opened.outcome == DatabaseOpening::MISSING)
    return DatabaseFault{DatabaseFault::Kind::MISSING, 0, 0, {}};
  if (opened.outcome == DatabaseOpening::UNREADABLE)
    return DatabaseFault{DatabaseFault::Kind::UNREADABLE, opened.error, 0, opened.name_on_disk};
  RecordStream stream(std::move(opened.file), std::string(name));
  if (std::optional<DatabaseFault> fault = stream.read_through()) return std::move(*fault);
  return stream;
}

std::variant<std::vector<SatRecord>, DatabaseFault> database_records(Directory& directory,
                                                                     std::string_view name) {
  auto opened = open_database_records(directory, name);
  if (auto* fault = std::get_if<DatabaseFault>(&opened)) return std::move(*fault);
  RecordStream& stream = std::get<RecordStream>(opened);
  std::vector<SatRecord> records;
  records.reserve(stream.size());
  while (std::optional<SatRecord> record = stream.next()) records.push_back(*record);
  // The loop ends the same way at the last record and on a fault, so without this a partial list
  // would pass for the whole.
  if (stream.fault()) return *stream.fault();
  return records;
}
