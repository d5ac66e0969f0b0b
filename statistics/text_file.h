#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/directory.h"

// A text file read as the target system reads text: a line ends at a CR (an LF right after
// it belongs to the line end) or at a lone LF; a Ctrl-Z or the physical end ends the file.
// Read failures are kept in error() for the caller to stop on.
class TextFile {
 public:
  TextFile(std::unique_ptr<InputFile> file, std::string name);

  // Skips every character of code 32 or less, across line ends, and stops before the first
  // one above 32. True when the physical end or a Ctrl-Z comes first.
  bool at_end_skipping_blanks() {
    // Between two lines of a log there is usually nothing to skip.
    if (next_ < filled_ && static_cast<unsigned char>(buffer_[next_]) > 32) return false;
    return at_end_after_blanks();
  }
  // Reads the rest of the current line into `line`, at most `limit` characters; the rest of
  // a longer line is skipped. At the end of the file the line is empty.
  void read_line(std::string& line, std::size_t limit);
  // The same, without a copy when the line lies within the buffer: the view is valid until
  // the next read.
  std::string_view read_line_view(std::size_t limit);

  int error() const { return error_; }  // errno of a failed read, 0 when none
  const std::string& name() const { return name_; }

 private:
  // True when a character is there to read, reading the next chunk if need be.
  bool fill() { return next_ < filled_ || refill(); }
  bool refill();
  bool at_end_after_blanks();
  std::size_t next_of(char wanted) const;
  std::unique_ptr<InputFile> file_;
  std::string name_;
  std::unique_ptr<char[]> buffer_;
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  // The first CR and the first LF of the buffer at or after next_ (filled_ when there is
  // none); each is looked for again only once the reading has passed it, so a line costs
  // two short memchr calls, and a file without CRs is not searched to the chunk's end for
  // one on every line.
  std::size_t next_cr_ = 0;
  std::size_t next_lf_ = 0;
  std::string spill_;  // a line that runs on into the next chunk
  bool ended_ = false;      // the physical end, a Ctrl-Z or a read failure was reached
  bool at_ctrl_z_ = false;  // the chunk in the buffer ends at a Ctrl-Z
  int error_ = 0;
};
