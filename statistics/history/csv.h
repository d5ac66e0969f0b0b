#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using CsvRecord = std::vector<std::string>;

// Where a text stops being CSV: the line (from 1) on which the fault starts.
struct CsvFault {
  std::size_t line;
};

// An RFC 4180 text read one field at a time, so that no record is ever held whole: fields
// separated by commas, records by CR LF (a lone LF is taken too, as editors write it), a
// field in double quotes may hold commas, line ends and doubled quotes. A quote inside an
// unquoted field, anything but a comma or a line end after a closing quote, a lone CR and an
// unclosed quote are faults. Empty lines hold no record.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text) : text_(text) {}

  // Skips empty lines; true when no record is left.
  bool at_end();
  enum class Step { MORE, LAST, FAULT };  // after the field: more in its record, or its last
  Step next_field(std::string& field);

  std::size_t line() const { return line_; }                // where the reading stands
  std::size_t record_line() const { return record_line_; }  // where the record started
  std::size_t offset() const { return at_; }                // bytes read
  // Where the record started, and where it ended before its line end (once read whole).
  std::size_t record_start() const { return record_start_; }
  std::size_t record_end() const { return record_end_; }

 private:
  int line_end(std::size_t at) const;
  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
  std::size_t record_line_ = 1;
  std::size_t record_start_ = 0;
  std::size_t record_end_ = 0;
  bool in_record_ = false;
};

struct CsvText {
  std::vector<CsvRecord> records;
  std::vector<std::size_t> lines;  // the line (from 1) on which each record starts
};

// Every record of `text`, or the first fault.
std::variant<CsvText, CsvFault> parse_csv(std::string_view text);

// A field as CSV writes it: quoted only when it holds a comma, a quote, a CR or an LF.
void append_csv_field(std::string& out, std::string_view field);

// One record and its CR LF; the one field of a record is quoted too when empty, which would
// otherwise read back as no record at all.
void append_csv_record(std::string& out, const CsvRecord& record);

// The line (from 1) of the first byte that is not part of well-formed UTF-8 (overlong forms,
// surrogates and values past U+10FFFF included), or 0 when the whole text is.
std::size_t first_line_not_utf8(std::string_view text);
