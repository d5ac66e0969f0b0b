#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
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

// The largest history read, its longest header and its longest row: the data file repeats
// the header in each row of the trend and escapes a control character as six bytes, so a
// long header or row would make it many times the file.
inline constexpr std::size_t MAX_HISTORY_BYTES = 64 * 1024 * 1024;
inline constexpr std::size_t MAX_HISTORY_HEADER_BYTES = 4096;
inline constexpr std::size_t MAX_HISTORY_ROW_BYTES = 65536;

struct HistoryProblem;

// The rows stay in the text they were read from (and new rows after it), each one a span of
// it, so that a history of a million rows takes little more room than its file.
class History {
 public:
  CsvRecord header;  // every column, the fixed ones first

  std::size_t size() const { return rows_.size(); }
  // The row's fields; the log and the name without the quote that guards them.
  CsvRecord row(std::size_t index) const;
  // The first `count` fields of the row, as row() gives them.
  CsvRecord leading_fields(std::size_t index, std::size_t count) const;
  std::string_view from_of(std::size_t index) const {
    return row_text(rows_[index]).substr(rows_[index].from_offset, 10);
  }
  // Adds a row of as many fields as the header.
  void add_row(const CsvRecord& fields);
  // Keeps the rows for which `keep(index)` is true, in their order.
  template <class Keep>
  void keep_rows(Keep keep);
  void sort_by_from();

 private:
  friend std::variant<History, HistoryProblem> parse_history(std::string bytes);
  struct Span {
    std::size_t at;
    std::uint32_t size;
    std::uint8_t from_offset;  // 1 when a spreadsheet quoted the date
    bool added;                // in added_, not in the text read
  };
  const std::string& text_of(const Span& span) const { return span.added ? added_ : text_; }
  std::string_view row_text(const Span& span) const {
    return std::string_view(text_of(span)).substr(span.at, span.size);
  }
  std::string text_;   // as read, never grown: growing it could take twice its room
  std::string added_;  // the rows added since
  std::vector<Span> rows_;
};

template <class Keep>
void History::keep_rows(Keep keep) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (keep(i)) rows_[kept++] = rows_[i];
  }
  rows_.resize(kept);
}

History empty_history();

// Why a history is not one this program may rewrite.
enum class HistoryFault : std::uint8_t {
  NOT_UTF8,
  NOT_CSV,
  UNKNOWN_HEADER,
  FIELD_COUNT,  // a row with more or fewer fields than the header
  BAD_VALUE,    // a date, port or number that is not one
  TOO_LARGE,    // more than MAX_HISTORY_BYTES
  LONG_HEADER,  // more than MAX_HISTORY_HEADER_BYTES
  LONG_ROW,     // more than MAX_HISTORY_ROW_BYTES
};
struct HistoryProblem {
  HistoryFault fault;
  std::size_t line;        // from 1; 1 for the header
  std::size_t column = 0;  // for BAD_VALUE, a HistoryColumn
};

// The history held in `bytes`: nothing at all is an empty history; a leading UTF-8 byte
// order mark (as spreadsheets save) is skipped.
std::variant<History, HistoryProblem> parse_history(std::string bytes);

// The file's bytes, handed to `take` in pieces of about `piece` bytes: the header and every
// row with CR LF ends, each field quoted only where CSV needs it, the log and the name
// behind a quote where a spreadsheet would take them for a formula. Stops at the first
// piece `take` refuses (and gives false then).
bool history_pieces(const History& history, std::size_t piece,
                    const std::function<bool(std::string_view)>& take);
std::string history_bytes(const History& history);

// A week is its log's own name and its first day, wherever the log was read from: a later
// run of a log still growing replaces the rows of the earlier one, whatever their last day.
struct WeekId {
  std::string from;
  std::string log;  // upper-cased
  bool operator==(const WeekId&) const = default;
  auto operator<=>(const WeekId&) const = default;
};
WeekId week_id(const HistoryFigures& figures);

// Puts one week's rows (all of the same WeekId) in place of the rows of that week, if any,
// each keeping the further columns of the old row of its port; other weeks keep their rows
// as they are. Rows end in order of `from`, the new week after other weeks of the same
// `from`.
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
  std::string to;                   // the last day its rows give
  std::vector<CsvRecord> rows;      // one per port, in the history's order
  std::vector<TrendReport> reports; // the same, as numbers
};

// What the page and the data file show of the history: the header and the trend's weeks.
struct HistoryView {
  const CsvRecord& header;
  const std::vector<TrendWeek>& weeks;
};

// The last `count` weeks up to and including `current`, oldest first, in the history's
// order (by `from`, as record_week leaves it); weeks the history holds after `current` are
// left out. Of two rows of one port in
// a week (a history written before a week was its log and first day), the later counts.
std::vector<TrendWeek> trend_weeks(const History& history, const WeekId& current,
                                   std::size_t count = 12);
