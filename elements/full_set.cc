#include "elements/full_set.h"

namespace {

constexpr std::string_view FIELD_NAMES[FULL_SET_FIELD_COUNT] = {
    "OBJECT_NAME",     "OBJECT_ID",           "EPOCH",
    "MEAN_MOTION",     "ECCENTRICITY",        "INCLINATION",
    "RA_OF_ASC_NODE",  "ARG_OF_PERICENTER",   "MEAN_ANOMALY",
    "EPHEMERIS_TYPE",  "CLASSIFICATION_TYPE", "NORAD_CAT_ID",
    "ELEMENT_SET_NO",  "REV_AT_EPOCH",        "BSTAR",
    "MEAN_MOTION_DOT", "MEAN_MOTION_DDOT",    "TLE_LINE1",
    "TLE_LINE2"};

}  // namespace

std::string_view full_set_field_name(FullSetField field) {
  return FIELD_NAMES[static_cast<std::size_t>(field)];
}

std::optional<FullSetField> full_set_field_named(std::string_view name) {
  for (std::size_t i = 0; i < FULL_SET_FIELD_COUNT; ++i) {
    if (FIELD_NAMES[i] == name) return static_cast<FullSetField>(i);
  }
  return std::nullopt;
}
