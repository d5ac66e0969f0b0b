#include "statistics/text_file.h"

#include <cstring>

namespace {

constexpr std::size_t CHUNK = 64 * 1024;
constexpr std::size_t SEARCH_WINDOW = 512;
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
    // The line runs to the first CR or LF. memchr keeps this at the speed of a plain line
    // read; the window keeps a file of lone LFs from being searched for a CR far beyond
    // the line.
    const std::size_t window = std::min(filled_ - next_, SEARCH_WINDOW);
    std::size_t length = window;
    for (const char stop : {CR, LF}) {
      if (const void* found = std::memchr(start, stop, length))
        length = static_cast<std::size_t>(static_cast<const char*>(found) - start);
    }
    if (line.size() < limit) line.append(start, std::min(length, limit - line.size()));
    next_ += length;
    if (length == window) continue;  // the line goes on beyond the window
    const char end = buffer_[next_++];
    if (end == CR && fill() && buffer_[next_] == LF) ++next_;
    return;
  }
}
