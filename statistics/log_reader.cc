#include "statistics/log_reader.h"

#include <cstring>
#include <cstdint>

#include "statistics/byte_search.h"
#include "statistics/halt.h"
#include "statistics/statistics_state.h"

namespace {

// A line with leading blanks keeps at most this many characters after each one removed.
constexpr std::size_t KEPT_AFTER_BLANK = 250;
constexpr std::size_t TIME_STAMP_LENGTH = 10;
constexpr std::size_t EVENT_CODE_FIRST = 13;
constexpr std::size_t EVENT_CODE_LENGTH = 4;
constexpr std::size_t EVENT_TEXT_LENGTH = 78;

}  // namespace

std::int32_t any_log_number(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const std::string_view digits = text.substr(at);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  std::int64_t value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    if (value > INT32_MAX + std::int64_t{1}) return 0;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return 0;
  return static_cast<std::int32_t>(value);
}

void cut_log_line(std::string_view raw, LogLine& line) {
  std::size_t start = 0;
  std::size_t end = raw.size();
  while (start < end && raw[start] == ' ') {
    ++start;
    end = std::min(end, start + KEPT_AFTER_BLANK);
  }
  line.line_text.assign(raw.substr(start, end - start));
  const std::string_view text = line.line_text;
  line.time_stamp.assign(text.substr(0, TIME_STAMP_LENGTH));
  line.channel_number = static_cast<std::uint8_t>(log_number(characters(text, 11, 12)));

  const std::size_t blank = find_either(text.data(), text.size(), ' ', ' ');
  if (blank == text.size()) {
    line.event_code.assign(
        characters(text, EVENT_CODE_FIRST, EVENT_CODE_FIRST + EVENT_CODE_LENGTH - 1));
    line.event_text.clear();
  } else {
    // Position 13 up to the character before the first blank, whose 1-based position is
    // the blank's 0-based index.
    line.event_code.assign(
        blank >= EVENT_CODE_FIRST
            ? characters(text, EVENT_CODE_FIRST, std::min(blank, EVENT_CODE_FIRST + EVENT_CODE_LENGTH - 1))
            : std::string_view{});
    line.event_text.assign(text.substr(blank + 1, EVENT_TEXT_LENGTH));
  }
}

void read_log_line(StatisticsRun& run) {
  TextFile& log = *run.state.log;
  // The line is cut straight from the file's buffer: it is copied once, into the line.
  const std::string_view raw = log.read_line_view(MAX_LINE_LENGTH);
  if (log.error() != 0) io_failure_stop(run, IoOperation::READ, log.name(), log.error());
  cut_log_line(raw, run.state.line);
}
