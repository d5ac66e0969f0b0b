// CSV (RFC 4180, the columns found by their header names) and KVN ("KEY = value" lines) are
// read here; JSON and XML in omm_markup.cc.
#include "updater/omm_forms.h"

#include <algorithm>
#include <vector>

#include "elements/decimal.h"
#include "platform/cp437.h"
#include "updater/csv_record.h"
#include "updater/omm_markup.h"

namespace {

constexpr std::string_view KVN_FIRST_KEY = "CCSDS_OMM_VERS";
constexpr char CTRL_Z = '\x1A';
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

// A record's fields built as texts, those past the limit dropped.
class FieldTexts {
 public:
  FieldTexts(std::string_view bytes, std::vector<std::string>& fields)
      : bytes_(bytes), fields_(fields) {
    fields_.clear();
  }
  void add(std::size_t from, std::size_t to) { field_.append(bytes_.substr(from, to - from)); }
  void add_quote() { field_ += '"'; }
  void end_field() {
    if (fields_.size() < CSV_COLUMN_LIMIT) fields_.push_back(std::move(field_));
    field_.clear();
  }
  void end_line() {
    if (!field_.empty() && field_.back() == '\r') field_.pop_back();
    end_field();
  }

 private:
  std::string_view bytes_;
  std::vector<std::string>& fields_;
  std::string field_;
};

CsvStatus next_csv_fields(std::string_view bytes, std::size_t& at,
                          std::vector<std::string>& fields) {
  FieldTexts texts(bytes, fields);
  return next_csv_record(bytes, at, texts);
}

bool is_csv_header(std::string_view bytes) {
  std::size_t at = 0;
  std::vector<std::string> fields;
  if (next_csv_fields(bytes, at, fields) == CsvStatus::END || fields.size() < 2) return false;
  return std::any_of(fields.begin(), fields.end(), [](const std::string& field) {
    return omm_key_named(without_blanks(field)).has_value();
  });
}

// A row with fewer fields than the header, or one the end of the file cuts, is a cut set:
// its last field may be cut short (25 for 25544), so none of its values counts.
ScanResult scan_omm_csv(std::string_view bytes, const OmmSetTaker& take) {
  CsvRecords records(bytes);
  std::vector<std::optional<OmmKey>> column_keys;
  for (const std::string& name : records.header())
    column_keys.push_back(omm_key_named(without_blanks(name)));
  bool cut = false;
  while (std::vector<std::string>* fields = records.next(cut)) {
    OmmSet set;
    for (std::size_t column = 0; column < fields->size() && column < column_keys.size(); ++column) {
      if (column_keys[column] && !set[*column_keys[column]])
        set[*column_keys[column]] = std::move((*fields)[column]);
    }
    set.cut = cut;
    if (!take(set)) return {};
  }
  return {};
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

// A number without the unit in brackets that may follow it ("81.7939 [deg]"). Only numbers
// carry units: the brackets of a name ("AO-7 [P]") are part of it.
std::string_view kvn_value(std::string_view text) {
  text = without_blanks(text);
  if (!text.empty() && text.back() == ']') {
    const std::size_t open = text.rfind('[');
    if (open != std::string_view::npos && decimal_real(text.substr(0, open)))
      text = without_blanks(text.substr(0, open));
  }
  return text;
}

// A message begins at CCSDS_OMM_VERS, or where a key of the set comes a second time. A last
// line without its line end may be cut anywhere ("NORAD_CAT_ID = 255", "REV_AT"), so the set
// it falls in is a cut set.
ScanResult scan_omm_kvn(std::string_view bytes, const OmmSetTaker& take) {
  OmmSet set;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::string_view line = without_blanks(next_line(bytes, at));
    if (line.empty()) continue;
    const std::size_t equals = is_comment(line) ? std::string_view::npos : line.find('=');
    if (equals != std::string_view::npos) {
      const std::string_view key_name = without_blanks(line.substr(0, equals));
      const std::optional<OmmKey> key = omm_key_named(key_name);
      if ((key_name == KVN_FIRST_KEY || (key && set[*key])) && !set.empty()) {
        if (!take(set)) return {};
        set = OmmSet{};
      }
      if (key) set[*key] = std::string(kvn_value(line.substr(equals + 1)));
    }
    if (at > bytes.size()) set.cut = true;  // the line had no line end
  }
  if (!set.empty() || set.cut) take(set);
  return {};
}

// The length of the well-formed UTF-8 sequence at `at` (no overlong form, no surrogate,
// nothing past U+10FFFF), or 0.
std::size_t utf8_length_at(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() - at < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

void prepare_omm_bytes(std::string& bytes) {
  bytes.resize(std::min(bytes.find(CTRL_Z), bytes.size()));
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = utf8_length_at(bytes, at);
    if (length == 0) {
      bytes[at++] = '?';
    } else {
      at += length;
    }
  }
}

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

CsvRecords::CsvRecords(std::string_view bytes) : bytes_(bytes) {
  next_csv_fields(bytes_, at_, header_);
}

std::vector<std::string>* CsvRecords::next(bool& cut) {
  while (true) {
    const std::size_t start = at_;
    const CsvStatus status = next_csv_fields(bytes_, at_, fields_);
    if (status == CsvStatus::END) return nullptr;
    if (without_blanks(bytes_.substr(start, at_ - start)).empty()) continue;  // an empty line
    cut = status == CsvStatus::UNENDED || fields_.size() < header_.size();
    return &fields_;
  }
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
  return scan_fault(ScanFault::NOT_WELL_FORMED);
}
