// CSV (RFC 4180, the columns found by their header names) and KVN ("KEY = value" lines) are
// read here; JSON and XML in omm_markup.cc.
#include "updater/omm_forms.h"

#include <algorithm>
#include <vector>

#include "elements/decimal.h"
#include "platform/cp437.h"
#include "updater/omm_markup.h"

namespace {

constexpr std::string_view KVN_FIRST_KEY = "CCSDS_OMM_VERS";
// The provider writes 17 columns; a line of nothing but commas must not become a vector of
// millions of fields, so the fields past these are read and dropped.
constexpr std::size_t CSV_COLUMN_LIMIT = 1000;

// The line at `at` without its line end; `at` moves past the line end.
std::string_view next_line(std::string_view bytes, std::size_t& at) {
  const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
  std::string_view line = bytes.substr(at, end - at);
  at = end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// ---- CSV ----

enum class CsvStatus { RECORD, END, OPEN_QUOTE };

// One record of fields at `at`; a quoted field may hold commas, line ends and "" for a quote.
// The record ends at a line end outside quotes (CR LF or LF).
CsvStatus next_csv_record(std::string_view bytes, std::size_t& at,
                          std::vector<std::string>& fields) {
  fields.clear();
  if (at >= bytes.size()) return CsvStatus::END;
  std::string field;
  bool quoted = false;
  while (true) {
    if (at >= bytes.size()) {
      if (quoted) return CsvStatus::OPEN_QUOTE;
      if (fields.size() < CSV_COLUMN_LIMIT) fields.push_back(std::move(field));
      return CsvStatus::RECORD;
    }
    const char c = bytes[at++];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (at < bytes.size() && bytes[at] == '"') {
        field += '"';
        ++at;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      if (fields.size() < CSV_COLUMN_LIMIT) fields.push_back(std::move(field));
      field.clear();
    } else if (c == '\n') {
      if (!field.empty() && field.back() == '\r') field.pop_back();
      if (fields.size() < CSV_COLUMN_LIMIT) fields.push_back(std::move(field));
      return CsvStatus::RECORD;
    } else {
      field += c;
    }
  }
}

bool is_csv_header(std::string_view bytes) {
  std::size_t at = 0;
  std::vector<std::string> fields;
  if (next_csv_record(bytes, at, fields) != CsvStatus::RECORD || fields.size() < 2) return false;
  return std::any_of(fields.begin(), fields.end(), [](const std::string& field) {
    return omm_key_named(without_blanks(field)).has_value();
  });
}

ScanResult scan_omm_csv(std::string_view bytes, const OmmSetTaker& take) {
  std::size_t at = 0;
  std::vector<std::string> fields;
  if (next_csv_record(bytes, at, fields) != CsvStatus::RECORD) return {false, at};
  std::vector<std::optional<OmmKey>> column_keys;
  for (const std::string& name : fields) column_keys.push_back(omm_key_named(without_blanks(name)));
  while (true) {
    const CsvStatus status = next_csv_record(bytes, at, fields);
    if (status == CsvStatus::END) return {};
    if (status == CsvStatus::OPEN_QUOTE) return {false, bytes.size()};
    if (fields.size() == 1 && without_blanks(fields[0]).empty()) continue;  // an empty line
    OmmSet set;
    for (std::size_t column = 0; column < fields.size() && column < column_keys.size(); ++column) {
      if (column_keys[column] && !set[*column_keys[column]])
        set[*column_keys[column]] = std::move(fields[column]);
    }
    take(set);
  }
}

// ---- KVN ----

bool is_kvn_key(std::string_view key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

bool is_comment(std::string_view line) { return line.substr(0, 7) == "COMMENT"; }

// The first line that is neither empty nor a comment has the form "KEY = value".
bool is_kvn(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::string_view line = without_blanks(next_line(bytes, at));
    if (line.empty() || is_comment(line)) continue;
    const std::size_t equals = line.find('=');
    return equals != std::string_view::npos && is_kvn_key(without_blanks(line.substr(0, equals)));
  }
  return false;
}

// A value without the unit in brackets that may follow it ("81.7939 [deg]").
std::string_view kvn_value(std::string_view text) {
  text = without_blanks(text);
  if (!text.empty() && text.back() == ']') {
    const std::size_t open = text.rfind('[');
    if (open != std::string_view::npos) text = without_blanks(text.substr(0, open));
  }
  return text;
}

// A message begins at CCSDS_OMM_VERS, or where a key of the set comes a second time.
ScanResult scan_omm_kvn(std::string_view bytes, const OmmSetTaker& take) {
  OmmSet set;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::string_view line = without_blanks(next_line(bytes, at));
    if (line.empty() || is_comment(line)) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key_name = without_blanks(line.substr(0, equals));
    const std::optional<OmmKey> key = omm_key_named(key_name);
    if ((key_name == KVN_FIRST_KEY || (key && set[*key])) && !set.empty()) {
      take(set);
      set = OmmSet{};
    }
    if (key) set[*key] = std::string(kvn_value(line.substr(equals + 1)));
  }
  if (!set.empty()) take(set);
  return {};
}

}  // namespace

std::string_view omm_key_name(OmmKey key) { return full_set_field_name(key); }

std::optional<OmmKey> omm_key_named(std::string_view name) { return full_set_field_named(name); }

bool OmmSet::empty() const {
  return std::none_of(values.begin(), values.end(),
                      [](const auto& value) { return value.has_value(); });
}

std::string_view omm_form_name(OmmForm form) {
  switch (form) {
    case OmmForm::CSV:
      return "CSV";
    case OmmForm::JSON:
      return "JSON";
    case OmmForm::XML:
      return "XML";
    case OmmForm::KVN:
      return "KVN";
    case OmmForm::NONE:
      break;
  }
  return "";
}

OmmForm omm_form_of(std::string_view bytes) {
  bytes = without_byte_order_mark(bytes);
  const std::string_view start = without_blanks(bytes);
  if (!start.empty() && (start.front() == '[' || start.front() == '{')) return OmmForm::JSON;
  if (!start.empty() && start.front() == '<') return OmmForm::XML;
  if (is_kvn(bytes)) return OmmForm::KVN;
  if (is_csv_header(bytes)) return OmmForm::CSV;
  return OmmForm::NONE;
}

ScanResult scan_omm(std::string_view bytes, OmmForm form, const OmmSetTaker& take) {
  bytes = without_byte_order_mark(bytes);
  switch (form) {
    case OmmForm::CSV:
      return scan_omm_csv(bytes, take);
    case OmmForm::JSON:
      return scan_omm_json(bytes, take);
    case OmmForm::XML:
      return scan_omm_xml(bytes, take);
    case OmmForm::KVN:
      return scan_omm_kvn(bytes, take);
    case OmmForm::NONE:
      break;
  }
  return {false, 0};
}
