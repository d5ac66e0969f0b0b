/*
 * Reads CSV one field at a time, writes it back, and checks a text for well-formed UTF-8. The
 * reader keeps its place between calls: at_end skips empty lines between records, next_field takes
 * one field and tells whether its record goes on, and parse_csv drives both to gather a whole
 * text. Callers ask at_end before each record, since next_field at the end of the text gives one
 * empty last field instead of a fault.
 */
#include "statistics/history/csv.h"

namespace {

bool needs_quotes(std::string_view field) {
  return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

// Length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t utf8_length(std::string_view text, std::size_t at) {
  // char may be signed, and the comparisons below need values from 0 to 255.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  if (first < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  // C0 and C1 could only start overlong forms of ASCII, so two-byte sequences begin at C2.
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
  // Comes before the reads below, so a sequence cut off by the end of the text is never read past
  // it.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

int CsvReader::line_end(std::size_t at) const {
  // CR LF or LF: its length; 0 when there is none, -1 for a lone CR.
  if (at >= text_.size()) return 0;
  if (text_[at] == '\n') return 1;
  if (text_[at] == '\r') return (at + 1 < text_.size() && text_[at + 1] == '\n') ? 2 : -1;
  return 0;
}

bool CsvReader::at_end() {
  // After a comma the record still owes a field: in "a," the text is used up, yet an empty last
  // field is to come.
  if (in_record_) return false;
  while (at_ < text_.size()) {
    const int end = line_end(at_);
    // A lone CR stops the skipping too and is left for next_field to fault.
    if (end <= 0) break;
    at_ += static_cast<std::size_t>(end);
    ++line_;
  }
  return at_ >= text_.size();
}

CsvReader::Step CsvReader::next_field(std::string& field) {
  const std::size_t size = text_.size();
  if (!in_record_) {
    at_end();
    record_line_ = line_;
    record_start_ = at_;
    in_record_ = true;
  }
  field.clear();
  if (at_ < size && text_[at_] == '"') {
    ++at_;
    for (;;) {
      if (at_ >= size) {
        line_ = record_line_;  // never closed: the line it opened on
        return Step::FAULT;
      }
      const char c = text_[at_];
      if (c == '"') {
        if (at_ + 1 < size && text_[at_ + 1] == '"') {
          field.push_back('"');
          at_ += 2;
          continue;
        }
        ++at_;
        break;
      }
      // Only the LF counts, so a CR LF inside quotes moves the line on by one.
      if (c == '\n') ++line_;
      field.push_back(c);
      ++at_;
    }
    if (at_ < size && text_[at_] != ',' && line_end(at_) <= 0) return Step::FAULT;
  } else {
    const std::size_t start = at_;
    while (at_ < size && text_[at_] != ',' && text_[at_] != '\r' && text_[at_] != '\n') {
      if (text_[at_] == '"') return Step::FAULT;
      ++at_;
    }
    field.assign(text_.substr(start, at_ - start));
  }
  if (at_ < size && text_[at_] == ',') {
    ++at_;
    return Step::MORE;
  }
  const int end = line_end(at_);
  if (end < 0) return Step::FAULT;
  // Taken before the line end is passed: for "a,b\r\n" at offset 0 the record ends at 3 while the
  // reading goes on at 5.
  record_end_ = at_;
  at_ += static_cast<std::size_t>(end);
  if (end > 0) ++line_;
  in_record_ = false;
  return Step::LAST;
}

std::variant<CsvText, CsvFault> parse_csv(std::string_view text) {
  CsvText parsed;
  CsvReader reader(text);
  std::string field;
  while (!reader.at_end()) {
    CsvRecord record;
    CsvReader::Step step = CsvReader::Step::MORE;
    while (step == CsvReader::Step::MORE) {
      step = reader.next_field(field);
      if (step == CsvReader::Step::FAULT) return CsvFault{reader.line()};
      // Copied, since next_field clears and refills the same string.
      record.push_back(field);
    }
    parsed.records.push_back(std::move(record));
    parsed.lines.push_back(reader.record_line());
  }
  return parsed;
}

void append_csv_field(std::string& out, std::string_view field) {
  if (!needs_quotes(field)) {
    out.append(field);
    return;
  }
  out.push_back('"');
  for (const char c : field) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

void append_csv_record(std::string& out, const CsvRecord& record) {
  if (record.size() == 1 && record[0].empty()) {
    out.append("\"\"\r\n");
    return;
  }
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (i > 0) out.push_back(',');
    append_csv_field(out, record[i]);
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
