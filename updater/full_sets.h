#pragma once

#include <array>
#include <compare>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "elements/full_set.h"
#include "platform/directory.h"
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

// Where the rows of a full-set file lie, and the row of each key. A row without a quote, as
// nearly all are, keeps where its fields begin in 16 bits each (the pages of a list of rows
// cost more than reading them), its bytes are the file's; the other rows are kept here,
// their fields undone.
class FullSetIndex {
 public:
  std::size_t size() const { return rows_.size(); }
  void reserve(std::size_t rows);
  enum class Scan { DONE, MORE, DAMAGED };
  // Reads the rows of the `size` bytes at `bytes` from `at` on, the first of them at `offset`
  // in the file: DONE at their end, MORE when they end inside a row and more bytes follow
  // (`last` false; `at` is then that row), DAMAGED at a row cut short or with fewer fields
  // than the header (a quoted row's fields are undone in `bytes`).
  Scan add_rows(char* bytes, std::size_t size, std::size_t& at, std::uint64_t offset, bool last);
  void sort_keys();
  // The record's row: the last one with its catalog number and epoch. `likely`: the row to
  // try first (a file in its database's order holds the next record's row next).
  std::optional<std::size_t> row_of(const SatRecord& record,
                                    std::size_t likely = SIZE_MAX) const;
  // Where a row without a quote lies in the file, or nothing for one kept here.
  struct Span {
    std::uint64_t at;
    std::size_t size;
  };
  std::optional<Span> span(std::size_t row) const;
  // The row's fields: those of a row without a quote seen in `bytes`, its span's bytes.
  FullSetView view(std::size_t row, const char* bytes) const;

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
    std::uint64_t at;      // in the file, or among `quoted_bytes_`
    std::uint32_t fields;  // its place among `plain_`, or among `quoted_`
    bool plain;
  };
  struct KeyedRow {
    SetKey key;
    std::uint32_t row;
    auto operator<=>(const KeyedRow&) const = default;
  };
  std::vector<Row> rows_;
  std::vector<PlainFields> plain_;
  std::vector<Fields> quoted_;
  std::string quoted_bytes_;
  std::vector<KeyedRow> keys_;  // by key, then by row
  std::vector<std::uint32_t> sorted_at_;  // each row's place among `keys_` (NO_KEY: none)
  static constexpr std::uint32_t NO_KEY = UINT32_MAX;
};

// The rows of a full-set file, its bytes held whole and each field seen where it lies.
class FullSetRows {
 public:
  FullSetRows() = default;  // no rows
  // Nothing when the file is damaged (another header, a row cut short, a quote left open).
  static std::optional<FullSetRows> read(FileBytes bytes);
  static std::optional<FullSetRows> read(std::string_view bytes);

  std::size_t size() const { return index_.size(); }
  FullSetView row(std::size_t at) const;  // in the file's order
  // The record's row: the last one with its catalog number and epoch, or nothing.
  std::optional<FullSetView> find(const SatRecord& record) const;

 private:
  FileBytes bytes_;
  FullSetIndex index_;
};

// The rows of a full-set file for an output that takes each record once, in the database's
// order, as the file holds them: the file is read through once for where its rows lie, and
// its rows are then read again a piece of 32 KiB at a time as they are asked for, so that the
// file is never held whole. A row found is seen until the next is asked for.
class StreamedFullSets {
 public:
  StreamedFullSets() = default;  // no rows
  // Nothing when the file is damaged or cannot be read through. `piece`: the bytes read at
  // once.
  static std::optional<StreamedFullSets> read(std::unique_ptr<InputFile> file,
                                              std::size_t piece = 32 * 1024);
  std::size_t size() const { return index_.size(); }
  // A row in the file's order, or nothing when the file can no longer be read as it was.
  std::optional<FullSetView> row(std::size_t at);
  // The record's row, or nothing.
  std::optional<FullSetView> find(const SatRecord& record);

 private:
  std::size_t piece_size_ = 0;
  std::unique_ptr<InputFile> file_;
  FileBytes piece_;
  std::uint64_t piece_at_ = 0;  // where the piece's bytes lie in the file
  std::size_t next_row_ = 0;    // the row after the last one found
  FullSetIndex index_;
};

// RFC 4180: quoted when it holds a comma, a quote or a line end; a quote doubled.
std::string csv_field(std::string_view text);

std::string full_set_header();
void append_full_set_row(std::string& out, const FullSetView& set);
// A row made from a record's 138 bytes: the fields it lacks are empty.
FullSet record_full_set(const SatRecord& record);

// The full-set file of a database: the same stem, then ".OMM".
std::string full_set_file_name(std::string_view database_name);
