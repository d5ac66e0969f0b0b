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

struct CsvText {
  std::vector<CsvRecord> records;
  std::vector<std::size_t> lines;  // the line (from 1) on which each record starts
};

// Records of an RFC 4180 text: fields separated by commas, records by CR LF (a lone LF is
// taken too, as editors write it), a field in double quotes may hold commas, line ends and
// doubled quotes. A quote inside an unquoted field, anything but a comma or a line end after
// a closing quote, a lone CR and an unclosed quote are faults. Empty lines hold no record.
std::variant<CsvText, CsvFault> parse_csv(std::string_view text);

// One record and its CR LF; a field is quoted only when it holds a comma, a quote, a CR or
// an LF, or would otherwise read back as no field at all (the one field of a record empty).
void append_csv_record(std::string& out, const CsvRecord& record);

// The line (from 1) of the first byte that is not part of well-formed UTF-8 (overlong forms,
// surrogates and values past U+10FFFF included), or 0 when the whole text is.
std::size_t first_line_not_utf8(std::string_view text);
