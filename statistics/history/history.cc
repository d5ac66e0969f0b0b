#include "statistics/history/history.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <map>
#include <tuple>

#include "platform/ascii.h"
#include "statistics/engine/stat_store.h"

namespace {

// YYYY-MM-DD in digits. Month and day are not checked: they are a log's time stamps, which
// hold any two digits, and a history this program wrote must always read back.
bool is_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!is_ascii_digit(text[i])) return false;
  }
  return true;
}

bool parse_number(std::string_view text, std::int64_t& value) {
  if (text.empty() || text.front() == '+') return false;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc{} && stop == end;
}

bool is_number(std::string_view text) {
  std::int64_t ignored = 0;
  return parse_number(text, ignored);
}

std::int64_t number_of(const CsvRecord& row, HistoryColumn column) {
  std::int64_t value = 0;
  parse_number(row[column], value);  // checked when the history was read
  return value;
}

// The column of the first field of `row` that is not what its column holds, or
// HISTORY_COLUMN_COUNT when all are.
std::size_t bad_column(const CsvRecord& row) {
  if (!is_date(row[FROM_COLUMN])) return FROM_COLUMN;
  if (!is_date(row[TO_COLUMN])) return TO_COLUMN;
  if (row[LOG_COLUMN].empty()) return LOG_COLUMN;
  if (row[PORT_COLUMN].size() != 1 ||
      PORT_LETTERS.find(row[PORT_COLUMN][0]) == std::string_view::npos)
    return PORT_COLUMN;
  for (std::size_t column = CONNECTIONS_COLUMN; column < HISTORY_COLUMN_COUNT; ++column) {
    if (!is_number(row[column])) return column;
  }
  return HISTORY_COLUMN_COUNT;
}

CsvRecord row_of(const HistoryFigures& figures, std::size_t width) {
  CsvRecord row(width);
  row[FROM_COLUMN] = figures.from;
  row[TO_COLUMN] = figures.to;
  row[LOG_COLUMN] = figures.log;
  row[PORT_COLUMN] = std::string(1, figures.port);
  row[NAME_COLUMN] = figures.name;
  row[CONNECTIONS_COLUMN] = std::to_string(figures.connections);
  row[MINUTES_COLUMN] = std::to_string(figures.minutes);
  row[USERS_COLUMN] = std::to_string(figures.users);
  row[MESSAGES_READ_COLUMN] = std::to_string(figures.messages_read);
  row[MESSAGES_KILLED_COLUMN] = std::to_string(figures.messages_killed);
  row[FORWARDED_COLUMN] = std::to_string(figures.forwarded);
  row[RECEIVED_COLUMN] = std::to_string(figures.received);
  return row;
}

}  // namespace

History empty_history() {
  return History{CsvRecord(HISTORY_COLUMNS.begin(), HISTORY_COLUMNS.end()), {}};
}

std::variant<History, HistoryProblem> parse_history(std::string_view bytes) {
  if (bytes.starts_with(UTF8_BYTE_ORDER_MARK)) bytes.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
  if (bytes.empty()) return empty_history();
  if (const std::size_t line = first_line_not_utf8(bytes))
    return HistoryProblem{HistoryFault::NOT_UTF8, line};
  auto parsed = parse_csv(bytes);
  if (const CsvFault* fault = std::get_if<CsvFault>(&parsed))
    return HistoryProblem{HistoryFault::NOT_CSV, fault->line};
  CsvText& text = std::get<CsvText>(parsed);
  std::vector<CsvRecord>& records = text.records;
  if (records.empty()) return empty_history();  // only empty lines
  History history;
  history.header = std::move(records.front());
  if (history.header.size() < HISTORY_COLUMN_COUNT ||
      !std::equal(HISTORY_COLUMNS.begin(), HISTORY_COLUMNS.end(), history.header.begin()))
    return HistoryProblem{HistoryFault::UNKNOWN_HEADER, 1};
  history.rows.reserve(records.size() - 1);
  for (std::size_t i = 1; i < records.size(); ++i) {
    CsvRecord& row = records[i];
    if (row.size() != history.header.size())
      return HistoryProblem{HistoryFault::FIELD_COUNT, text.lines[i]};
    if (const std::size_t column = bad_column(row); column != HISTORY_COLUMN_COUNT)
      return HistoryProblem{HistoryFault::BAD_VALUE, text.lines[i], column};
    history.rows.push_back(std::move(row));
  }
  return history;
}

std::string history_bytes(const History& history) {
  std::string out;
  out.reserve(64 * (history.rows.size() + 1));
  append_csv_record(out, history.header);
  for (const CsvRecord& row : history.rows) append_csv_record(out, row);
  return out;
}

WeekId week_of(const CsvRecord& row) {
  return WeekId{row[FROM_COLUMN], row[TO_COLUMN], upper_ascii(row[LOG_COLUMN])};
}

WeekId week_id(const HistoryFigures& figures) {
  return WeekId{figures.from, figures.to, upper_ascii(figures.log)};
}

void record_week(History& history, std::span<const HistoryFigures> week) {
  if (week.empty()) return;
  const WeekId id = week_id(week.front());
  // The user's own columns of a week run again stay with its reports, port by port.
  std::map<std::string, CsvRecord> kept;
  std::erase_if(history.rows, [&](CsvRecord& row) {
    if (week_of(row) != id) return false;
    kept.try_emplace(row[PORT_COLUMN], std::move(row));
    return true;
  });
  for (const HistoryFigures& figures : week) {
    CsvRecord row = row_of(figures, history.header.size());
    if (const auto old = kept.find(row[PORT_COLUMN]); old != kept.end()) {
      std::move(old->second.begin() + HISTORY_COLUMN_COUNT, old->second.end(),
                row.begin() + HISTORY_COLUMN_COUNT);
    }
    history.rows.push_back(std::move(row));
  }
  std::stable_sort(
      history.rows.begin(), history.rows.end(),
      [](const CsvRecord& a, const CsvRecord& b) { return a[FROM_COLUMN] < b[FROM_COLUMN]; });
}

std::vector<TrendWeek> trend_weeks(const History& history, const WeekId& current,
                                   std::size_t count) {
  std::vector<TrendWeek> weeks;
  std::map<std::tuple<std::string, std::string, std::string>, std::size_t> index_of;
  for (const CsvRecord& row : history.rows) {
    WeekId id = week_of(row);
    const auto [entry, added] = index_of.try_emplace({id.from, id.to, id.log}, weeks.size());
    if (added) weeks.push_back(TrendWeek{std::move(id), {}, {}});
    TrendWeek& week = weeks[entry->second];
    week.rows.push_back(&row);
    week.reports.push_back(TrendReport{row[PORT_COLUMN][0], row[NAME_COLUMN],
                                       number_of(row, CONNECTIONS_COLUMN),
                                       number_of(row, MINUTES_COLUMN)});
  }
  const auto mine = index_of.find({current.from, current.to, upper_ascii(current.log)});
  if (mine == index_of.end()) return {};
  const std::size_t last = mine->second + 1;
  const std::size_t first = last > count ? last - count : 0;
  return std::vector<TrendWeek>(
      std::make_move_iterator(weeks.begin() + static_cast<std::ptrdiff_t>(first)),
      std::make_move_iterator(weeks.begin() + static_cast<std::ptrdiff_t>(last)));
}
