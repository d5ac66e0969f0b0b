#pragma once

// The trend of the last weeks for the page: per report (all ports, then each port), the
// connections and the connection minutes of each week as bars in inline SVG, this run's week
// marked. Every bar carries its week and number as data-from and data-count.

#include <string>
#include <string_view>
#include <vector>

#include "statistics/history.h"

struct TrendTexts;

// The section, from the weeks trend_weeks gives (oldest first, this run's last).
std::string trend_section_html(const std::vector<TrendWeek>& weeks, const TrendTexts& texts);

// The section's rules for the page's style sheet, light and dark.
std::string_view trend_style();
