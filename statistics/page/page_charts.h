#pragma once

// The page's charts as inline SVG, drawn here: nothing is loaded and no script runs. Every
// cell and bar carries its number as data-count, and shows it as text when it is not 0.

#include <string>
#include <string_view>
#include <vector>

#include "statistics/reports/report_figures.h"

struct PageTexts;

// A day-and-hour table as a heat map: `wide` has the hours across (24 columns), the other
// the days across, for narrow screens. `report` names the report (its letter), `table` the
// table ("connections" or "forwards"); `title` is safe markup.
std::string heat_map_svg(const DayHourFigures& table, const PageTexts& texts, bool wide,
                         char report, std::string_view table_name, std::string_view title);
// Connections of each hour of the day, all days together, as horizontal bars.
std::string hour_bars_svg(const DayHourFigures& table, const PageTexts& texts, char report);
// One bar split into its received and sent parts, scaled to `largest`.
std::string split_bar_svg(std::int64_t received, std::int64_t sent, std::int64_t largest);
