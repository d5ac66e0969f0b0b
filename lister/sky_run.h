#pragma once

#include <cstdint>
#include <vector>

#include "lister/lister_run.h"
#include "lister/sky_request.h"
#include "updater/full_sets.h"
#include "updater/sat_record.h"

// --where: the positions of the chosen sets at the time asked for (else `now`).
void write_where(const SkyRequest& request, const std::vector<SatRecord>& records,
                 const FullSetRows& rows, const ListerTexts& texts, std::int64_t now,
                 ListerOutput& output);

// --passes: the bulletin of the passes over the station (--at) in the window.
void write_passes(const SkyRequest& request, const std::vector<SatRecord>& records,
                  const FullSetRows& rows, const ListerTexts& texts, std::int64_t now,
                  ListerOutput& output);
