#pragma once

#include <optional>
#include <string>
#include <vector>

#include "updater/sat_record.h"

// Records in the provider's OMM forms: names in UTF-8, every number written so that it reads
// back to the same double, the epoch with as many decimals of a second as that needs. Fields
// the data base does not hold get the values a two-line export gives them.
inline constexpr std::string_view OMM_CSV_HEADER =
    "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,"
    "MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,"
    "MEAN_MOTION_DOT,MEAN_MOTION_DDOT\r\n";

// One CSV row (CR LF ended), or one JSON object; nothing when the epoch is not a date or a
// number is not finite.
std::optional<std::string> omm_csv_row(const SatRecord& record);
std::optional<std::string> omm_json_object(const SatRecord& record);

// The JSON array of the objects given, one object a line.
std::string omm_json_document(const std::vector<std::string>& objects);
