#pragma once

#include <cstdint>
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

// The first pass's work on each line: checks its time stamp, enters its day in the day
// list and, for a connection, its port in the port count and its user in the user list.
class ListedLines {
 public:
  // False when the time stamp is not ten digits with an hour the day-and-hour tables hold.
  bool enter(const LogLine& line, StatStore& store, std::string_view others_name,
             ListedLine& listed);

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
