#include "lister/omm_export.h"

#include <array>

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

constexpr bool is_text_field(std::size_t field) {
  return field == static_cast<std::size_t>(FullSetField::OBJECT_NAME) ||
         field == static_cast<std::size_t>(FullSetField::OBJECT_ID) ||
         field == static_cast<std::size_t>(FullSetField::EPOCH) ||
         field == static_cast<std::size_t>(FullSetField::CLASSIFICATION_TYPE);
}

constexpr std::array<JsonKey, OMM_FIELD_COUNT> JSON_KEYS = [] {
  std::array<JsonKey, OMM_FIELD_COUNT> keys;
  for (std::size_t i = 0; i < OMM_FIELD_COUNT; ++i)
    keys[i] = json_key(FULL_SET_FIELD_NAMES[i], i == 0, is_text_field(i));
  return keys;
}();

// An object that takes values of the record or defaults, or is long.
bool append_json_object_of_values(std::string& out, const SatRecord& record,
                                  const std::optional<FullSetView>& row) {
  std::optional<FullSet> from_record;
  ExportValues values;
  if (!export_values(record, row, from_record, values)) return false;
  std::size_t room = 1;
  for (const std::string_view value : values) room += json_member_room(value.size());
  const std::size_t start = out.size();
  out.resize(start + room);
  char* const first = out.data() + start;
  const char* const end = put_json_object(first, first + room, JSON_KEYS, values.data(), true);
  out.resize(static_cast<std::size_t>(end - out.data()));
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
  char local[OMM_FIELD_COUNT * json_member_room(JSON_SHORT_VALUE) + 1];
  if (row) {
    if (char* const end =
            put_json_object(local, local + sizeof local, JSON_KEYS, row->texts.data(), false)) {
      out.append(local, end);
      return true;
    }
  }
  return append_json_object_of_values(out, record, row);
}
