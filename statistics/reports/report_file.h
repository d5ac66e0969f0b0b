#pragma once

#include <string>
#include <string_view>

#include "statistics/reports/report_figures.h"

struct ReportTexts;
struct StatisticsRun;

// The text report of `report`, byte for byte as its file holds it.
std::string report_text(const RunFigures& run, const ReportFigures& report,
                        const ReportTexts& texts);

// Creates the report file (replacing one of that name) and writes `text` into it. A failed
// create or write ends the run through the I/O failure stop; the bytes written so far stay
// in the file.
void write_report(StatisticsRun& run, std::string_view report_file_name, std::string_view text);
