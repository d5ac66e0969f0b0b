#pragma once

#include "statistics/reports/report_figures.h"

class ReportLines;
struct TextReport;

// The title block: the title line, the heading of the connections table and the period.
void write_title_block(ReportLines& out, const TextReport& report);
// One day row per day of the day list, the overflow day "99" when in use, and the hour
// totals staggered over two lines so that wide totals fit under their headings.
void write_day_hour_table(ReportLines& out, const TextReport& report, const DayHourFigures& table);
// Connection times, means, message and user counts; over all ports, each port's share.
void write_connection_summary(ReportLines& out, const TextReport& report);
