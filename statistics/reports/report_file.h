#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "statistics/reports/report_context.h"

struct StatisticsRun;

// What the sections of `port`'s report (none: over all ports) read; `prepared` must outlive it.
ReportContext report_context_of(const StatisticsRun& run, const PreparedReport& prepared,
                                std::optional<std::uint8_t> port, std::string year_text);

// Creates the report file (replacing one of that name) and writes one whole report from the
// store: the report of `port`, or with none the report over all ports. Reads the store
// only. A failed create or write ends the run through the I/O failure stop; the lines
// written so far stay in the file.
void write_report(StatisticsRun& run, std::string_view report_file_name,
                  std::optional<std::uint8_t> port);
