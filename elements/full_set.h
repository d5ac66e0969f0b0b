#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// One element set as its bulletin gave it: the texts of the OMM keys that providers write
// (names in UTF-8, every value as written), then a two-line set's two lines exactly as
// received. These are the columns of the full-set file beside the database, in its order.
enum class FullSetField {
  OBJECT_NAME,
  OBJECT_ID,
  EPOCH,
  MEAN_MOTION,
  ECCENTRICITY,
  INCLINATION,
  RA_OF_ASC_NODE,
  ARG_OF_PERICENTER,
  MEAN_ANOMALY,
  EPHEMERIS_TYPE,
  CLASSIFICATION_TYPE,
  NORAD_CAT_ID,
  ELEMENT_SET_NO,
  REV_AT_EPOCH,
  BSTAR,
  MEAN_MOTION_DOT,
  MEAN_MOTION_DDOT,
  TLE_LINE1,
  TLE_LINE2,
};
inline constexpr std::size_t FULL_SET_FIELD_COUNT = 19;
// The providers' keys: every field but the two lines.
inline constexpr std::size_t OMM_FIELD_COUNT = 17;

inline constexpr std::array<std::string_view, FULL_SET_FIELD_COUNT> FULL_SET_FIELD_NAMES = {
    "OBJECT_NAME",     "OBJECT_ID",           "EPOCH",
    "MEAN_MOTION",     "ECCENTRICITY",        "INCLINATION",
    "RA_OF_ASC_NODE",  "ARG_OF_PERICENTER",   "MEAN_ANOMALY",
    "EPHEMERIS_TYPE",  "CLASSIFICATION_TYPE", "NORAD_CAT_ID",
    "ELEMENT_SET_NO",  "REV_AT_EPOCH",        "BSTAR",
    "MEAN_MOTION_DOT", "MEAN_MOTION_DDOT",    "TLE_LINE1",
    "TLE_LINE2"};
constexpr std::string_view full_set_field_name(FullSetField field) {
  return FULL_SET_FIELD_NAMES[static_cast<std::size_t>(field)];
}
std::optional<FullSetField> full_set_field_named(std::string_view name);

// A field that the bulletin's form does not carry is empty.
struct FullSet {
  std::array<std::string, FULL_SET_FIELD_COUNT> texts;
  const std::string& operator[](FullSetField field) const {
    return texts[static_cast<std::size_t>(field)];
  }
  std::string& operator[](FullSetField field) { return texts[static_cast<std::size_t>(field)]; }
  void clear() {
    for (std::string& text : texts) text.clear();
  }
};

// A full set seen in place, its texts held elsewhere (a FullSet, the bytes of a file).
struct FullSetView {
  std::array<std::string_view, FULL_SET_FIELD_COUNT> texts;
  FullSetView() = default;
  // Not explicit: a FullSet is seen in place wherever a view is asked for.
  FullSetView(const FullSet& set) {
    for (std::size_t i = 0; i < FULL_SET_FIELD_COUNT; ++i) texts[i] = set.texts[i];
  }
  std::string_view operator[](FullSetField field) const {
    return texts[static_cast<std::size_t>(field)];
  }
};
