#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/directory.h"
#include "statistics/engine/byte_search.h"

struct StatisticsRun;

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
    if (filled_ > next_ && static_cast<unsigned char>(buffer_[next_]) > 32) return false;
    return at_end_after_blanks();
  }
  // Reads the rest of the current line into `line`, at most `limit` characters; the rest of
  // a longer line is skipped. At the end of the file the line is empty.
  void read_line(std::string& line, std::size_t limit);
  // The same, without a copy when the line lies within the buffer: the view is valid until
  // the next read.
  std::string_view read_line_view(std::size_t limit);
  // The same, for a log line: also gives the index of the line's first blank (the line's
  // length when it has none), found in the same sweep as its end; SIZE_MAX when the line
  // was not found whole in the buffer or was cut to `limit`, for the caller to search.
  std::string_view read_line_view(std::size_t limit, std::size_t& first_blank) {
    if (next_ < filled_) {
      const char* start = buffer_.get() + next_;
      const std::size_t room = filled_ - next_;
      const LineEndAndBlank found = find_line_end_and_blank(start, room);
      if (found.end + 1 < room && found.end <= limit) {
        line_read_ = true;
        next_ += start[found.end] == '\r' && start[found.end + 1] == '\n' ? found.end + 2
                                                                          : found.end + 1;
        first_blank = std::min(found.blank, found.end);
        return {start, found.end};
      }
    }
    first_blank = SIZE_MAX;
    return read_line_view(limit);
  }

  // Reads every line from here to the end, as read_line_view(limit) and the end test after
  // each would, and hands each in place to on_line(text, first_blank) (first_blank: the
  // index of the line's first blank, its length when none), until on_line gives false. The
  // file is read in large blocks, whose line ends are marked for the whole block at once.
  // Call it at the first character of a line, as the end test leaves the file.
  template <class OnLine>
  void walk_lines(std::size_t limit, OnLine&& on_line) {
    line_read_ = true;
    mark_block();
    for (;;) {
      // The walk of one block, on local copies that the accounting cannot touch.
      const char* const bytes = buffer_.get();
      const std::uint64_t* const ends = line_ends_.get();
      const std::size_t filled = filled_;
      std::size_t at = next_;
      for (;;) {
        std::size_t word = at / 64;
        // Most lines end in this word of marks or the next (a zero word follows the block's
        // last): both are looked at with no branch between them, since which one holds the
        // end changes from line to line.
        const unsigned here = lowest_bit_or_64(ends[word] & (~std::uint64_t{0} << (at % 64)));
        const unsigned offset = here + (here >> 6) * lowest_bit_or_64(ends[word + 1]);
        std::size_t end = word * 64 + offset;
        if (offset == 128) [[unlikely]] {
          std::uint64_t bits = 0;
          ++word;
          while (bits == 0 && ++word * 64 < filled) bits = ends[word];
          end = bits == 0 ? filled : word * 64 + std::countr_zero(bits);
        }
        if (end >= filled) break;
        const std::size_t length = std::min(end - at, limit);
        if (!on_line(std::string_view(bytes + at, length), first_blank(bytes + at, length))) {
          next_ = end;
          return;
        }
        // The end test: a line end is most often a CR and an LF, then the next line.
        at = end + 1;
        if (at + 1 < filled && bytes[at] == '\n' && static_cast<unsigned char>(bytes[at + 1]) > 32) {
          ++at;
          continue;
        }
        while (at < filled && static_cast<unsigned char>(bytes[at]) <= 32) ++at;
        if (at == filled) break;
      }
      next_ = at;
      if (next_ < filled_) {
        // The line goes on in the next block, unless the file ends here.
        if (carry_line_over(limit)) continue;
        const std::size_t length = std::min(filled_ - next_, limit);
        const char* const start = buffer_.get() + next_;
        next_ = filled_;
        if (error_ != 0 || !on_line(std::string_view(start, length), first_blank(start, length)))
          return;
      }
      if (!skip_to_next_line()) return;
    }
  }

  // What the end tests skipped before the first line was read (at most its first
  // KEPT_LEADING bytes), and whether a line end was among it: a reading from the very first
  // character takes that much more into its first line, or reads it as a line of its own.
  static constexpr std::size_t KEPT_LEADING = 256;
  std::string_view leading_blanks() const { return leading_; }
  bool leading_blanks_end_a_line() const { return leading_line_end_; }

  int error() const { return error_; }  // errno of a failed read, 0 when none
  const std::string& name() const { return name_; }

 private:
  // True when a character is there to read, reading the next chunk if need be.
  bool fill() { return next_ < filled_ || refill(); }
  bool refill();
  bool at_end_after_blanks();
  // The walk's steps: the block's marks, the end test between two lines in the blocks that
  // follow (false at the end), and a line cut by the block's end moved to the front before
  // the next block is read behind it (false when no more comes).
  void mark_block();
  bool skip_to_next_line() {
    for (;;) {
      while (next_ < filled_) {
        if (static_cast<unsigned char>(buffer_[next_]) > 32) return true;
        ++next_;
      }
      if (!refill()) return false;
      mark_block();
    }
  }
  // A log line's first blank is most often among its first sixteen bytes (after the time
  // stamp, the channel and the code), which the buffer always holds; a line with none there
  // is most often shorter (a command or a disconnection has no text).
  static std::size_t first_blank(const char* line, std::size_t length) {
    std::size_t blank = find_blank_in_sixteen(line);
    // One test, seldom true, where two would make a guess of the first (blank is 16 at most).
    if (((blank >> 4) & static_cast<std::size_t>(length > 16)) != 0) [[unlikely]]
      blank = 16 + find_either(line + 16, length - 16, ' ', ' ');
    return std::min(blank, length);
  }
  bool carry_line_over(std::size_t limit);
  std::size_t read_block(std::size_t at);
  std::unique_ptr<InputFile> file_;
  std::string name_;
  std::unique_ptr<char[]> buffer_;
  std::unique_ptr<std::uint64_t[]> line_ends_;  // bit i: byte i is a CR or an LF
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  std::string spill_;  // a line that runs on into the next chunk
  bool line_read_ = false;
  std::string leading_;
  bool leading_line_end_ = false;
  bool ended_ = false;      // the physical end, a Ctrl-Z or a read failure was reached
  bool at_ctrl_z_ = false;  // the chunk in the buffer ends at a Ctrl-Z
  int error_ = 0;
};

// Stops the run on the file's read failure, if it had one.
void stop_on_read_failure(StatisticsRun& run, const TextFile& file);

// The program's only end test, and the line read of its text files; both stop the run on a
// read failure.
inline bool at_end_skipping_blanks(StatisticsRun& run, TextFile& file) {
  const bool at_end = file.at_end_skipping_blanks();
  if (file.error() != 0) stop_on_read_failure(run, file);
  return at_end;
}
void read_text_line(StatisticsRun& run, TextFile& file, std::string& line);
