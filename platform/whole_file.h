#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/directory.h"

// The step at which replacing a file failed, and its errno.
enum class ReplaceStep : std::uint8_t { CREATE, WRITE, SYNC, CLOSE, RENAME };
struct ReplaceFailure {
  ReplaceStep step;
  int error;
};

// Whether a replaced file must survive a power failure as well as a stopped run: a file made
// anew from its inputs at every run need not wait for the disk.
enum class Durability : std::uint8_t { SYNCED, REMADE_EACH_RUN };

// Writes `content` whole as `name`: first into `temporary` (whatever stood under that name,
// a link included, is removed, never written through), synced when SYNCED, then renamed once
// over `name` as it is spelt on disk (REMADE_EACH_RUN: swapped with the regular file there,
// which is then removed), so that `name` holds the old file or the whole new one, never a
// part. A failure removes the temporary file.
std::optional<ReplaceFailure> replace_whole_file(Directory& directory, std::string_view name,
                                                 std::string_view temporary,
                                                 std::string_view content,
                                                 Durability durability = Durability::SYNCED);
// The same, the content written by `write` (0, or the errno of a failed write), for one too
// large to be held twice in memory.
std::optional<ReplaceFailure> replace_whole_file(Directory& directory, std::string_view name,
                                                 std::string_view temporary,
                                                 const std::function<int(OutputFile&)>& write,
                                                 Durability durability = Durability::SYNCED);

// Bytes in memory that is not cleared first: a file's fresh pages cost more than reading it.
class FileBytes {
 public:
  char* data() { return bytes_.get(); }
  const char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  std::string_view view() const { return std::string_view(bytes_.get(), size_); }
  // The first bytes kept; those past them are whatever is there until written.
  void resize(std::size_t size);
  void append(const char* bytes, std::size_t count);
  void clear() { resize(0); }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t room_ = 0;
};

// A whole file's bytes, or the errno of the open or the read that failed.
template <typename Bytes>
struct WholeFileOf {
  Bytes bytes;
  int error = 0;
  bool too_large = false;  // longer than the most asked for: nothing read (or kept)
};
using WholeFile = WholeFileOf<std::string>;
// Reads `name` (found in any letter case) whole, when it holds at most `most` bytes.
WholeFile read_whole_file(Directory& directory, std::string_view name,
                          std::size_t most = static_cast<std::size_t>(-1));
// The same into bytes that are not cleared before they are read.
WholeFileOf<FileBytes> read_whole_file_bytes(Directory& directory, std::string_view name,
                                             std::size_t most = static_cast<std::size_t>(-1));
