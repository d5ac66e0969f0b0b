#pragma once

// The trend of the last weeks for the page: per report (all ports, then each port), the
// connections and the connection minutes of each week as bars in inline SVG, this run's week
// marked. Every bar carries its week and number as data-from and data-count.

#include <string>
#include <string_view>
#include <vector>

#include "statistics/history/history.h"
#include "statistics/page/report_page.h"

struct TrendTexts;

// The section, from the weeks trend_weeks gives (oldest first, this run's last).
PageSection trend_page_section(const std::vector<TrendWeek>& weeks, const TrendTexts& texts);
