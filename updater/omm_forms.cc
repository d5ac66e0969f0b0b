// CSV (RFC 4180, the columns found by their header names) and KVN ("KEY = value" lines) are
// read here; JSON and XML in omm_markup.cc.
#include "updater/omm_forms.h"

#include <algorithm>
#include <vector>

#include "updater/omm_markup.h"
#include "updater/omm_values.h"

namespace {

constexpr std::string_view KEY_NAMES[OMM_KEY_COUNT] = {
    "OBJECT_NAME",  "NORAD_CAT_ID",    "EPOCH",          "MEAN_MOTION",
    "ECCENTRICITY", "INCLINATION",     "RA_OF_ASC_NODE", "ARG_OF_PERICENTER",
    "MEAN_ANOMALY", "MEAN_MOTION_DOT", "REV_AT_EPOCH"};
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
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

enum class CsvStatus { record, end, open_quote };

// One record of fields at `at`; a quoted field may hold commas, line ends and "" for a quote.
// The record ends at a line end outside quotes (CR LF or LF).
CsvStatus next_csv_record(std::string_view bytes, std::size_t& at,
                          std::vector<std::string>& fields) {
  fields.clear();
  if (at >= bytes.size()) return CsvStatus::end;
  std::string field;
  bool quoted = false;
  while (true) {
    if (at >= bytes.size()) {
      if (quoted) return CsvStatus::open_quote;
      if (fields.size() < CSV_COLUMN_LIMIT) fields.push_back(std::move(field));
      return CsvStatus::record;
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
      return CsvStatus::record;
    } else {
      field += c;
    }
  }
}

bool is_csv_header(std::string_view bytes) {
  std::size_t at = 0;
  std::vector<std::string> fields;
  if (next_csv_record(bytes, at, fields) != CsvStatus::record || fields.size() < 2) return false;
  return std::any_of(fields.begin(), fields.end(), [](const std::string& field) {
    return omm_key_named(without_blanks(field)).has_value();
  });
}

ScanResult scan_omm_csv(std::string_view bytes, const OmmSetTaker& take) {
  std::size_t at = 0;
  std::vector<std::string> fields;
  if (next_csv_record(bytes, at, fields) != CsvStatus::record) return {false, at};
  std::vector<std::optional<OmmKey>> column_keys;
  for (const std::string& name : fields) column_keys.push_back(omm_key_named(without_blanks(name)));
  while (true) {
    const CsvStatus status = next_csv_record(bytes, at, fields);
    if (status == CsvStatus::end) return {};
    if (status == CsvStatus::open_quote) return {false, bytes.size()};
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

std::string_view omm_key_name(OmmKey key) { return KEY_NAMES[static_cast<std::size_t>(key)]; }

std::optional<OmmKey> omm_key_named(std::string_view name) {
  for (std::size_t i = 0; i < OMM_KEY_COUNT; ++i) {
    if (KEY_NAMES[i] == name) return static_cast<OmmKey>(i);
  }
  return std::nullopt;
}

bool OmmSet::empty() const {
  return std::none_of(values.begin(), values.end(),
                      [](const auto& value) { return value.has_value(); });
}

std::string_view omm_form_name(OmmForm form) {
  switch (form) {
    case OmmForm::csv:
      return "CSV";
    case OmmForm::json:
      return "JSON";
    case OmmForm::xml:
      return "XML";
    case OmmForm::kvn:
      return "KVN";
    case OmmForm::none:
      break;
  }
  return "";
}

std::string_view without_byte_order_mark(std::string_view bytes) {
  if (bytes.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK)
    bytes.remove_prefix(BYTE_ORDER_MARK.size());
  return bytes;
}

OmmForm omm_form_of(std::string_view bytes) {
  bytes = without_byte_order_mark(bytes);
  const std::string_view start = without_blanks(bytes);
  if (!start.empty() && (start.front() == '[' || start.front() == '{')) return OmmForm::json;
  if (!start.empty() && start.front() == '<') return OmmForm::xml;
  if (is_kvn(bytes)) return OmmForm::kvn;
  if (is_csv_header(bytes)) return OmmForm::csv;
  return OmmForm::none;
}

ScanResult scan_omm(std::string_view bytes, OmmForm form, const OmmSetTaker& take) {
  bytes = without_byte_order_mark(bytes);
  switch (form) {
    case OmmForm::csv:
      return scan_omm_csv(bytes, take);
    case OmmForm::json:
      return scan_omm_json(bytes, take);
    case OmmForm::xml:
      return scan_omm_xml(bytes, take);
    case OmmForm::kvn:
      return scan_omm_kvn(bytes, take);
    case OmmForm::none:
      break;
  }
  return {false, 0};
}
