#pragma once

#include <optional>
#include <string>

#include "elements/full_set.h"
#include "updater/sat_record.h"

// Records in the provider's OMM forms, names in UTF-8. With its full set (`row`), a record
// gives the row's values as the bulletin wrote them; without one, its numbers written so
// that they read back to the same double and its epoch to the microsecond (one to six
// decimals of a second). Fields that neither holds get the values a two-line export gives
// them. In CSV, control characters are shown as "?".
inline constexpr std::string_view OMM_CSV_HEADER =
    "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,"
    "MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,"
    "MEAN_MOTION_DOT,MEAN_MOTION_DDOT\r\n";

// Appends one CSV row (CR LF ended), or one JSON object; false, and nothing appended, when
// the epoch is not a date or a number is not finite.
bool append_omm_csv_row(std::string& out, const SatRecord& record,
                        const std::optional<FullSetView>& row);
bool append_omm_json_object(std::string& out, const SatRecord& record,
                            const std::optional<FullSetView>& row);
