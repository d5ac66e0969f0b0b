#pragma once

#include <string>
#include <vector>

#include "statistics/reports/report_figures.h"
#include "statistics/run_options.h"

struct StatisticsRun;
struct StatisticsState;

// The names of the files the options ask for, as `report_stem` gives them, and the
// history's with its temporary file.
std::vector<std::string> page_and_data_names(const RunOptions& options,
                                             std::string_view report_stem);
// Writes the files of --json, --html and --history from the run's figures, after the text
// reports, each whole or not at all, with one screen line each from `row` on;
// gives the next free row. A failure is the I/O failure stop. The history comes last, read
// before the page and the data that show its trend; one that cannot be read stops the run
// (status 1) once the other files are written.
int write_page_and_data(StatisticsRun& run, const RunOptions& options, const RunFigures& figures,
                        int row);
