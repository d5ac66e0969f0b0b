#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orbit/mean_elements.h"

// An instant as seconds since 1970-01-01 00:00 UTC; a double keeps a microsecond for
// centuries either side.
using UnixTime = double;

// "2026-12-20T18:00Z", "2026-12-20T18:00:30", "2026-12-20T18:00:30.25Z": ISO 8601 in UTC, the
// seconds optional, years 1957 to 2056 (the sets' own range), to the microsecond. Nothing for
// anything else.
std::optional<UnixTime> parse_utc_time(std::string_view text);

// "2026-12-20 18:00:00", the second rounded down (a listing's time).
std::string utc_text(UnixTime time);
// "2026-12-20T18:03:04.123Z", to the nearest millisecond.
std::string utc_iso_millis(UnixTime time);

JulianDate julian_date_of(UnixTime time);
