#pragma once

#include <cstdint>
#include <string_view>

#include "statistics/stat_store.h"

// The log line last read, cut into its fields:
//   characters 1-10    time_stamp MMDDhhmmss
//   characters 11-12   channel_number
//   13 to first blank  event_code (at most 4 characters)
//   after first blank  event_text (at most 78 characters)
// Fields are overwritten by each read. They are kept in place at their full width, so a
// read allocates nothing and copies the line and each field with a few moves.
struct LogLine {
  ShortText<255> line_text;  // leading blanks removed
  ShortText<10> time_stamp;
  std::uint8_t channel_number = 0;
  ShortText<4> event_code;
  ShortText<78> event_text;
};

inline constexpr std::size_t MAX_LINE_LENGTH = 255;

// Month and day, the key of one day: characters 1-4 of the time stamp (fewer if shorter).
inline std::string_view day_key(const LogLine& line) {
  return std::string_view(line.time_stamp).substr(0, 4);
}

// A number as the log writes it: blanks in front and a sign are allowed, and the text must
// end with its last digit. Any other text, an empty one, or a value that does not fit in
// 32 bits signed, reads as 0.
std::int32_t any_log_number(std::string_view text);
// The same; the usual two digits (a channel, an hour) are read inline, since every line
// reads a few such numbers.
inline std::int32_t log_number(std::string_view text) {
  if (text.size() == 2 && text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9')
    return (text[0] - '0') * 10 + (text[1] - '0');
  return any_log_number(text);
}

// Characters first to last (1-based, inclusive) of a text, as far as the text goes; never
// reads outside it.
inline std::string_view characters(std::string_view text, std::size_t first, std::size_t last) {
  if (first == 0 || first > text.size() || last < first) return {};
  return text.substr(first - 1, last - first + 1);
}
