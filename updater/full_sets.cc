#include "updater/full_sets.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "elements/calendar.h"
#include "elements/decimal.h"
#include "elements/epoch.h"
#include "platform/ascii.h"
#include "platform/cp437.h"
#include "updater/csv_record.h"

namespace {

std::string finite_shortest_text(double value) {
  return std::isfinite(value) ? shortest_text(value) : std::string();
}

// Eight bytes at a time, since every field of every row goes through here. The four marks
// lie below '-', as few bytes of a field do (blanks, '+'): a word with no byte below it needs
// no closer look. A byte of the word equals `byte` when the word xor eight copies of it has
// a zero byte. A text of eight bytes or more ends with a word that overlaps the one before.
bool needs_quotes(std::string_view text) {
  const auto marked = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
  if (text.size() < 8) return std::any_of(text.begin(), text.end(), marked);
  for (std::size_t at = 0;; at += 8) {
    at = std::min(at, text.size() - 8);
    std::uint64_t word = 0;  // in any byte order: only whether a byte matches counts
    std::memcpy(&word, text.data() + at, sizeof word);
    if (bytes_below(word, '-') && (bytes_equal(word, ',') | bytes_equal(word, '"') |
                                   bytes_equal(word, '\r') | bytes_equal(word, '\n')))
      return true;
    if (at + 8 == text.size()) return false;
  }
}

void append_csv_field(std::string& out, std::string_view text) {
  if (!needs_quotes(text)) {
    out.append(text);
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// Appended in place: the merge writes one row a record, and a copy a field doubled its cost.
void append_csv_line(std::string& out, const FullSetView& set, bool names) {
  for (std::size_t i = 0; i < FULL_SET_FIELD_COUNT; ++i) {
    if (i > 0) out += ',';
    const auto field = static_cast<FullSetField>(i);
    if (names)
      out.append(full_set_field_name(field));
    else
      append_csv_field(out, set[field]);
  }
  out.append("\r\n");
}

// A catalog number as the file writes it, digits only, is read at once.
std::optional<std::int64_t> catalog_number_of(std::string_view text) {
  constexpr std::size_t MOST_DIGITS = 9;
  if (text.empty() || text.size() > MOST_DIGITS) return decimal_integer(text);
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return decimal_integer(text);
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string csv_field(std::string_view text) {
  std::string out;
  append_csv_field(out, text);
  return out;
}

std::optional<SetKey> record_key(const SatRecord& record) {
  if (record.epoch_year < 0 || record.epoch_year > 99) return std::nullopt;
  const std::optional<std::int64_t> epoch =
      epoch_microseconds({full_epoch_year(record.epoch_year), record.epoch_day});
  if (!epoch) return std::nullopt;
  return SetKey{record.catalog_number, *epoch};
}

std::optional<SetKey> full_set_key(const FullSetView& set) {
  return set_key(set[FullSetField::NORAD_CAT_ID], set[FullSetField::EPOCH]);
}

std::optional<SetKey> set_key(std::string_view catalog_number, std::string_view epoch_text) {
  const std::optional<std::int64_t> catalog = catalog_number_of(catalog_number);
  const std::optional<std::int64_t> epoch = iso_epoch_microseconds(epoch_text);
  if (!catalog || !epoch || *catalog < INT32_MIN || *catalog > INT32_MAX) return std::nullopt;
  return SetKey{static_cast<std::int32_t>(*catalog), *epoch};
}

std::string full_set_header() {
  std::string out;
  append_csv_line(out, {}, true);
  return out;
}

void append_full_set_row(std::string& out, const FullSetView& set) {
  append_csv_line(out, set, false);
}

namespace {

// A row's fields, each put where it begins: undoing its quotes only shortens it.
template <typename Fields>
class FieldsInPlace {
 public:
  FieldsInPlace(char* bytes, std::size_t at, Fields& fields)
      : bytes_(bytes), first_(at), put_(at), fields_(fields) {}
  void add(std::size_t from, std::size_t to) {
    if (put_ != from) std::memmove(bytes_ + put_, bytes_ + from, to - from);
    put_ += to - from;
    mark_ = to;
  }
  void add_quote() { bytes_[put_++] = '"'; }
  void end_field() {
    if (count_ < FULL_SET_FIELD_COUNT)
      fields_[count_] = {static_cast<std::uint32_t>(field_ - first_),
                             static_cast<std::uint32_t>(put_ - field_)};
    ++count_;
    field_ = put_ = mark_ + 1;
  }
  void end_line() {
    if (put_ > field_ && bytes_[put_ - 1] == '\r') --put_;
    end_field();
  }
  // Whole: as many fields as the header, and offsets that fit.
  bool whole(std::size_t end) const {
    return count_ >= FULL_SET_FIELD_COUNT && end - first_ <= UINT32_MAX;
  }

 private:
  char* bytes_;
  std::size_t first_;
  std::size_t field_ = first_;  // where the field's text goes
  std::size_t put_;             // the end of its text so far
  std::size_t mark_ = first_;   // the comma or line end that ends the field
  Fields& fields_;
  std::size_t count_ = 0;
};

// The end of the blank line at `at` (past its line end), or nothing when the line holds more.
std::optional<std::size_t> blank_line_end(const char* bytes, std::size_t at, std::size_t end) {
  while (at < end && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r')) ++at;
  if (at == end) return end;
  if (bytes[at] == '\n') return at + 1;
  return std::nullopt;
}

// Where the fields of a row with no quote begin, from the row's first byte (the first ones,
// as many as the header has), then where the last of them ends, and where the next row
// begins; false for a row with a quote, with fewer fields or one the bytes end in, which the
// CSV grammar reads.
struct PlainRow {
  std::array<std::uint32_t, FULL_SET_FIELD_COUNT + 1> bounds;
  std::size_t next;
};
bool cut_plain_row(std::string_view bytes, std::size_t at, PlainRow& row) {
  constexpr std::size_t WIDTH = 4 * CSV_BLOCK;
  constexpr std::size_t LAST = FULL_SET_FIELD_COUNT - 1;
  std::size_t count = 0;  // the fields ended so far
  row.bounds[0] = 0;
  for (std::size_t block = at; block < bytes.size(); block += WIDTH) {
    CsvMarks marks = csv_marks_64(bytes, block);
    const bool ends = marks.line_ends != 0;
    if (ends) {
      const std::uint64_t before = (marks.line_ends & (~marks.line_ends + 1)) - 1;
      marks.commas &= before;
      marks.quotes &= before;
    }
    if (marks.quotes != 0) return false;
    for (; marks.commas != 0 && count < FULL_SET_FIELD_COUNT; ++count) {
      const auto comma = static_cast<std::uint32_t>(block - at) +
                         static_cast<std::uint32_t>(std::countr_zero(marks.commas));
      // The next field begins past the comma; the last one kept ends at it.
      row.bounds[count + 1] = count < LAST ? comma + 1 : comma;
      marks.commas &= marks.commas - 1;
    }
    if (!ends) continue;
    const std::size_t line_end = block + static_cast<std::size_t>(std::countr_zero(marks.line_ends));
    if (count < LAST) return false;  // a field short
    if (count == LAST) {
      // The line's last field, without the CR of its line end.
      const auto end = static_cast<std::uint32_t>(line_end - at);
      row.bounds[LAST + 1] = end > row.bounds[LAST] && bytes[line_end - 1] == '\r' ? end - 1 : end;
    }
    row.next = line_end + 1;
    return true;
  }
  return false;
}

// A field of a row with no quote, from where its fields begin and its last one ends: a comma
// ends each other field.
template <typename Bounds>
std::string_view plain_field(const char* row, const Bounds& bounds, std::size_t field) {
  const std::size_t end =
      field + 1 < FULL_SET_FIELD_COUNT ? bounds[field + 1] - 1U : bounds[field + 1];
  return std::string_view(row + bounds[field], end - bounds[field]);
}

// Past the line end of the CSV record at `at`, or nothing when the bytes end inside it: a
// quote opens or closes a quoted part wherever it stands (a doubled one closes and opens).
std::optional<std::size_t> csv_record_end(std::string_view bytes, std::size_t at) {
  bool quoted = false;
  for (std::size_t mark; (mark = next_csv_byte_of<'\n', '"'>(bytes, at)) < bytes.size();
       at = mark + 1) {
    if (bytes[mark] == '"')
      quoted = !quoted;
    else if (!quoted)
      return mark + 1;
  }
  return std::nullopt;
}

// A record's rows start past the header (and a byte order mark): nothing when the bytes do
// not start with them.
std::optional<std::size_t> rows_start(std::string_view bytes) {
  const std::string header = full_set_header();
  const std::string_view text = without_byte_order_mark(bytes);
  if (!text.starts_with(header)) return std::nullopt;
  return bytes.size() - text.size() + header.size();
}

std::size_t line_count(const char* bytes, std::size_t size) {
  std::size_t lines = 0;
  for (std::size_t at = 0; at < size; ++lines) {
    const void* end = std::memchr(bytes + at, '\n', size - at);
    if (end == nullptr) break;
    at = static_cast<std::size_t>(static_cast<const char*>(end) - bytes) + 1;
  }
  return lines;
}

}  // namespace

void FullSetIndex::reserve(std::size_t rows) {
  rows_.reserve(rows);
  plain_.reserve(rows);
  keys_.reserve(rows);
}

FullSetIndex::Scan FullSetIndex::add_rows(char* bytes, std::size_t size, std::size_t& at,
                                          std::uint64_t offset, bool last) {
  const std::string_view all(bytes, size);
  while (at < size) {
    const std::optional<std::size_t> blank = blank_line_end(bytes, at, size);
    if (blank && *blank == size && !last) return Scan::MORE;  // the line may go on
    if (blank) {
      at = *blank;
      continue;
    }
    // Past 4 GiB a row's offsets would not fit: the file counts as damaged.
    if (rows_.size() >= UINT32_MAX) return Scan::DAMAGED;
    const auto row = static_cast<std::uint32_t>(rows_.size());
    std::optional<SetKey> key;
    if (PlainRow plain; cut_plain_row(all, at, plain) && plain.next - at <= UINT16_MAX) {
      const auto seen = [&](FullSetField field) {
        return plain_field(bytes + at, plain.bounds, static_cast<std::size_t>(field));
      };
      key = set_key(seen(FullSetField::NORAD_CAT_ID), seen(FullSetField::EPOCH));
      rows_.push_back({offset + at, static_cast<std::uint32_t>(plain_.size()), true});
      PlainFields& fields = plain_.emplace_back();
      std::copy(plain.bounds.begin(), plain.bounds.end(), fields.begin());  // each below 64 KiB
      at = plain.next;
    } else {
      // A quote, a field short, a row of 64 KiB or more, or the end of the bytes inside it.
      const std::optional<std::size_t> end = csv_record_end(all, at);
      if (!end) return last ? Scan::DAMAGED : Scan::MORE;
      const std::size_t first = at;
      Fields& fields = quoted_.emplace_back();
      FieldsInPlace cut(bytes, at, fields);
      // A row with fewer fields than the header, or past 4 GiB, damages the file.
      if (next_csv_record(all.substr(0, *end), at, cut) != CsvStatus::RECORD || !cut.whole(at))
        return Scan::DAMAGED;
      rows_.push_back({quoted_bytes_.size(), static_cast<std::uint32_t>(quoted_.size() - 1), false});
      quoted_bytes_.append(bytes + first, at - first);
      const FullSetView seen = view(row, nullptr);
      key = set_key(seen[FullSetField::NORAD_CAT_ID], seen[FullSetField::EPOCH]);
    }
    if (key) keys_.push_back({*key, row});
  }
  return Scan::DONE;
}

void FullSetIndex::sort_keys() {
  std::sort(keys_.begin(), keys_.end());
  sorted_at_.assign(rows_.size(), NO_KEY);
  for (std::size_t i = 0; i < keys_.size(); ++i)
    sorted_at_[keys_[i].row] = static_cast<std::uint32_t>(i);
}

std::optional<std::size_t> FullSetIndex::row_of(const SatRecord& record,
                                                std::size_t likely) const {
  const std::optional<SetKey> key = record_key(record);
  if (!key) return std::nullopt;
  if (likely < sorted_at_.size() && sorted_at_[likely] != NO_KEY) {
    const std::size_t at = sorted_at_[likely];
    if (keys_[at].key == *key && (at + 1 == keys_.size() || keys_[at + 1].key != *key))
      return likely;
  }
  // The last row of the key is the one just before the first row past it.
  const auto past = std::upper_bound(
      keys_.begin(), keys_.end(), *key,
      [](const SetKey& wanted, const KeyedRow& keyed) { return wanted < keyed.key; });
  if (past == keys_.begin() || std::prev(past)->key != *key) return std::nullopt;
  return std::prev(past)->row;
}

std::optional<FullSetIndex::Span> FullSetIndex::span(std::size_t row) const {
  const Row& found = rows_[row];
  if (!found.plain) return std::nullopt;
  return Span{found.at, plain_[found.fields][FULL_SET_FIELD_COUNT]};
}

FullSetView FullSetIndex::view(std::size_t row, const char* bytes) const {
  const Row& found = rows_[row];
  FullSetView view;
  if (found.plain) {
    for (std::size_t i = 0; i < FULL_SET_FIELD_COUNT; ++i)
      view.texts[i] = plain_field(bytes, plain_[found.fields], i);
    return view;
  }
  const char* const first = quoted_bytes_.data() + found.at;
  const Fields& fields = quoted_[found.fields];
  for (std::size_t i = 0; i < FULL_SET_FIELD_COUNT; ++i)
    view.texts[i] = std::string_view(first + fields[i].at, fields[i].size);
  return view;
}

std::optional<FullSetRows> FullSetRows::read(std::string_view bytes) {
  FileBytes copy;
  copy.append(bytes.data(), bytes.size());
  return read(std::move(copy));
}

std::optional<FullSetRows> FullSetRows::read(FileBytes bytes) {
  std::optional<std::size_t> at = rows_start(bytes.view());
  if (!at) return std::nullopt;
  FullSetRows file;
  file.bytes_ = std::move(bytes);
  file.index_.reserve(line_count(file.bytes_.data() + *at, file.bytes_.size() - *at) + 1);
  if (file.index_.add_rows(file.bytes_.data(), file.bytes_.size(), *at, 0, true) !=
      FullSetIndex::Scan::DONE)
    return std::nullopt;
  file.index_.sort_keys();
  return file;
}

FullSetView FullSetRows::row(std::size_t at) const {
  const std::optional<FullSetIndex::Span> span = index_.span(at);
  return index_.view(at, span ? bytes_.data() + span->at : nullptr);
}

std::optional<FullSetView> FullSetRows::find(const SatRecord& record) const {
  const std::optional<std::size_t> row = index_.row_of(record);
  if (!row) return std::nullopt;
  return this->row(*row);
}

std::optional<StreamedFullSets> StreamedFullSets::read(std::unique_ptr<InputFile> file,
                                                        std::size_t piece_size) {
  StreamedFullSets sets;
  sets.piece_size_ = std::max<std::size_t>(piece_size, 1);
  FileBytes& piece = sets.piece_;
  piece.resize(sets.piece_size_);
  std::size_t held = 0;      // bytes in the piece
  std::size_t at = 0;        // the next row's first byte in it
  std::uint64_t offset = 0;  // the piece's first byte in the file
  bool first = true;
  for (bool last = false; !last;) {
    if (held == piece.size()) piece.resize(2 * piece.size());  // a row longer than the piece
    const std::size_t got = file->read_at(
        offset + held, reinterpret_cast<unsigned char*>(piece.data()) + held, piece.size() - held);
    if (file->error() != 0) return std::nullopt;
    held += got;
    last = held < piece.size();
    if (first) {
      // A byte order mark and the header, whole, before anything is taken from the piece.
      if (!last && held < 3 + full_set_header().size()) continue;
      const std::optional<std::size_t> start = rows_start(std::string_view(piece.data(), held));
      if (!start) return std::nullopt;
      at = *start;
      // As many rows as the first piece's lines tell for a file of this length.
      const double lines = static_cast<double>(line_count(piece.data(), held));
      const double pieces = static_cast<double>(file->size()) / static_cast<double>(held);
      sets.index_.reserve(static_cast<std::size_t>(lines * std::max(pieces, 1.0) * 1.05) + 1);
      first = false;
    }
    if (sets.index_.add_rows(piece.data(), held, at, offset, last) ==
        FullSetIndex::Scan::DAMAGED)
      return std::nullopt;
    // The row the piece ends inside goes first in the next.
    std::memmove(piece.data(), piece.data() + at, held - at);
    offset += at;
    held -= at;
    at = 0;
  }
  sets.index_.sort_keys();
  sets.file_ = std::move(file);
  sets.piece_.resize(0);  // nothing of the file in it
  return sets;
}

std::optional<FullSetView> StreamedFullSets::row(std::size_t at) {
  const std::optional<FullSetIndex::Span> span = index_.span(at);
  if (!span) return index_.view(at, nullptr);
  if (span->at < piece_at_ || span->at + span->size > piece_at_ + piece_.size()) {
    // Ahead, the piece from the row on: the next rows, in the file's order, are in it too.
    // Behind (a file in another order than its database), the row alone.
    const std::size_t size = span->at < piece_at_ ? span->size : std::max(piece_size_, span->size);
    piece_.resize(size);
    const std::size_t got =
        file_->read_at(span->at, reinterpret_cast<unsigned char*>(piece_.data()), size);
    piece_.resize(got);
    piece_at_ = span->at;
    if (got < span->size) return std::nullopt;  // shortened since it was read through
  }
  return index_.view(at, piece_.data() + (span->at - piece_at_));
}

std::optional<FullSetView> StreamedFullSets::find(const SatRecord& record) {
  const std::optional<std::size_t> at = index_.row_of(record, next_row_);
  if (!at) return std::nullopt;
  next_row_ = *at + 1;
  return row(*at);
}

FullSet record_full_set(const SatRecord& record) {
  FullSet set;
  set[FullSetField::OBJECT_NAME] = cp437_to_utf8(name_of(record));
  if (record.epoch_year >= 0 && record.epoch_year <= 99) {
    if (const auto epoch =
            epoch_microseconds({full_epoch_year(record.epoch_year), record.epoch_day}))
      set[FullSetField::EPOCH] = iso_epoch_text(*epoch);
  }
  set[FullSetField::MEAN_MOTION] = finite_shortest_text(record.mean_motion);
  set[FullSetField::ECCENTRICITY] = finite_shortest_text(record.eccentricity);
  set[FullSetField::INCLINATION] = finite_shortest_text(record.inclination);
  set[FullSetField::RA_OF_ASC_NODE] = finite_shortest_text(record.ra_of_node);
  set[FullSetField::ARG_OF_PERICENTER] = finite_shortest_text(record.arg_of_perigee);
  set[FullSetField::MEAN_ANOMALY] = finite_shortest_text(record.mean_anomaly);
  set[FullSetField::NORAD_CAT_ID] = std::to_string(record.catalog_number);
  set[FullSetField::REV_AT_EPOCH] = std::to_string(record.epoch_rev);
  set[FullSetField::MEAN_MOTION_DOT] = finite_shortest_text(record.decay_rate);
  return set;
}

std::string full_set_file_name(std::string_view database_name) {
  const std::size_t slash = database_name.find_last_of('/');
  const std::size_t dot = database_name.find_last_of('.');
  const std::size_t stem_end =
      dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)
          ? dot
          : database_name.size();
  return std::string(database_name.substr(0, stem_end)) + ".OMM";
}
