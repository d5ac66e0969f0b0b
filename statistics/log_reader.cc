#include "statistics/log_reader.h"

#include <algorithm>
#include <cstdint>

#include "statistics/byte_search.h"

namespace {

// A line with leading blanks keeps at most this many characters after each one removed.
constexpr std::size_t KEPT_AFTER_BLANK = 250;
constexpr std::size_t TIME_STAMP_LENGTH = 10;
constexpr std::size_t EVENT_CODE_FIRST = 13;
constexpr std::size_t EVENT_CODE_LENGTH = 4;
constexpr std::size_t EVENT_TEXT_LENGTH = 78;

}  // namespace

// Both readings cut every line: the fields are taken by their offsets, each kept within
// the line.
LogLine cut_log_line(std::string_view raw) {
  std::size_t start = 0;
  std::size_t end = raw.size();
  while (start < end && raw[start] == ' ') {
    ++start;
    end = std::min(end, start + KEPT_AFTER_BLANK);
  }
  const char* const text = raw.data() + start;
  const std::size_t length = end - start;
  LogLine line;
  line.line_text = {text, length};
  line.time_stamp = {text, std::min(length, TIME_STAMP_LENGTH)};
  const std::size_t channel_at = TIME_STAMP_LENGTH;  // characters 11 and 12
  line.channel_number = static_cast<std::uint8_t>(log_number(
      length > channel_at ? std::string_view(text + channel_at, std::min<std::size_t>(2, length - channel_at))
                          : std::string_view{}));

  const std::size_t code_at = EVENT_CODE_FIRST - 1;
  const std::size_t blank = find_either(text, length, ' ', ' ');
  if (blank == length) {
    if (length > code_at)
      line.event_code = {text + code_at, std::min(EVENT_CODE_LENGTH, length - code_at)};
  } else {
    // Position 13 up to the character before the first blank, whose 1-based position is
    // the blank's 0-based index.
    if (blank >= EVENT_CODE_FIRST)
      line.event_code = {text + code_at, std::min(blank, code_at + EVENT_CODE_LENGTH) - code_at};
    line.event_text = {text + blank + 1, std::min(EVENT_TEXT_LENGTH, length - blank - 1)};
  }
  return line;
}
