#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string_view>

#include "statistics/engine/line_accounting.h"
#include "statistics/engine/log_line.h"
#include "statistics/engine/stat_store.h"

struct StatisticsRun;

// A count of lines read, shown as it grows: every `every` lines, and past the first thousand
// every thousand (so often, showing would cost more than reading the lines). Before a stop,
// show_due shows the count as showing every `every` lines would have left it.
template <class Show>
class ProgressCount {
 public:
  ProgressCount(std::int32_t every, Show show) : every_(every), next_(every), show_(show) {}
  void count(std::int32_t lines) {
    if (lines != next_) return;
    show_(lines);
    shown_ = lines;
    next_ += lines < SHOWN_EVERY_LATER ? every_ : SHOWN_EVERY_LATER;
  }
  void show_due(std::int32_t lines) {
    const std::int32_t due = lines / every_ * every_;
    if (due > shown_) show_(due);
  }

 private:
  static constexpr std::int32_t SHOWN_EVERY_LATER = 1000;
  std::int32_t every_;
  std::int32_t next_;
  std::int32_t shown_ = 0;
  Show show_;
};

// Characters that are all digits: each has the high half 3, and still has it after 6 is
// added to it (a carry from a byte above "9" only reaches bytes of a word that fails).
template <class Word>
bool all_digits(const char* text) {
  constexpr Word HIGH_HALVES = static_cast<Word>(0xF0F0F0F0F0F0F0F0ULL);
  constexpr Word THREES = static_cast<Word>(0x3030303030303030ULL);
  constexpr Word SIXES = static_cast<Word>(0x0606060606060606ULL);
  Word word;
  std::memcpy(&word, text, sizeof word);
  return (word & HIGH_HALVES) == THREES &&
         (static_cast<Word>(word + SIXES) & HIGH_HALVES) == THREES;
}

// Ten digits, and an hour the day-and-hour tables hold. Every line of the log is checked,
// sixteen bytes at once where the line has them.
inline bool time_stamp_is_sound(std::string_view stamp, std::size_t readable) {
  if (stamp.size() < 10) return false;
#if defined(__SSE2__)
  if (readable >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stamp.data()));
    // A digit less "0" is 0 to 9: nothing is left once 9 more are taken off, saturating.
    const __m128i beyond = _mm_subs_epu8(_mm_sub_epi8(bytes, _mm_set1_epi8('0')), _mm_set1_epi8(9));
    const unsigned digits =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(beyond, _mm_setzero_si128())));
    if ((digits & 0x3FF) != 0x3FF) return false;
    return (stamp[4] - '0') * 10 + (stamp[5] - '0') < HOURS_PER_DAY;
  }
#endif
  return all_digits<std::uint64_t>(stamp.data()) && all_digits<std::uint16_t>(stamp.data() + 8) &&
         (stamp[4] - '0') * 10 + (stamp[5] - '0') < HOURS_PER_DAY;
}

// The digits among sixteen readable bytes, one bit each, the first byte's lowest.
inline unsigned digits_in_sixteen(const char* text) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
  const __m128i beyond = _mm_subs_epu8(_mm_sub_epi8(bytes, _mm_set1_epi8('0')), _mm_set1_epi8(9));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(beyond, _mm_setzero_si128())));
#else
  unsigned digits = 0;
  for (unsigned at = 0; at < 16; ++at) digits |= unsigned{is_ascii_digit(text[at])} << at;
  return digits;
#endif
}

// A line the walk hands on (no leading blank, sixteen bytes readable from its start), cut
// as cut_log_fields cuts it: its digits, found at once, give its channel, and
// `stamp_is_sound` the first pass's check of its time stamp.
inline LogLine cut_walked_fields(const char* text, std::size_t length, std::size_t blank,
                                 unsigned digits, bool& stamp_is_sound) {
  constexpr std::size_t TIME_STAMP_LENGTH = 10;
  constexpr std::size_t CHANNEL_AT = 10;
  constexpr std::size_t CODE_AT = 12;
  constexpr std::size_t EVENT_CODE_END = CODE_AT + 4;
  constexpr std::size_t EVENT_TEXT_LENGTH = 78;
  constexpr unsigned STAMP_DIGITS = 0x3FF;
  constexpr unsigned CHANNEL_DIGITS = 0xC00;
  const int hour = (text[4] - '0') * 10 + (text[5] - '0');
  stamp_is_sound = length >= TIME_STAMP_LENGTH && (digits & STAMP_DIGITS) == STAMP_DIGITS &&
                   hour < HOURS_PER_DAY;
  std::uint8_t channel = 0;
  if (length >= CODE_AT && (digits & CHANNEL_DIGITS) == CHANNEL_DIGITS) [[likely]] {
    channel = static_cast<std::uint8_t>((text[10] - '0') * 10 + (text[11] - '0'));
  } else if (length > CHANNEL_AT) {
    channel = static_cast<std::uint8_t>(
        log_number({text + CHANNEL_AT, std::min<std::size_t>(2, length - CHANNEL_AT)}));
  }
  // With or without a text, the code runs from character 13 to the first blank, at most
  // four characters.
  const std::size_t code_end = std::min(blank, EVENT_CODE_END);
  const bool has_code = code_end > CODE_AT;
  const bool has_text = blank < length;
  return LogLine{
      .line_text = {text, length},
      .time_stamp = {text, std::min(length, TIME_STAMP_LENGTH)},
      .channel_number = channel,
      .event_code = has_code ? std::string_view(text + CODE_AT, code_end - CODE_AT)
                             : std::string_view(),
      .event_text = has_text ? std::string_view(text + blank + 1,
                                                std::min(EVENT_TEXT_LENGTH, length - blank - 1))
                             : std::string_view(),
      .kind = has_code ? text[CODE_AT] : '\0',
      .hour = static_cast<std::int8_t>(stamp_is_sound ? hour : -1),
  };
}

// The first pass's work on each line: checks its time stamp, enters its day in the day
// list and, for a connection, its port in the port count and its user in the user list.
class ListedLines {
 public:
  // False when the time stamp is not ten digits with an hour the day-and-hour tables hold.
  bool enter(const LogLine& line, StatStore& store, std::string_view others_name,
             ListedLine& listed) {
    if (!time_stamp_is_sound(line.time_stamp, line.line_text.size())) return false;
    enter_checked(line, store, others_name, listed);
    return true;
  }
  // The same for a line whose time stamp was found sound.
  void enter_checked(const LogLine& line, StatStore& store, std::string_view others_name,
                     ListedLine& listed) {
    listed.day =
        days_.row(day_key(line), [&](std::string_view key) { return enter_day(store, key); });
    if (line_kind(line) == 'C') {
      // Ports beyond "H" have no configuration, screen rows or tables: they are left out.
      const auto index = port_index_of(connection_letter(line));
      if (index && *index < PORT_COUNT && *index >= store.port_count)
        store.port_count = static_cast<std::uint8_t>(*index + 1);
      listed.callsign = connection_user(line);
      listed.user = enter_user(store, listed.callsign, others_name);
    }
  }

 private:
  DayCache days_;
};

// Reads the open log once, from its first line: the first pass's count, checks (error 7,
// then error 4 once the count is shown) and lists, and the accounting of every line for all
// the ports. Shows the count on row 4. False when the log wants the two readings instead
// (a first line that a reading from the log's very first character would cut otherwise,
// or more callsigns than are followed): the store must then be cleared.
bool read_log_once(StatisticsRun& run);

// The first pass of the two readings over the open log: the same count, checks and lists,
// and the partners the ports' reading will meet.
void scan_log(StatisticsRun& run);
