#include "updater/full_sets.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "elements/calendar.h"
#include "elements/decimal.h"
#include "elements/epoch.h"
#include "platform/cp437.h"
#include "updater/omm_forms.h"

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
  constexpr std::uint64_t ONES = 0x0101010101010101;
  constexpr std::uint64_t HIGHS = 0x8080808080808080;
  const auto below = [](std::uint64_t word, unsigned char byte) {
    return (word - ONES * byte) & ~word & HIGHS;
  };
  const auto holds = [&](std::uint64_t word, unsigned char byte) {
    return below(word ^ (ONES * byte), 1);
  };
  for (std::size_t at = 0;; at += 8) {
    at = std::min(at, text.size() - 8);
    std::uint64_t word = 0;  // in any byte order: only whether a byte matches counts
    std::memcpy(&word, text.data() + at, sizeof word);
    if (below(word, '-') &&
        (holds(word, ',') | holds(word, '"') | holds(word, '\r') | holds(word, '\n')))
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
void append_csv_line(std::string& out, const FullSet& set, bool names) {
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

std::optional<SetKey> full_set_key(const FullSet& set) {
  const std::optional<std::int64_t> catalog = decimal_integer(set[FullSetField::NORAD_CAT_ID]);
  const std::optional<std::int64_t> epoch = iso_epoch_microseconds(set[FullSetField::EPOCH]);
  if (!catalog || !epoch || *catalog < INT32_MIN || *catalog > INT32_MAX) return std::nullopt;
  return SetKey{static_cast<std::int32_t>(*catalog), *epoch};
}

void FullSetIndex::add(FullSet&& set) {
  if (const std::optional<SetKey> key = full_set_key(set))
    rows_.insert_or_assign(*key, std::move(set));
}

const FullSet* FullSetIndex::find(const SatRecord& record) const {
  const std::optional<SetKey> key = record_key(record);
  if (!key) return nullptr;
  const auto found = rows_.find(*key);
  return found == rows_.end() ? nullptr : &found->second;
}

std::string full_set_header() {
  std::string out;
  append_csv_line(out, {}, true);
  return out;
}

void append_full_set_row(std::string& out, const FullSet& set) { append_csv_line(out, set, false); }

std::optional<std::vector<FullSet>> read_full_set_file(std::string_view bytes) {
  bytes = without_byte_order_mark(bytes);
  if (!bytes.starts_with(full_set_header())) return std::nullopt;
  // The header is the file's own, so its columns are the fields in their order.
  CsvRecords records(bytes);
  std::vector<FullSet> rows;
  bool cut = false;
  while (std::vector<std::string>* fields = records.next(cut)) {
    if (cut) return std::nullopt;
    FullSet& row = rows.emplace_back();
    for (std::size_t i = 0; i < FULL_SET_FIELD_COUNT; ++i) row.texts[i] = std::move((*fields)[i]);
  }
  return rows;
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
