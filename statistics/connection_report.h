#pragma once

#include <array>

#include "statistics/stat_store.h"

class ReportWriter;
struct ReportContext;

using DayHourTable = std::array<std::array<Halves<Counter>, HOURS_PER_DAY>, DAY_ROWS>;

// The title block: the title line, the heading of the connections table and the period.
void write_title_block(ReportWriter& out, const ReportContext& report);
// One day row per day of the day list, the overflow day "99" when in use, and the hour
// totals staggered over two lines so that wide totals fit under their headings.
void write_day_hour_table(ReportWriter& out, const ReportContext& report,
                          const DayHourTable& table);
// Connection times, means, message and user counts. A port's report also records the
// port's minutes, which the report over all ports shares out per port.
void write_connection_summary(ReportWriter& out, const ReportContext& report);
