#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "statistics/history/csv.h"

// The weekly history: one CSV row per report of each recorded week. Its first columns are
// fixed; columns a user adds after them are kept as they are.
inline constexpr std::string_view HISTORY_FILE_NAME = "TRAFHIST.CSV";
inline constexpr std::string_view HISTORY_TEMP_NAME = "TRAFHIST.$$$";

enum HistoryColumn : std::size_t {
  FROM_COLUMN,
  TO_COLUMN,
  LOG_COLUMN,
  PORT_COLUMN,
  NAME_COLUMN,
  CONNECTIONS_COLUMN,
  MINUTES_COLUMN,
  USERS_COLUMN,
  MESSAGES_READ_COLUMN,
  MESSAGES_KILLED_COLUMN,
  FORWARDED_COLUMN,
  RECEIVED_COLUMN,
  HISTORY_COLUMN_COUNT,
};
inline constexpr std::array<std::string_view, HISTORY_COLUMN_COUNT> HISTORY_COLUMNS = {
    "from",        "to",      "log",   "port",          "name",
    "connections", "minutes", "users", "messages_read", "messages_killed",
    "forwarded",   "received"};

// The port column of the report over all ports.
inline constexpr char TOTAL_PORT = 'T';

// One report of one week, as a row records it. Dates are YYYY-MM-DD; `log` is the log's own
// name, upper-cased; `name` is UTF-8.
struct HistoryFigures {
  std::string from;
  std::string to;
  std::string log;
  char port = TOTAL_PORT;
  std::string name;
  std::int64_t connections = 0;
  std::int64_t minutes = 0;
  std::int64_t users = 0;
  std::int64_t messages_read = 0;
  std::int64_t messages_killed = 0;
  std::int64_t forwarded = 0;
  std::int64_t received = 0;
};

struct History {
  CsvRecord header;             // every column, the fixed ones first
  std::vector<CsvRecord> rows;  // each with as many fields as the header, by `from`
};

History empty_history();

// Why a history is not one this program may rewrite.
enum class HistoryFault : std::uint8_t {
  NOT_UTF8,
  NOT_CSV,
  UNKNOWN_HEADER,
  FIELD_COUNT,  // a row with more or fewer fields than the header
  BAD_VALUE,    // a date, port or number that is not one
};
struct HistoryProblem {
  HistoryFault fault;
  std::size_t line;        // from 1; 1 for the header
  std::size_t column = 0;  // for BAD_VALUE, a HistoryColumn
};

// The history held in `bytes`: nothing at all is an empty history; a leading UTF-8 byte
// order mark (as spreadsheets save) is skipped.
std::variant<History, HistoryProblem> parse_history(std::string_view bytes);

// The file's bytes: the header and every row, CR LF ends.
std::string history_bytes(const History& history);

// A week is its log and its period, wherever the log was read from.
struct WeekId {
  std::string from;
  std::string to;
  std::string log;
  bool operator==(const WeekId&) const = default;
};
WeekId week_of(const CsvRecord& row);
WeekId week_id(const HistoryFigures& figures);

// Puts one week's rows (all of the same WeekId) in place of the rows of that week, if any,
// each keeping the further columns of the old row of its port; other weeks keep their rows
// as they are. Rows end in order of `from`, the new week after
// other weeks of the same `from`.
void record_week(History& history, std::span<const HistoryFigures> week);

// What the trend shows of one report of one week.
struct TrendReport {
  char port;
  std::string name;
  std::int64_t connections;
  std::int64_t minutes;
};
struct TrendWeek {
  WeekId week;
  std::vector<const CsvRecord*> rows;  // the week's rows, in the history's order
  std::vector<TrendReport> reports;    // the same, as numbers
};

// What the page and the data file show of the history: the header and the trend's weeks.
struct HistoryView {
  const CsvRecord& header;
  const std::vector<TrendWeek>& weeks;
};

// The last `count` weeks up to and including `current`, oldest first, in the history's
// order; weeks the history holds after `current` are left out.
std::vector<TrendWeek> trend_weeks(const History& history, const WeekId& current,
                                   std::size_t count = 12);
