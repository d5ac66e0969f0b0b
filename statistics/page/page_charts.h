#pragma once

// The page's charts, drawn here as markup and inline SVG: nothing is loaded and no script
// runs.

#include <string>
#include <string_view>
#include <vector>

#include "statistics/reports/report_figures.h"

struct PageTexts;

// A day-and-hour table as a heat map: a grid of cells, one row a day (hours across), which
// the style sheet turns on narrow screens (one column a day) with the same markup. The rows
// are the period's dates, a quiet day an empty row, then the days outside the period and the
// overflow day. Each row's label carries its day as data-day (YYYY-MM-DD, the log's MMDD
// for a day without a date, 99 for the overflow day); a cell of 0 is empty, a total of 0
// shows "0". `report` names the report (its letter), `table_name` the table.
// Each chart is appended to `out`.
void put_heat_map(std::string& out, const DayHourFigures& table, const RunFigures& run,
                  const PageTexts& texts, char report, std::string_view table_name,
                  int busiest_day = -1);
// Connections of each hour of the day, all days together, as horizontal bars.
// The busiest hour's bar is marked.
void put_hour_bars(std::string& out, const DayHourFigures& table, const PageTexts& texts,
                   char report, int busiest_hour = -1);
// One bar split into its received and sent parts, scaled to `largest`.
void put_split_bar(std::string& out, std::int64_t received, std::int64_t sent,
                   std::int64_t largest);
