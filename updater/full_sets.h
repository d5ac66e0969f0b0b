#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "elements/full_set.h"
#include "platform/whole_file.h"
#include "updater/sat_record.h"

// The full-set file beside the database (SATEL.OMM beside SATEL.DAT): an OMM CSV file, UTF-8
// and CR LF, with the providers' header and two more columns for a two-line set's lines, one
// row for each record of the database, in its order, holding the set as it came in. A row
// counts only while its catalog number and epoch are those of a record: a database written
// alone (restored by hand, an older tool, a crash between the two renames) then pairs nothing
// wrong, and its records are served from their 138 bytes.

// A set's catalog number and epoch in microseconds since 1970, however it was written.
struct SetKey {
  std::int32_t catalog_number = 0;
  std::int64_t epoch = 0;
  auto operator<=>(const SetKey&) const = default;
};
std::optional<SetKey> record_key(const SatRecord& record);
std::optional<SetKey> full_set_key(const FullSetView& set);
std::optional<SetKey> set_key(std::string_view catalog_number, std::string_view epoch_text);

// The rows of a full-set file, read in place: the file's bytes are kept, each field is seen
// where it lies (a quoted one undone there, since undoing only shortens it), and rows are
// found through their keys, sorted. A row without a quote, as nearly all are, keeps where
// its fields begin in 16 bits each: the pages of a list of rows cost more than its reading.
class FullSetRows {
 public:
  FullSetRows() = default;  // no rows
  // Nothing when the file is damaged (another header, a row cut short, a quote left open).
  static std::optional<FullSetRows> read(FileBytes bytes);
  static std::optional<FullSetRows> read(std::string_view bytes);

  std::size_t size() const { return rows_.size(); }
  FullSetView row(std::size_t at) const;  // in the file's order
  std::string_view field(std::size_t row, FullSetField field) const;
  // The record's row: the last one with its catalog number and epoch, or nothing.
  std::optional<FullSetView> find(const SatRecord& record) const;

 private:
  struct Field {
    std::uint32_t at;  // from the row's first byte
    std::uint32_t size;
  };
  using Fields = std::array<Field, FULL_SET_FIELD_COUNT>;
  // Where each field of a row without a quote begins, from the row's first byte, then where
  // its last field ends; a comma ends each other field.
  using PlainFields = std::array<std::uint16_t, FULL_SET_FIELD_COUNT + 1>;
  struct Row {
    std::size_t at;
    std::uint32_t fields;  // its place among `plain_`, or among `quoted_`
    bool plain;
  };
  struct KeyedRow {
    SetKey key;
    std::uint32_t row;
    auto operator<=>(const KeyedRow&) const = default;
  };
  FileBytes bytes_;
  std::vector<Row> rows_;
  std::vector<PlainFields> plain_;
  std::vector<Fields> quoted_;  // every other row's fields (undone in place)
  std::vector<KeyedRow> keys_;  // by key, then by row
};

// RFC 4180: quoted when it holds a comma, a quote or a line end; a quote doubled.
std::string csv_field(std::string_view text);

std::string full_set_header();
void append_full_set_row(std::string& out, const FullSetView& set);
// A row made from a record's 138 bytes: the fields it lacks are empty.
FullSet record_full_set(const SatRecord& record);

// The full-set file of a database: the same stem, then ".OMM".
std::string full_set_file_name(std::string_view database_name);
