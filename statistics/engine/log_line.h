#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "statistics/engine/byte_search.h"
#include "statistics/log_number.h"
#include "statistics/engine/stat_store.h"

// A log line cut into its fields:
//   characters 1-10    time_stamp MMDDhhmmss
//   characters 11-12   channel_number
//   13 to first blank  event_code (at most 4 characters)
//   after first blank  event_text (at most 78 characters)
// The fields are views of the line as read, valid until the next read: a line is cut
// without a copy.
struct LogLine {
  std::string_view line_text;  // leading blanks removed, at most 255 characters
  std::string_view time_stamp;
  std::uint8_t channel_number = 0;
  std::string_view event_code;
  std::string_view event_text;
  char kind = '\0';  // the event code's first character, none without a code
  // The hour of a time stamp found sound when the line was cut (ten digits, an hour the
  // tables hold), -1 when it was not checked.
  std::int8_t hour = -1;
};

inline constexpr std::size_t MAX_LINE_LENGTH = 255;

// Month and day, the key of one day: characters 1-4 of the time stamp (fewer if shorter).
inline std::string_view day_key(const LogLine& line) { return line.time_stamp.substr(0, 4); }

// The lines of one day follow each other: the day's row found last is kept with its key's
// four bytes, compared at once, and tried first.
class DayCache {
 public:
  template <class Find>
  std::uint8_t row(std::string_view key, Find find) {
    std::uint32_t word = 0;
    if (key.size() == DAY_KEY_LENGTH) {
      std::memcpy(&word, key.data(), sizeof word);
      if (known_ && word == word_) return row_;
    }
    const std::uint8_t found = find(key);
    known_ = key.size() == DAY_KEY_LENGTH;
    word_ = word;
    row_ = found;
    return found;
  }

 private:
  bool known_ = false;
  std::uint32_t word_ = 0;
  std::uint8_t row_ = 0;
};

// Characters 5-6 of a time stamp. A stamp read without the first pass's check (the first
// line of a port's reading) may hold anything there: the caller tests the range before it
// indexes a table.
// Two characters (1-based `first` and the next) of a stamp as a number: most often two
// digits, read at once.
inline int stamp_field(std::string_view time_stamp, std::size_t first) {
  if (time_stamp.size() > first && is_ascii_digit(time_stamp[first - 1]) &&
      is_ascii_digit(time_stamp[first])) [[likely]]
    return (time_stamp[first - 1] - '0') * 10 + (time_stamp[first] - '0');
  return log_number(characters(time_stamp, first, first + 1));
}
inline int stamp_hour(std::string_view time_stamp) { return stamp_field(time_stamp, 5); }

// The time of day of a stamp in seconds.
inline std::int64_t stamp_seconds(std::string_view time_stamp) {
  return std::int64_t{stamp_hour(time_stamp)} * 3600 +
         std::int64_t{stamp_field(time_stamp, 7)} * 60 + stamp_field(time_stamp, 9);
}

// The same of a line's stamp; a stamp found sound is ten digits, read with no more checks.
inline int line_hour(const LogLine& line) {
  return line.hour >= 0 ? line.hour : stamp_hour(line.time_stamp);
}
inline std::int64_t line_seconds(const LogLine& line) {
  if (line.hour < 0) return stamp_seconds(line.time_stamp);
  const char* const stamp = line.time_stamp.data();
  return std::int64_t{line.hour} * 3600 + ((stamp[6] - '0') * 10 + (stamp[7] - '0')) * 60 +
         (stamp[8] - '0') * 10 + (stamp[9] - '0');
}

// The port letters are the codes from "@" to "Z" in a row, so a letter's index is its
// distance from "@".
constexpr bool port_letters_in_a_row() {
  for (std::size_t i = 0; i < PORT_LETTERS.size(); ++i)
    if (PORT_LETTERS[i] != static_cast<char>('@' + i)) return false;
  return PORT_LETTERS.back() == 'Z';
}
static_assert(port_letters_in_a_row());

// Port index (0 to 26) of a port letter; an empty letter is the console's, index 0; none
// for a character that is no port letter.
inline std::optional<std::uint8_t> port_index_of(std::string_view letter) {
  if (letter.empty()) return 0;
  const char c = letter.front();
  if (c < '@' || c > 'Z') return std::nullopt;
  return static_cast<std::uint8_t>(c - '@');
}

// The port letter of a connection line: its event code's second character (empty when the
// code is "C" alone).
inline std::string_view connection_letter(const LogLine& line) {
  return characters(line.event_code, 2, 2);
}

// The user of a connection line: SYSOP on the console, else the callsign before the "-"
// (empty without one), at most 6 characters.
inline std::string_view connection_user(const LogLine& line) {
  if (connection_letter(line) == "@") return "SYSOP";
  const std::size_t dash = find_in_field(line.event_text, '-');
  if (dash == std::string_view::npos) return {};
  return line.event_text.substr(0, std::min(dash, USER_NAME_LENGTH));
}

// Character `position` (1-based) of the event code; none past its end.
inline char code_character(const LogLine& line, std::size_t position) {
  return position >= 1 && position <= line.event_code.size() ? line.event_code[position - 1] : '\0';
}

// The kind of a line: the first character of its event code, none when it has no code.
inline char line_kind(const LogLine& line) { return line.kind; }
