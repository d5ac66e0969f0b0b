#include "statistics/text_file.h"

#include <cstring>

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
  if (ended_) return false;
  filled_ = file_->read(reinterpret_cast<unsigned char*>(buffer_.get()), CHUNK);
  next_ = 0;
  if (filled_ == 0) {
    ended_ = true;
    error_ = file_->error();
    return false;
  }
  return true;
}

bool TextFile::at_end_skipping_blanks() {
  while (fill()) {
    const char c = buffer_[next_];
    if (c == CTRL_Z) {
      ended_ = true;
      filled_ = next_;  // nothing after a Ctrl-Z is ever read
      return true;
    }
    if (static_cast<unsigned char>(c) > 32) return false;
    ++next_;
  }
  return true;
}

void TextFile::read_line(std::string& line, std::size_t limit) {
  line.clear();
  while (fill()) {
    const char* start = buffer_.get() + next_;
    const std::size_t available = filled_ - next_;
    // The line runs to the first CR, LF or Ctrl-Z of the chunk.
    std::size_t length = 0;
    while (length < available) {
      const char c = start[length];
      if (c == CR || c == LF || c == CTRL_Z) break;
      ++length;
    }
    if (line.size() < limit) line.append(start, std::min(length, limit - line.size()));
    next_ += length;
    if (length == available) continue;  // the line goes on in the next chunk
    const char end = buffer_[next_];
    if (end == CTRL_Z) {
      ended_ = true;
      filled_ = next_;
      return;
    }
    ++next_;
    if (end == CR && fill() && buffer_[next_] == LF) ++next_;
    return;
  }
}
