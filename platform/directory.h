#pragma once

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Which file an open file is, and how long it was when it was opened.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
};

// True when `now` is the file `first` was, as long as it was then or longer (a file still
// being appended to), false when it was replaced or shortened.
bool same_file_not_shrunk(const FileIdentity& first, const FileIdentity& now);

// What open_read gives for a FIFO, a socket or a device: it counts as a file that cannot be
// opened (a folder gives EISDIR).
inline constexpr int NOT_REGULAR_FILE = EINVAL;

// A file opened for reading raw bytes, read through a buffer so that large logs stream.
class InputFile {
 public:
  explicit InputFile(int descriptor);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The next byte, 0 to 255, or -1 at the end of the file or on a read failure. Inline:
  // the readers of bulletins take a byte at a time.
  int get() { return next_ < filled_ || fill() ? buffer_[next_++] : -1; }
  int peek() { return next_ < filled_ || fill() ? buffer_[next_] : -1; }
  // The bytes read ahead and not yet taken, read first when none are (empty at the end), and
  // the taking of some of them: for a reader that takes runs of bytes at once.
  std::span<const unsigned char> buffered() {
    if (next_ >= filled_ && !fill()) return {};
    return std::span<const unsigned char>(buffer_.get() + next_, filled_ - next_);
  }
  void skip(std::size_t count) { next_ += count; }
  std::size_t read(unsigned char* out, std::size_t count);  // fewer at the end
  // The bytes from `offset` on, wherever the reads above stand (fewer at the end; a failure
  // sets error()).
  std::size_t read_at(std::uint64_t offset, unsigned char* out, std::size_t count);
  // A read of this many bytes or more, with none held back, goes straight into the caller's
  // memory: no copy, and no buffer made.
  static constexpr std::size_t DIRECT_READ = 8 * 1024;
  bool at_end();
  int error() const { return error_; }  // errno of a failed read, 0 when none
  std::uint64_t size() const { return identity_.size; }
  const FileIdentity& identity() const { return identity_; }

 private:
  bool fill();
  int descriptor_;
  // Made at the first byte read through it (a whole file's read needs none), not zeroed.
  std::unique_ptr<unsigned char[]> buffer_;
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  FileIdentity identity_;
  int error_ = 0;
  bool eof_ = false;
};

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual int write(std::string_view bytes) = 0;  // 0, or the errno of the failure
  virtual int sync() = 0;                         // to the disk, before a replacing rename
  virtual int close() = 0;                        // 0, or the errno of the failure
};

// An exclusive lock on a lock file, held until this is destroyed. The file itself stays:
// removing it would let a third run lock a new file while a second still waits on the old.
class FileLock {
 public:
  explicit FileLock(int descriptor) : descriptor_(descriptor) {}
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int descriptor_;
};

template <class File>
struct Opened {
  std::unique_ptr<File> file;  // null when the open failed
  int error = 0;
};

// The program's working directory. Names may hold a directory part; the file's own name is
// matched without regard to ASCII letter case (an exact match wins, else the first match in
// byte order), as on the target system. Failures come back as errno values: the caller
// decides whether one stops the run.
class Directory {
 public:
  explicit Directory(std::filesystem::path root) : root_(std::move(root)) {}
  virtual ~Directory() = default;

  // The name as it is on disk, with the caller's directory part, or nothing.
  std::optional<std::string> find(std::string_view name) const;
  // The name on disk when there is one, else the name as given.
  std::string resolve(std::string_view name) const;
  std::filesystem::path path_of(std::string_view name) const;
  // True when the name's directory part (none, "./", "sub/..") is this directory itself.
  bool in_this_directory(std::string_view name) const;
  // The folder that holds `name` (this directory when it has no directory part), or nothing
  // when it cannot be reached.
  std::optional<FileIdentity> folder_of(std::string_view name) const;

  // Only a regular file opens; a directory or a device counts as one that cannot be opened.
  virtual Opened<InputFile> open_read(std::string_view name);
  // Removes a file of that name whatever its case (a link is removed, never followed), then
  // creates the name as given, new, read and write for the user (0644 before the umask).
  virtual Opened<OutputFile> create(std::string_view name);
  virtual int remove(std::string_view name);
  virtual int rename(std::string_view from, std::string_view to);
  // Swaps `from` and `to`, a regular file, in one step: `to` then holds what `from` held and
  // `from` the old file. ENOENT when either is missing, EINVAL when `to` is no regular file or
  // the file system cannot swap names.
  virtual int exchange(std::string_view from, std::string_view to);
  virtual int link(std::string_view from, std::string_view to);

  // Takes an exclusive lock on the lock file `name`, waiting up to `lock_wait` for another
  // holder to let go: EWOULDBLOCK when it did not. The file is created empty when missing
  // (0644 before the umask); a link (ELOOP), a folder (EISDIR), a FIFO or a device
  // (NOT_REGULAR_FILE) under the name is refused, never followed or replaced.
  virtual Opened<FileLock> lock(std::string_view name);
  std::chrono::milliseconds lock_wait{10'000};

 private:
  std::filesystem::path root_;
};
