#include "statistics/engine/text_file.h"

#include <algorithm>
#include <cstring>

#include "statistics/engine/byte_search.h"
#include "statistics/halt.h"
#include "statistics/engine/log_line.h"

namespace {

constexpr std::size_t CHUNK = 64 * 1024;
constexpr char CTRL_Z = 26;
constexpr char CR = '\r';
constexpr char LF = '\n';

}  // namespace

TextFile::TextFile(std::unique_ptr<InputFile> file, std::string name)
    : file_(std::move(file)), name_(std::move(name)), buffer_(new char[CHUNK]) {}

bool TextFile::refill() {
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

bool TextFile::at_end_after_blanks() {
  while (fill()) {
    const char c = buffer_[next_];
    if (static_cast<unsigned char>(c) > 32) return false;
    if (!line_read_) {
      if (leading_.size() < KEPT_LEADING) leading_ += c;
      if (c == CR || c == LF) leading_line_end_ = true;
    }
    ++next_;
  }
  return true;
}

void TextFile::read_line(std::string& line, std::size_t limit) {
  const std::string_view text = read_line_view(limit);
  line.assign(text);
}

std::string_view TextFile::read_line_view(std::size_t limit) {
  line_read_ = true;
  // Most lines lie within the buffer with their line end and the character after it.
  if (next_ < filled_) {
    const char* start = buffer_.get() + next_;
    const std::size_t end = next_ + find_either(start, filled_ - next_, CR, LF);
    if (end + 1 < filled_) {
      const std::string_view line(start, std::min(end - next_, limit));
      next_ = buffer_[end] == CR && buffer_[end + 1] == LF ? end + 2 : end + 1;
      return line;
    }
  }
  spill_.clear();
  bool spilled = false;
  while (fill()) {
    const std::size_t end = next_ + find_either(buffer_.get() + next_, filled_ - next_, CR, LF);
    const std::string_view part(buffer_.get() + next_, end - next_);
    next_ = end;
    if (end == filled_ || spilled) {
      if (spill_.size() < limit) spill_.append(part.substr(0, limit - spill_.size()));
      spilled = true;
      if (end == filled_) continue;  // the line goes on in the next chunk
    }
    std::string_view line = spilled ? std::string_view(spill_) : part.substr(0, limit);
    if (buffer_[next_++] == CR) {
      // The LF that belongs to the line end may start the next chunk: the line is kept
      // apart before the buffer is refilled.
      if (next_ == filled_ && !spilled) line = spill_.assign(line);
      if (fill() && buffer_[next_] == LF) ++next_;
    }
    return line;
  }
  return spill_;
}

void stop_on_read_failure(StatisticsRun& run, const TextFile& file) {
  if (file.error() != 0) io_failure_stop(run, IoOperation::READ, file.name(), file.error());
}

void read_text_line(StatisticsRun& run, TextFile& file, std::string& line) {
  file.read_line(line, MAX_LINE_LENGTH);
  stop_on_read_failure(run, file);
}
