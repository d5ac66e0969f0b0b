#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "statistics/reports/report_figures.h"
#include "statistics/run_options.h"

struct StatisticsRun;
struct StatisticsState;

// The files of --json and --html, beside the text reports: the figures of each report are
// collected as it is written, and the files are written after the report over all ports.
struct PageAndData {
  RunOptions options;
  std::vector<ReportFigures> reports;

  bool wanted() const { return options.json || options.html || options.history; }
};

// The names of the files the options ask for, as `report_stem` gives them, and the
// history's with its temporary file.
std::vector<std::string> page_and_data_names(const RunOptions& options,
                                             std::string_view report_stem);
// Collects the figures of `port`'s report (none: over all ports), when a file wants them.
void keep_report_figures(PageAndData& extras, const StatisticsRun& run,
                         std::optional<std::uint8_t> port);
// Writes the files, each whole or not at all, with one screen line each from `row` on;
// gives the next free row. A failure is the I/O failure stop. The history comes last, read
// before the page and the data that show its trend; one that cannot be read stops the run
// (status 1) once the other files are written.
int write_page_and_data(StatisticsRun& run, const PageAndData& extras, int row);
