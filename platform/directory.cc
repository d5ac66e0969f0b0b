/*
 * Finds, opens, reads, writes, swaps and locks files through POSIX calls, matching the last part
 * of a name without regard to ASCII case. A Directory method first turns the name into the one on
 * disk with find or resolve, puts it under the root with path_of, then makes the system call. A
 * successful open hands back an object that owns the descriptor and closes it when destroyed;
 * failures come back as errno values. Output gathers in memory, so a writer must end with close,
 * which writes out the rest and reports whether that worked.
 */
#include "platform/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <thread>

#include "platform/ascii.h"

namespace {

constexpr std::size_t READ_CHUNK = 64 * 1024;
constexpr std::size_t WRITE_CHUNK = 64 * 1024;

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
  }
  return true;
}

// Uses lstat, so a symbolic link counts as existing even when its target is missing. That lets
// create remove such a link and lock refuse it.
bool exists_as_is(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Opens without waiting for a writer (a FIFO would block in open forever) and keeps the
// descriptor only for a regular file, then reads it blocking again.
int open_regular(const std::filesystem::path& path, int flags, int& failure) {
  // O_NONBLOCK is only for the open itself and is cleared again below. The mode 0644 matters only
  // when flags hold O_CREAT, as they do for lock.
  const int descriptor = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    failure = errno;
    return -1;
  }
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    failure = S_ISDIR(info.st_mode) ? EISDIR : NOT_REGULAR_FILE;
    ::close(descriptor);
    return -1;
  }
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return descriptor;
}

// Joins small writes into large ones. The destructor closes the descriptor but does not write out
// pending_, so bytes still held there are lost unless sync or close ran first.
class PosixOutputFile : public OutputFile {
 public:
  explicit PosixOutputFile(int descriptor) : descriptor_(descriptor) {}
  ~PosixOutputFile() override {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  int write(std::string_view bytes) override {
    // A whole file written at once goes straight out, without a copy into the buffer.
    if (pending_.empty() && bytes.size() >= WRITE_CHUNK) return write_out(bytes);
    pending_.append(bytes);
    // The whole buffer goes out once it reaches the chunk size: 60000 bytes held plus 10000 new
    // ones make 70000, over 65536, so all 70000 are written.
    return pending_.size() >= WRITE_CHUNK ? flush() : 0;
  }
  int sync() override {
    // The held bytes must reach the descriptor first, since fsync knows nothing of pending_.
    if (const int failure = flush()) return failure;
    return ::fsync(descriptor_) == 0 ? 0 : errno;
  }
  int close() override {
    const int failure = flush();
    // The descriptor is closed even when the flush failed, and the flush failure is the one
    // reported, as it came first. Setting -1 afterwards keeps the destructor from closing the same
    // number again, which may by then belong to another file.
    const int closed = ::close(descriptor_);
    descriptor_ = -1;
    if (failure) return failure;
    return closed == 0 ? 0 : errno;
  }

 private:
  int flush() {
    const int failure = write_out(pending_);
    // Cleared after a failure too: part of the bytes may already be in the file, and a second
    // flush would write them twice.
    pending_.clear();
    return failure;
  }
  int write_out(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      // One write may take only part of the bytes, so the loop goes on from done until none are
      // left.
      const ssize_t written = ::write(descriptor_, bytes.data() + done, bytes.size() - done);
      if (written < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      // A write that takes nothing and reports no error would repeat forever, so it is reported as
      // a full disk.
      if (written == 0) return ENOSPC;
      done += static_cast<std::size_t>(written);
    }
    return 0;
  }
  int descriptor_;
  std::string pending_;
};

}  // namespace

bool same_file_not_shrunk(const FileIdentity& first, const FileIdentity& now) {
  return now.device == first.device && now.inode == first.inode && now.size >= first.size;
}

// Takes over the descriptor. The size is the one at opening and does not follow a file that grows
// later; when fstat fails, the identity stays all zeros.
InputFile::InputFile(int descriptor) : descriptor_(descriptor) {
  struct stat info {};
  if (::fstat(descriptor_, &info) == 0) {
    identity_ = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                 static_cast<std::uint64_t>(info.st_size)};
  }
}

InputFile::~InputFile() { ::close(descriptor_); }

// Makes sure at least one unread byte is in the buffer, and returns false when there is none to be
// had. The unread bytes are those from next_ up to filled_; they are checked first because a new
// read overwrites the buffer from its start.
bool InputFile::fill() {
  if (next_ < filled_) return true;
  if (eof_) return false;
  for (;;) {
    if (!buffer_) buffer_ = std::make_unique_for_overwrite<unsigned char[]>(READ_CHUNK);
    const ssize_t got = ::read(descriptor_, buffer_.get(), READ_CHUNK);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got < 0) error_ = errno;
      // A read failure ends the file just as the real end does, and later calls do not try again.
      // Only error() tells the two apart.
      eof_ = true;
      return false;
    }
    next_ = 0;
    filled_ = static_cast<std::size_t>(got);
    return true;
  }
}

bool InputFile::at_end() { return !fill(); }

// Serves bytes already buffered first, so that order is kept, then picks the direct or the
// buffered way for what is still wanted.
std::size_t InputFile::read(unsigned char* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    // With 3 bytes buffered and 20000 wanted, the 3 are copied first, then 19997 are asked for
    // directly. If that read gives 14000, the 5997 left are under DIRECT_READ and come through the
    // buffer.
    if (next_ >= filled_ && !eof_ && count - done >= DIRECT_READ) {
      const ssize_t got = ::read(descriptor_, out + done, count - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        if (got < 0) error_ = errno;
        eof_ = true;
        break;
      }
      done += static_cast<std::size_t>(got);
      continue;
    }
    if (!fill()) break;
    const std::size_t take = std::min(count - done, filled_ - next_);
    std::copy_n(buffer_.get() + next_, take, out + done);
    next_ += take;
    done += take;
  }
  return done;
}

// pread leaves the descriptor's own position alone, and neither the buffer nor eof_ is touched, so
// a sequential read can carry on afterwards as if nothing had happened.
std::size_t InputFile::read_at(std::uint64_t offset, unsigned char* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got =
        ::pread(descriptor_, out + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got < 0) error_ = errno;
      break;
    }
    done += static_cast<std::size_t>(got);
  }
  return done;
}

// An absolute name replaces the root, as the path operator / does.
std::filesystem::path Directory::path_of(std::string_view name) const {
  return root_ / std::filesystem::path(std::string(name));
}

std::optional<std::string> Directory::find(std::string_view name) const {
  if (name.empty()) return std::nullopt;
  if (exists_as_is(path_of(name))) return std::string(name);
  const std::size_t slash = name.rfind('/');
  // The slash stays with the folder so that the result can be put together again:
  // "./sub/VOKLOG.12" splits into "./sub/" and "VOKLOG.12". The folder part must already have the
  // right case.
  const std::string_view folder = slash == std::string_view::npos ? "" : name.substr(0, slash + 1);
  const std::string_view own = name.substr(folder.size());
  if (own.empty()) return std::nullopt;
  DIR* listing = ::opendir(path_of(folder.empty() ? "." : folder).c_str());
  if (listing == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view candidate = entry->d_name;
    // readdir gives entries in no fixed order, so the least name is kept to make the choice
    // repeatable: "Keps.TXT" comes before "keps.txt" because "K" is 0x4B and "k" is 0x6B. The name
    // is copied because the next readdir may overwrite the entry.
    if (same_ignoring_case(candidate, own) && (!best || candidate < *best))
      best = std::string(candidate);
  }
  ::closedir(listing);
  if (!best) return std::nullopt;
  return std::string(folder) + *best;
}

std::string Directory::resolve(std::string_view name) const {
  return find(name).value_or(std::string(name));
}

bool Directory::in_this_directory(std::string_view name) const {
  const std::filesystem::path folder = path_of(name).parent_path();
  // With an error code given, equivalent returns false instead of throwing, so a folder that
  // cannot be reached counts as another one.
  std::error_code ignored;
  return std::filesystem::equivalent(folder, root_.empty() ? std::filesystem::path(".") : root_,
                                     ignored);
}

std::optional<FileIdentity> Directory::folder_of(std::string_view name) const {
  struct stat info {};
  if (::stat(path_of(name).parent_path().c_str(), &info) != 0) return std::nullopt;
  // The size is set to 0 because only device and inode tell one folder from another.
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino), 0};
}

Opened<InputFile> Directory::open_read(std::string_view name) {
  const std::optional<std::string> found = find(name);
  if (!found) return {nullptr, ENOENT};
  int failure = 0;
  const int descriptor = open_regular(path_of(*found), O_RDONLY, failure);
  if (descriptor < 0) return {nullptr, failure};
  return {std::make_unique<InputFile>(descriptor), 0};
}

Opened<OutputFile> Directory::create(std::string_view name) {
  if (const std::optional<std::string> found = find(name)) {
    // ENOENT is let pass: the file went away after find saw it, which is what was wanted.
    if (::unlink(path_of(*found).c_str()) != 0 && errno != ENOENT) return {nullptr, errno};
  }
  // O_EXCL makes the open fail with EEXIST if the name is there again after the unlink, so an
  // existing file is never truncated or written through.
  const int descriptor =
      ::open(path_of(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) return {nullptr, errno};
  return {std::make_unique<PosixOutputFile>(descriptor), 0};
}

int Directory::remove(std::string_view name) {
  const std::optional<std::string> found = find(name);
  if (!found) return ENOENT;
  return ::unlink(path_of(*found).c_str()) == 0 ? 0 : errno;
}

int Directory::rename(std::string_view from, std::string_view to) {
  const std::optional<std::string> source = find(from);
  if (!source) return ENOENT;
  // The target goes through resolve so that an existing file is replaced under its own spelling:
  // renaming to "KEPS.TXT" while only "keps.txt" exists leaves "keps.txt", not two files.
  return ::rename(path_of(*source).c_str(), path_of(resolve(to)).c_str()) == 0 ? 0 : errno;
}

int Directory::exchange(std::string_view from, std::string_view to) {
  const std::optional<std::string> source = find(from);
  const std::optional<std::string> target = find(to);
  if (!source || !target) return ENOENT;
  const std::filesystem::path target_path = path_of(*target);
  struct stat info {};
  // lstat looks at the name itself, so a link to a regular file is refused with EINVAL too.
  if (::lstat(target_path.c_str(), &info) != 0) return errno;
  if (!S_ISREG(info.st_mode)) return EINVAL;
  return ::renameat2(AT_FDCWD, path_of(*source).c_str(), AT_FDCWD, target_path.c_str(),
                     RENAME_EXCHANGE) == 0
             ? 0
             : errno;
}

int Directory::link(std::string_view from, std::string_view to) {
  const std::optional<std::string> source = find(from);
  if (!source) return ENOENT;
  // Because of resolve, a target that exists in another case fails with EEXIST, as link never
  // replaces a name.
  return ::link(path_of(*source).c_str(), path_of(resolve(to)).c_str()) == 0 ? 0 : errno;
}

FileLock::~FileLock() { ::close(descriptor_); }  // which lets go of the lock

Opened<FileLock> Directory::lock(std::string_view name) {
  int failure = 0;
  // Read-only is enough for flock, and lets a run of another user lock a file it cannot write.
  const int descriptor =
      open_regular(path_of(resolve(name)), O_RDONLY | O_CREAT | O_NOFOLLOW, failure);
  if (descriptor < 0) return {nullptr, failure};
  // Owns the descriptor from here on, so each way out without the lock closes it.
  auto held = std::make_unique<FileLock>(descriptor);
  // The steady clock keeps the wait the same length when the system time is changed.
  const auto deadline = std::chrono::steady_clock::now() + lock_wait;
  for (;;) {
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return {std::move(held), 0};
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return {nullptr, errno};
    // Checked only after an attempt, so even a lock_wait of zero tries once.
    if (std::chrono::steady_clock::now() >= deadline) return {nullptr, EWOULDBLOCK};
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}
