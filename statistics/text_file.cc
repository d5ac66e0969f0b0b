/*
 * Reads a file in chunks of 64 KiB and hands it out line by line. Both readers go through fill(),
 * which leaves next_ below filled_ whenever it returns true, so the byte at next_ can be used
 * right after it. Once ended_ is set, the file is not read again.
 */
#include "statistics/text_file.h"

#include <cstring>

#include "statistics/byte_search.h"

namespace {

constexpr std::size_t CHUNK = 64 * 1024;
constexpr char CTRL_Z = 26;
constexpr char CR = '\r';
constexpr char LF = '\n';

}  // namespace

TextFile::TextFile(std::unique_ptr<InputFile> file, std::string name)
    : file_(std::move(file)), name_(std::move(name)), buffer_(new char[CHUNK]) {}

bool TextFile::fill() {
  if (next_ < filled_) return true;
  if (ended_ || at_ctrl_z_) {
    ended_ = true;
    return false;
  }
  filled_ = file_->read(reinterpret_cast<unsigned char*>(buffer_.get()), CHUNK);
  next_ = 0;
  if (filled_ == 0) {
    ended_ = true;
    error_ = file_->error();
    return false;
  }
  // Nothing after a Ctrl-Z is ever read: the chunk ends there, so lines need no search
  // for it.
  if (const void* ctrl_z = std::memchr(buffer_.get(), CTRL_Z, filled_)) {
    filled_ = static_cast<std::size_t>(static_cast<const char*>(ctrl_z) - buffer_.get());
    at_ctrl_z_ = true;
    if (filled_ == 0) {
      ended_ = true;
      return false;
    }
  }
  return true;
}

bool TextFile::at_end_skipping_blanks() {
  while (fill()) {
    if (static_cast<unsigned char>(buffer_[next_]) > 32) return false;
    ++next_;
  }
  return true;
}

void TextFile::read_line(std::string& line, std::size_t limit) {
  line.clear();
  while (fill()) {
    const char* start = buffer_.get() + next_;
    const std::size_t available = filled_ - next_;
    const std::size_t length = find_either(start, available, CR, LF);
    // What lies past the limit is dropped but still consumed: with a limit of 5, a line of 8
    // characters gives 5, and the next call starts on the following line.
    if (line.size() < limit) line.append(start, std::min(length, limit - line.size()));
    next_ += length;
    if (length == available) continue;  // the line goes on in the next chunk
    const char end = buffer_[next_++];
    // fill() may load a new chunk here, so an LF that opens it still counts as part of this line
    // end.
    if (end == CR && fill() && buffer_[next_] == LF) ++next_;
    return;
  }
}
