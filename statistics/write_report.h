#pragma once

#include <string_view>

#include "statistics/stat_store.h"

struct StatisticsRun;

// Creates the report file (replacing one of that name) and writes one whole report from the
// `scope` half of the store: PORT_SCOPE for the report of run.state.current_port_index,
// TOTAL_SCOPE for the report over all ports. A per-port report also records the port's
// minutes for the report over all ports, and a report that prints the per-BBS table sorts
// the partner table first; that order stays for the later passes. A failed create or write ends the
// run through the I/O failure stop; the lines written so far stay in the file.
void write_report(StatisticsRun& run, std::string_view report_file_name, Scope scope);
