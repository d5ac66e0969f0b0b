#include "statistics/history/csv.h"

namespace {

bool needs_quotes(std::string_view field) {
  return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

// Length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t utf8_length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  if (first < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    if (first == 0xE0) low = 0xA0;   // overlong
    if (first == 0xED) high = 0x9F;  // surrogates
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    if (first == 0xF0) low = 0x90;   // overlong
    if (first == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

std::variant<CsvText, CsvFault> parse_csv(std::string_view text) {
  CsvText parsed;
  std::size_t line = 1;
  std::size_t at = 0;
  const std::size_t size = text.size();
  // A line end at `at`: CR LF or LF; gives its length, 0 when there is none, and -1 for a
  // lone CR.
  const auto line_end = [&](std::size_t i) -> int {
    if (i >= size) return 0;
    if (text[i] == '\n') return 1;
    if (text[i] == '\r') return (i + 1 < size && text[i + 1] == '\n') ? 2 : -1;
    return 0;
  };
  while (at < size) {
    if (const int end = line_end(at); end > 0) {  // an empty line
      at += static_cast<std::size_t>(end);
      ++line;
      continue;
    }
    const std::size_t record_line = line;
    CsvRecord record;
    for (;;) {
      std::string field;
      if (at < size && text[at] == '"') {
        ++at;
        for (;;) {
          if (at >= size) return CsvFault{record_line};
          const char c = text[at];
          if (c == '"') {
            if (at + 1 < size && text[at + 1] == '"') {
              field.push_back('"');
              at += 2;
              continue;
            }
            ++at;
            break;
          }
          if (c == '\n') ++line;
          field.push_back(c);
          ++at;
        }
        if (at < size && text[at] != ',' && line_end(at) <= 0) return CsvFault{line};
      } else {
        const std::size_t start = at;
        while (at < size && text[at] != ',' && text[at] != '\r' && text[at] != '\n') {
          if (text[at] == '"') return CsvFault{line};
          ++at;
        }
        field.assign(text.substr(start, at - start));
      }
      record.push_back(std::move(field));
      if (at < size && text[at] == ',') {
        ++at;
        continue;
      }
      const int end = line_end(at);
      if (end < 0) return CsvFault{line};
      at += static_cast<std::size_t>(end);
      if (end > 0) ++line;
      break;
    }
    parsed.records.push_back(std::move(record));
    parsed.lines.push_back(record_line);
  }
  return parsed;
}

void append_csv_record(std::string& out, const CsvRecord& record) {
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (i > 0) out.push_back(',');
    const std::string& field = record[i];
    if (needs_quotes(field) || (record.size() == 1 && field.empty())) {
      out.push_back('"');
      for (const char c : field) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
      }
      out.push_back('"');
    } else {
      out.append(field);
    }
  }
  out.append("\r\n");
}

std::size_t first_line_not_utf8(std::string_view text) {
  std::size_t line = 1;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8_length(text, at);
    if (length == 0) return line;
    if (text[at] == '\n') ++line;
    at += length;
  }
  return 0;
}
