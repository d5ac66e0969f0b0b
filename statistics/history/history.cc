/*
 * Reads, changes and writes the weekly history, and picks the weeks of the trend from it.
 * parse_history checks the fixed fields of each row and keeps only spans of the text, so later
 * calls split a row into fields again when they need it and rely on those checks. record_week
 * drops the old rows of a week, adds the new ones and sorts by first day; trend_weeks relies on
 * that order to number the weeks. Log names are compared in upper case throughout.
 */
#include "statistics/history/history.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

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
  // from_chars stops at the first character that is no digit, so 12x fails on `stop`; a value too
  // large for 64 bits fails on `error`.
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
  // Needs a row with all the fixed fields; parse_history compares the field count with the header
  // first.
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

// What a spreadsheet runs as a formula at the start of a cell.
bool starts_a_formula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos;
}

bool guarded_column(std::size_t column) { return column == LOG_COLUMN || column == NAME_COLUMN; }

std::string_view unguarded(std::string_view field) {
  // The quote goes only when a formula sign follows: '=A becomes =A, while 'tis stays as it is.
  if (field.size() >= 2 && field.front() == '\'' && starts_a_formula(field.substr(1)))
    field.remove_prefix(1);
  return field;
}

CsvRecord row_of(const HistoryFigures& figures, std::size_t width) {
  // Fields past the fixed ones start empty; record_week fills them from the old row of the same
  // port.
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

// The first `count` fields of a row's text (all of them at most), log and name unguarded.
CsvRecord fields_of(std::string_view text, std::size_t count) {
  CsvReader reader(text);
  CsvRecord fields;
  std::string field;
  CsvReader::Step step = CsvReader::Step::MORE;
  while (step == CsvReader::Step::MORE && fields.size() < count) {
    step = reader.next_field(field);
    if (step == CsvReader::Step::FAULT) break;  // never: it was read as CSV
    const std::size_t column = fields.size();
    fields.emplace_back(guarded_column(column) ? unguarded(field) : field);
  }
  return fields;
}

void append_row(std::string& out, const CsvRecord& fields) {
  for (std::size_t column = 0; column < fields.size(); ++column) {
    if (column > 0) out.push_back(',');
    // The quote is part of the value, inside the CSV quotes a comma or a quote calls for.
    if (guarded_column(column) && starts_a_formula(fields[column]))
      append_csv_field(out, "'" + fields[column]);
    else
      append_csv_field(out, fields[column]);
  }
}

// Reads fields up to the log, so `fields` must hold at least LOG_COLUMN + 1 = 3. A row read from a
// file may give the log in any case, hence the upper case.
WeekId week_of(const CsvRecord& fields) {
  return WeekId{fields[FROM_COLUMN], upper_ascii(fields[LOG_COLUMN])};
}

}  // namespace

CsvRecord History::row(std::size_t index) const { return leading_fields(index, header.size()); }

CsvRecord History::leading_fields(std::size_t index, std::size_t count) const {
  return fields_of(row_text(rows_[index]), count);
}

void History::add_row(const CsvRecord& fields) {
  const std::size_t at = added_.size();
  append_row(added_, fields);
  // No line end parts the rows in added_; only the span tells where one stops. The offset is 0
  // because a YYYY-MM-DD date never needs CSV quotes.
  rows_.push_back(Span{at, static_cast<std::uint32_t>(added_.size() - at), 0, true});
}

void History::sort_by_from() {
  // A date of fixed width sorts as text in order of time. The sort is stable so that rows of one
  // day keep their order, and rows just added stay behind the older ones of that day.
  std::stable_sort(rows_.begin(), rows_.end(), [&](const Span& a, const Span& b) {
    return row_text(a).substr(a.from_offset, 10) < row_text(b).substr(b.from_offset, 10);
  });
}

History empty_history() {
  History history;
  history.header.assign(HISTORY_COLUMNS.begin(), HISTORY_COLUMNS.end());
  return history;
}

std::variant<History, HistoryProblem> parse_history(std::string bytes) {
  if (bytes.size() > MAX_HISTORY_BYTES) return HistoryProblem{HistoryFault::TOO_LARGE, 0};
  const std::string_view text = std::string_view(bytes).substr(
      bytes.starts_with(UTF8_BYTE_ORDER_MARK) ? UTF8_BYTE_ORDER_MARK.size() : 0);
  if (const std::size_t line = first_line_not_utf8(text))
    return HistoryProblem{HistoryFault::NOT_UTF8, line};
  CsvReader reader(text);
  if (reader.at_end()) return empty_history();  // nothing, or only empty lines
  History history;
  std::string field;
  for (CsvReader::Step step = CsvReader::Step::MORE; step == CsvReader::Step::MORE;) {
    step = reader.next_field(field);
    if (step == CsvReader::Step::FAULT) return HistoryProblem{HistoryFault::NOT_CSV, reader.line()};
    if (reader.offset() > MAX_HISTORY_HEADER_BYTES)
      return HistoryProblem{HistoryFault::LONG_HEADER, 1};
    history.header.push_back(field);
  }
  // The size is tested first because std::equal reads as many header fields as there are fixed
  // columns. Names must match exactly, capitals included.
  if (history.header.size() < HISTORY_COLUMN_COUNT ||
      !std::equal(HISTORY_COLUMNS.begin(), HISTORY_COLUMNS.end(), history.header.begin()))
    return HistoryProblem{HistoryFault::UNKNOWN_HEADER, 1};
  const std::size_t width = history.header.size();
  const std::size_t skipped = bytes.size() - text.size();  // the byte order mark
  CsvRecord row;  // only the fixed fields: a row is checked, then kept as its text
  while (!reader.at_end()) {
    row.clear();
    std::size_t fields = 0;
    for (CsvReader::Step step = CsvReader::Step::MORE; step == CsvReader::Step::MORE;) {
      step = reader.next_field(field);
      if (step == CsvReader::Step::FAULT)
        return HistoryProblem{HistoryFault::NOT_CSV, reader.line()};
      // With a header of 12 columns, a 13th field is met while `fields` is 12 and refused at once;
      // a short row is caught after the loop.
      if (fields == width) return HistoryProblem{HistoryFault::FIELD_COUNT, reader.record_line()};
      if (reader.offset() - reader.record_start() > MAX_HISTORY_ROW_BYTES)
        return HistoryProblem{HistoryFault::LONG_ROW, reader.record_line()};
      if (fields++ < HISTORY_COLUMN_COUNT) row.push_back(field);
    }
    if (fields != width) return HistoryProblem{HistoryFault::FIELD_COUNT, reader.record_line()};
    if (const std::size_t column = bad_column(row); column != HISTORY_COLUMN_COUNT)
      return HistoryProblem{HistoryFault::BAD_VALUE, reader.record_line(), column};
    // The reader counts from after the mark, the spans from the start of `bytes`: with the 3-byte
    // mark, a record at 200 is at 203.
    const std::size_t at = skipped + reader.record_start();
    // The size fits 32 bits because the row passed the MAX_HISTORY_ROW_BYTES test. A from_offset
    // of 1 steps over an opening quote, so from_of finds the date without parsing the row.
    history.rows_.push_back(History::Span{
        at, static_cast<std::uint32_t>(reader.record_end() - reader.record_start()),
        static_cast<std::uint8_t>(bytes[at] == '"' ? 1 : 0), false});
  }
  // Spans are offsets, so they hold after the move; `text` and the reader still view `bytes` and
  // must not be used from here on.
  history.text_ = std::move(bytes);
  return history;
}

bool history_pieces(const History& history, std::size_t piece,
                    const std::function<bool(std::string_view)>& take) {
  std::string out;
  append_csv_record(out, history.header);
  for (std::size_t i = 0; i < history.size(); ++i) {
    append_row(out, history.row(i));
    out.append("\r\n");
    if (out.size() >= piece) {
      if (!take(out)) return false;
      out.clear();
    }
  }
  return out.empty() || take(out);
}

std::string history_bytes(const History& history) {
  std::string out;
  history_pieces(history, static_cast<std::size_t>(-1), [&](std::string_view bytes) {
    out = bytes;
    return true;
  });
  return out;
}

WeekId week_id(const HistoryFigures& figures) {
  return WeekId{figures.from, upper_ascii(figures.log)};
}

void record_week(History& history, std::span<const HistoryFigures> week) {
  if (week.empty()) return;
  const WeekId id = week_id(week.front());
  // The user's own columns of a week run again stay with its reports, port by port.
  std::map<std::string, CsvRecord> kept;
  // keep_rows moves kept rows forward while it asks, but never past row i, so `history` still
  // gives the right row for i here.
  history.keep_rows([&](std::size_t i) {
    if (history.from_of(i) != id.from ||
        week_of(history.leading_fields(i, LOG_COLUMN + 1)) != id)
      return true;
    CsvRecord old = history.row(i);
    // The first old row of a port gives the further columns. Old rows whose port is not in the new
    // week are dropped with theirs.
    kept.try_emplace(old[PORT_COLUMN], std::move(old));
    return false;
  });
  for (const HistoryFigures& figures : week) {
    CsvRecord row = row_of(figures, history.header.size());
    if (const auto old = kept.find(row[PORT_COLUMN]); old != kept.end()) {
      std::move(old->second.begin() + HISTORY_COLUMN_COUNT, old->second.end(),
                row.begin() + HISTORY_COLUMN_COUNT);
    }
    history.add_row(row);
  }
  history.sort_by_from();
}

namespace {

// Numbers the weeks of a history in order of `from` (0, 1, ...) as its rows come: the weeks
// of one `from` are told apart by their log, by first appearance.
class WeekCounter {
 public:
  std::size_t week_of_row(const History& history, std::size_t i) {
    // Rows of one `from` must stand together: a date that came back later would be numbered as new
    // weeks.
    if (history.from_of(i) != from_) {
      from_ = history.from_of(i);
      logs_.clear();
    }
    const std::string log = upper_ascii(history.leading_fields(i, LOG_COLUMN + 1)[LOG_COLUMN]);
    const auto found = std::find(logs_.begin(), logs_.end(), log);
    if (found != logs_.end()) return first_ + static_cast<std::size_t>(found - logs_.begin());
    // If the first week of a date gets 5, its second log gets 6; a later row of the first log
    // finds position 0 and gives 5 + 0.
    if (logs_.empty()) first_ = next_;
    logs_.push_back(log);
    return next_++;
  }

 private:
  std::string from_;
  std::vector<std::string> logs_;  // of the weeks of `from_`, by their number from first_
  std::size_t first_ = 0;
  std::size_t next_ = 0;
};

}  // namespace

std::vector<TrendWeek> trend_weeks(const History& history, const WeekId& current,
                                   std::size_t count) {
  // Once to find the number of this run's week, then for the rows of the weeks shown.
  const WeekId mine{current.from, upper_ascii(current.log)};
  std::optional<std::size_t> last;
  WeekCounter counting;
  for (std::size_t i = 0; i < history.size(); ++i) {
    const std::size_t number = counting.week_of_row(history, i);
    if (history.from_of(i) == mine.from &&
        week_of(history.leading_fields(i, LOG_COLUMN + 1)) == mine)
      last = number;
  }
  if (!last) return {};
  // The test keeps the unsigned difference from wrapping: for the default 12, last = 14 gives
  // first = 3 and weeks 3 to 14, while last = 4 gives 0 and five weeks.
  const std::size_t first = *last + 1 > count ? *last + 1 - count : 0;
  std::vector<TrendWeek> weeks(*last + 1 - first);
  WeekCounter again;
  for (std::size_t i = 0; i < history.size(); ++i) {
    const std::size_t number = again.week_of_row(history, i);
    if (number < first || number > *last) continue;
    TrendWeek& week = weeks[number - first];
    CsvRecord row = history.row(i);
    week.week = week_of(row);
    week.to = row[TO_COLUMN];
    const auto same_port = std::find_if(week.rows.begin(), week.rows.end(), [&](const CsvRecord& r) {
      return r[PORT_COLUMN] == row[PORT_COLUMN];
    });
    // Erasing and adding at the end lets the later row win, and puts it at its own place in the
    // order.
    if (same_port != week.rows.end()) week.rows.erase(same_port);
    week.rows.push_back(std::move(row));
  }
  // Made after the rows are settled, so a replaced row leaves no report. Each port field is one
  // letter, so [0] exists.
  for (TrendWeek& week : weeks) {
    for (const CsvRecord& row : week.rows)
      week.reports.push_back(TrendReport{row[PORT_COLUMN][0], row[NAME_COLUMN],
                                         number_of(row, CONNECTIONS_COLUMN),
                                         number_of(row, MINUTES_COLUMN)});
  }
  return weeks;
}
