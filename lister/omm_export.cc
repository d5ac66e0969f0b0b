#include "lister/omm_export.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "elements/decimal.h"
#include "lister/json_text.h"
#include "platform/ascii.h"
#include "platform/console.h"
#include "updater/full_sets.h"

namespace {

// What the data base does not hold, as a two-line export writes it.
struct Default {
  FullSetField field;
  std::string_view text;
};
constexpr Default DEFAULTS[] = {{FullSetField::EPHEMERIS_TYPE, "0"},
                                {FullSetField::CLASSIFICATION_TYPE, "U"},
                                {FullSetField::ELEMENT_SET_NO, "999"},
                                {FullSetField::BSTAR, "0"},
                                {FullSetField::MEAN_MOTION_DDOT, "0"}};

// Without a value there is no set to write.
constexpr FullSetField NEEDED[] = {FullSetField::EPOCH,          FullSetField::MEAN_MOTION,
                                   FullSetField::ECCENTRICITY,   FullSetField::INCLINATION,
                                   FullSetField::RA_OF_ASC_NODE, FullSetField::ARG_OF_PERICENTER,
                                   FullSetField::MEAN_ANOMALY,   FullSetField::NORAD_CAT_ID,
                                   FullSetField::REV_AT_EPOCH,   FullSetField::MEAN_MOTION_DOT};

// The row's values, the record's where the row has none, then the defaults, seen in place
// (`from_record` holds the record's values while they are seen). The record's values (its
// epoch converted among them) are worked out only when the row lacks one.
using ExportValues = std::array<std::string_view, OMM_FIELD_COUNT>;
std::optional<ExportValues> export_values(const SatRecord& record,
                                          const std::optional<FullSetView>& row,
                                          std::optional<FullSet>& from_record) {
  const auto record_values = [&]() -> const FullSet& {
    if (!from_record) from_record = record_full_set(record);
    return *from_record;
  };
  const FullSetView first = row ? *row : FullSetView(record_values());
  ExportValues out;
  for (std::size_t i = 0; i < OMM_FIELD_COUNT; ++i) {
    out[i] = first.texts[i];
    if (out[i].empty()) out[i] = record_values().texts[i];
  }
  for (const Default& fallback : DEFAULTS) {
    std::string_view& value = out[static_cast<std::size_t>(fallback.field)];
    if (value.empty()) value = fallback.text;
  }
  for (const FullSetField field : NEEDED) {
    if (out[static_cast<std::size_t>(field)].empty()) return std::nullopt;
  }
  return out;
}

bool is_text_field(FullSetField field) {
  return field == FullSetField::OBJECT_NAME || field == FullSetField::OBJECT_ID ||
         field == FullSetField::EPOCH || field == FullSetField::CLASSIFICATION_TYPE;
}

// The number forms JSON allows: no "+", no leading zeros, a digit on both sides of a point.
bool is_json_number(std::string_view text) {
  std::size_t at = 0;
  const auto digits = [&] {
    const std::size_t start = at;
    while (at < text.size() && is_ascii_digit(text[at])) ++at;
    return at - start;
  };
  if (at < text.size() && text[at] == '-') ++at;
  if (at < text.size() && text[at] == '0') {
    ++at;
  } else if (digits() == 0) {
    return false;
  }
  if (at < text.size() && text[at] == '.') {
    ++at;
    if (digits() == 0) return false;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (digits() == 0) return false;
  }
  return at == text.size();
}

// The value as written when JSON allows its form (".5" and "+1" it does not), else the
// shortest text of the value; a text that is no number stays a string. `at` has
// json_value_room(size) bytes.
constexpr std::size_t SHORTEST_ROOM = 32;  // to_chars's shortest form of a double takes 24
constexpr std::size_t json_value_room(std::size_t size) {
  return json_string_room(size) + SHORTEST_ROOM;
}
char* put_json_number(char* at, std::string_view text) {
  if (is_json_number(text)) return std::copy(text.begin(), text.end(), at);
  const std::optional<double> value = decimal_real(text);
  if (value && std::isfinite(*value)) return std::to_chars(at, at + SHORTEST_ROOM, *value).ptr;
  return put_json_string(at, text);
}

// The keys of an object, each a quoted name and a colon, made once when the program is built.
struct JsonKeys {
  std::array<char, 512> text{};
  std::array<std::size_t, OMM_FIELD_COUNT + 1> at{};
  std::string_view operator[](std::size_t i) const {
    return std::string_view(text.data() + at[i], at[i + 1] - at[i]);
  }
};
constexpr JsonKeys json_keys() {
  JsonKeys keys;
  std::size_t size = 0;
  for (std::size_t i = 0; i < OMM_FIELD_COUNT; ++i) {
    keys.at[i] = size;
    keys.text[size++] = '"';
    for (const char c : FULL_SET_FIELD_NAMES[i]) keys.text[size++] = c;
    keys.text[size++] = '"';
    keys.text[size++] = ':';
  }
  keys.at[OMM_FIELD_COUNT] = size;
  return keys;
}
constexpr JsonKeys JSON_KEYS = json_keys();

}  // namespace

bool append_omm_csv_row(std::string& out, const SatRecord& record,
                        const std::optional<FullSetView>& row) {
  std::optional<FullSet> from_record;
  const std::optional<ExportValues> values = export_values(record, row, from_record);
  if (!values) return false;
  for (std::size_t i = 0; i < OMM_FIELD_COUNT; ++i) {
    if (i > 0) out += ',';
    out += csv_field(shown_from_input((*values)[i]));
  }
  out += "\r\n";
  return true;
}

bool append_omm_json_object(std::string& out, const SatRecord& record,
                            const std::optional<FullSetView>& row) {
  std::optional<FullSet> from_record;
  const std::optional<ExportValues> values = export_values(record, row, from_record);
  if (!values) return false;
  // Made in room enough for any values (on the stack unless they are long), then appended.
  std::size_t room = 2 + OMM_FIELD_COUNT + JSON_KEYS.at[OMM_FIELD_COUNT];
  for (const std::string_view value : *values) room += json_value_room(value.size());
  char local[4096];
  std::string long_object;
  if (room > sizeof local) long_object.resize(room);
  char* const first = room > sizeof local ? long_object.data() : local;
  char* at = first;
  *at++ = '{';
  for (std::size_t i = 0; i < OMM_FIELD_COUNT; ++i) {
    if (i > 0) *at++ = ',';
    const std::string_view key = JSON_KEYS[i];
    at = std::copy(key.begin(), key.end(), at);
    at = is_text_field(static_cast<FullSetField>(i)) ? put_json_string(at, (*values)[i])
                                                     : put_json_number(at, (*values)[i]);
  }
  *at++ = '}';
  out.append(first, at);
  return true;
}
