#include "platform/whole_file.h"

#include <algorithm>
#include <cstring>

std::optional<ReplaceFailure> replace_whole_file(Directory& directory, std::string_view name,
                                                 std::string_view temporary,
                                                 std::string_view content, Durability durability) {
  return replace_whole_file(
      directory, name, temporary, [&](OutputFile& file) { return file.write(content); },
      durability);
}

namespace {

// The rename replaces the spelling on disk: removing another spelling first would leave
// neither file if the run stopped in between. ext4 writes a file out before renaming it over
// another (its guard for files replaced without a sync), which costs a file remade at every
// run more than making it: that one swaps names with the old file instead, then removes it.
int put_in_place(Directory& directory, std::string_view temporary, std::string_view name,
                 Durability durability) {
  if (durability == Durability::REMADE_EACH_RUN && directory.exchange(temporary, name) == 0) {
    directory.remove(temporary);  // the old file; one left there goes with the next run's create
    return 0;
  }
  return directory.rename(temporary, name);
}

}  // namespace

std::optional<ReplaceFailure> replace_whole_file(Directory& directory, std::string_view name,
                                                 std::string_view temporary,
                                                 const std::function<int(OutputFile&)>& write,
                                                 Durability durability) {
  Opened<OutputFile> opened = directory.create(temporary);
  if (!opened.file) return ReplaceFailure{ReplaceStep::CREATE, opened.error};
  OutputFile& file = *opened.file;
  std::optional<ReplaceFailure> failure;
  if (const int error = write(file)) {
    failure = ReplaceFailure{ReplaceStep::WRITE, error};
  } else if (const int error = durability == Durability::SYNCED ? file.sync() : 0) {
    // Synced before the rename, so that the name never stands for half-written data.
    failure = ReplaceFailure{ReplaceStep::SYNC, error};
  }
  if (failure) {
    file.close();
  } else if (const int error = file.close()) {
    failure = ReplaceFailure{ReplaceStep::CLOSE, error};
  } else if (const int error = put_in_place(directory, temporary, name, durability)) {
    failure = ReplaceFailure{ReplaceStep::RENAME, error};
  }
  if (failure) directory.remove(temporary);
  return failure;
}

void FileBytes::resize(std::size_t size) {
  if (size > room_) {
    std::unique_ptr<char[]> grown(new char[size]);  // not value-initialised: not cleared
    if (size_ > 0) std::memcpy(grown.get(), bytes_.get(), size_);
    bytes_ = std::move(grown);
    room_ = size;
  }
  size_ = size;
}

void FileBytes::append(const char* bytes, std::size_t count) {
  const std::size_t before = size_;
  if (before + count > room_) {
    const std::size_t room = std::max(before + count, 2 * room_);
    resize(room);
  }
  std::memcpy(bytes_.get() + before, bytes, count);
  size_ = before + count;
}

namespace {

template <typename Bytes>
WholeFileOf<Bytes> read_whole(Directory& directory, std::string_view name, std::size_t most) {
  Opened<InputFile> opened = directory.open_read(name);
  if (!opened.file) return {{}, opened.error};
  WholeFileOf<Bytes> whole;
  // Refused before it is read, so that no file is too large to say so.
  whole.too_large = opened.file->size() > most;
  if (whole.too_large) return whole;
  // The size it was opened with goes straight into the bytes, then whatever it grew by.
  whole.bytes.resize(static_cast<std::size_t>(opened.file->size()));
  whole.bytes.resize(
      opened.file->read(reinterpret_cast<unsigned char*>(whole.bytes.data()), whole.bytes.size()));
  unsigned char chunk[64 * 1024];
  while (const std::size_t got = opened.file->read(chunk, sizeof chunk)) {
    whole.bytes.append(reinterpret_cast<const char*>(chunk), got);
    if (whole.bytes.size() > most) {  // it grew since
      whole.too_large = true;
      whole.bytes = Bytes();
      return whole;
    }
  }
  whole.error = opened.file->error();
  if (whole.error != 0) whole.bytes.clear();
  return whole;
}

}  // namespace

WholeFile read_whole_file(Directory& directory, std::string_view name, std::size_t most) {
  return read_whole<std::string>(directory, name, most);
}

WholeFileOf<FileBytes> read_whole_file_bytes(Directory& directory, std::string_view name,
                                             std::size_t most) {
  return read_whole<FileBytes>(directory, name, most);
}
