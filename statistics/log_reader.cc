#include "statistics/log_reader.h"

#include <algorithm>
#include <cstdint>

#include "statistics/byte_search.h"
#include "statistics/halt.h"
#include "statistics/text_file.h"

namespace {

// A line with leading blanks keeps at most this many characters after each one removed.
constexpr std::size_t KEPT_AFTER_BLANK = 250;
constexpr std::size_t TIME_STAMP_LENGTH = 10;
constexpr std::size_t EVENT_CODE_FIRST = 13;
constexpr std::size_t EVENT_CODE_LENGTH = 4;
constexpr std::size_t EVENT_TEXT_LENGTH = 78;

}  // namespace

LogLine cut_log_line(std::string_view raw) {
  std::size_t start = 0;
  std::size_t end = raw.size();
  while (start < end && raw[start] == ' ') {
    ++start;
    end = std::min(end, start + KEPT_AFTER_BLANK);
  }
  LogLine line;
  const std::string_view text = raw.substr(start, end - start);
  line.line_text = text;
  line.time_stamp = text.substr(0, TIME_STAMP_LENGTH);
  line.channel_number = static_cast<std::uint8_t>(log_number(characters(text, 11, 12)));

  const std::size_t blank = find_either(text.data(), text.size(), ' ', ' ');
  if (blank == text.size()) {
    line.event_code = characters(text, EVENT_CODE_FIRST, EVENT_CODE_FIRST + EVENT_CODE_LENGTH - 1);
  } else {
    // Position 13 up to the character before the first blank, whose 1-based position is
    // the blank's 0-based index.
    if (blank >= EVENT_CODE_FIRST)
      line.event_code = characters(text, EVENT_CODE_FIRST,
                                   std::min(blank, EVENT_CODE_FIRST + EVENT_CODE_LENGTH - 1));
    line.event_text = text.substr(blank + 1, EVENT_TEXT_LENGTH);
  }
  return line;
}

LogLine read_log_line(StatisticsRun& run, TextFile& log) {
  const std::string_view raw = log.read_line_view(MAX_LINE_LENGTH);
  if (log.error() != 0) io_failure_stop(run, IoOperation::READ, log.name(), log.error());
  return cut_log_line(raw);
}
