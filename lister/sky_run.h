#pragma once

#include <cstdint>
#include <vector>

#include "lister/lister_run.h"
#include "lister/sky_request.h"
#include "updater/full_sets.h"
#include "updater/sat_record.h"

// --where: the positions of the chosen sets at the time asked for (else `now`).
void write_where(const SkyRequest& request, const std::vector<SatRecord>& records,
                 const FullSetIndex& rows, const ListerTexts& texts, std::int64_t now, ListerOutput& output);
