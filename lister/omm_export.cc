#include "lister/omm_export.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "lister/json_text.h"
#include "platform/console.h"
#include "updater/full_sets.h"

namespace {

// What the data base does not hold, as a two-line export writes it. The other fields have
// none: without their values there is no set to write, but for the name and the designator.
constexpr std::array<std::string_view, OMM_FIELD_COUNT> DEFAULT_TEXTS = [] {
  std::array<std::string_view, OMM_FIELD_COUNT> texts{};
  texts[static_cast<std::size_t>(FullSetField::EPHEMERIS_TYPE)] = "0";
  texts[static_cast<std::size_t>(FullSetField::CLASSIFICATION_TYPE)] = "U";
  texts[static_cast<std::size_t>(FullSetField::ELEMENT_SET_NO)] = "999";
  texts[static_cast<std::size_t>(FullSetField::BSTAR)] = "0";
  texts[static_cast<std::size_t>(FullSetField::MEAN_MOTION_DDOT)] = "0";
  return texts;
}();
constexpr bool may_lack(std::size_t field) {
  return field == static_cast<std::size_t>(FullSetField::OBJECT_NAME) ||
         field == static_cast<std::size_t>(FullSetField::OBJECT_ID);
}

// The row's values, the record's where the row has none, then the defaults, seen in place
// (`from_record` holds the record's values while they are seen); false when a needed one is
// missing. The record's values (its epoch converted among them) are worked out only when the
// row lacks one.
using ExportValues = std::array<std::string_view, OMM_FIELD_COUNT>;
bool export_values(const SatRecord& record, const std::optional<FullSetView>& row,
                   std::optional<FullSet>& from_record, ExportValues& out) {
  const auto record_value = [&](std::size_t field) -> std::string_view {
    if (!from_record) from_record = record_full_set(record);
    return from_record->texts[field];
  };
  for (std::size_t i = 0; i < OMM_FIELD_COUNT; ++i) {
    std::string_view value = row ? row->texts[i] : record_value(i);
    if (value.empty() && row) value = record_value(i);
    if (value.empty()) value = DEFAULT_TEXTS[i];
    if (value.empty() && !may_lack(i)) return false;
    out[i] = value;
  }
  return true;
}

bool is_text_field(std::size_t field) {
  return field == static_cast<std::size_t>(FullSetField::OBJECT_NAME) ||
         field == static_cast<std::size_t>(FullSetField::OBJECT_ID) ||
         field == static_cast<std::size_t>(FullSetField::EPOCH) ||
         field == static_cast<std::size_t>(FullSetField::CLASSIFICATION_TYPE);
}

// What goes before each value: "{" or ",", the quoted key and a colon, made once when the
// program is built, each in a slot that is copied whole, the next one written over its tail.
constexpr std::size_t KEY_SLOT = 32;
struct JsonKeys {
  std::array<std::array<char, KEY_SLOT>, OMM_FIELD_COUNT> slots{};
  std::array<std::size_t, OMM_FIELD_COUNT> sizes{};
  std::size_t total = 0;
};
constexpr JsonKeys json_keys() {
  JsonKeys keys;
  for (std::size_t i = 0; i < OMM_FIELD_COUNT; ++i) {
    std::size_t size = 0;
    keys.slots[i][size++] = i == 0 ? '{' : ',';
    keys.slots[i][size++] = '"';
    for (const char c : FULL_SET_FIELD_NAMES[i]) keys.slots[i][size++] = c;
    keys.slots[i][size++] = '"';
    keys.slots[i][size++] = ':';
    keys.sizes[i] = size;
    keys.total += size;
  }
  return keys;
}
constexpr JsonKeys JSON_KEYS = json_keys();
static_assert(std::all_of(JSON_KEYS.sizes.begin(), JSON_KEYS.sizes.end(),
                          [](std::size_t size) { return size <= KEY_SLOT; }));

// The object written from `at` while room is left before `end`; nullptr when it is not, or
// when a value is empty and `empty_allowed` is false.
char* put_json_object(char* at, const char* end, const std::string_view* values,
                      bool empty_allowed) {
  for (std::size_t i = 0; i < OMM_FIELD_COUNT; ++i) {
    const std::string_view value = values[i];
    if ((value.empty() && !empty_allowed) ||
        static_cast<std::size_t>(end - at) < KEY_SLOT + json_number_room(value.size()) + 1)
      return nullptr;
    std::memcpy(at, JSON_KEYS.slots[i].data(), KEY_SLOT);
    at += JSON_KEYS.sizes[i];
    at = is_text_field(i) ? put_json_string(at, value) : put_json_number(at, value);
  }
  *at++ = '}';
  return at;
}

// An object that takes values of the record or defaults, or is long.
bool append_json_object_of_values(std::string& out, const SatRecord& record,
                                  const std::optional<FullSetView>& row) {
  std::optional<FullSet> from_record;
  ExportValues values;
  if (!export_values(record, row, from_record, values)) return false;
  std::size_t room = 1;
  for (const std::string_view value : values) room += KEY_SLOT + json_number_room(value.size()) + 1;
  const std::size_t start = out.size();
  out.resize(start + room);
  char* const first = out.data() + start;
  out.resize(start + static_cast<std::size_t>(
                         put_json_object(first, first + room, values.data(), true) - first));
  return true;
}

}  // namespace

bool append_omm_csv_row(std::string& out, const SatRecord& record,
                        const std::optional<FullSetView>& row) {
  std::optional<FullSet> from_record;
  ExportValues values;
  if (!export_values(record, row, from_record, values)) return false;
  for (std::size_t i = 0; i < OMM_FIELD_COUNT; ++i) {
    if (i > 0) out += ',';
    out += csv_field(shown_from_input(values[i]));
  }
  out += "\r\n";
  return true;
}

bool append_omm_json_object(std::string& out, const SatRecord& record,
                            const std::optional<FullSetView>& row) {
  // A row that holds every value, as most do, is written on the stack, then appended.
  char local[4096];
  if (row) {
    if (char* const end = put_json_object(local, local + sizeof local, row->texts.data(), false)) {
      out.append(local, end);
      return true;
    }
  }
  return append_json_object_of_values(out, record, row);
}
