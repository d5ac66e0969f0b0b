#pragma once

#include <string>
#include <vector>

#include "statistics/page/text_sink.h"
#include "statistics/reports/report_figures.h"

struct PageTexts;
struct ReportTexts;

// A section another feature adds to the page: placed after the heading, before the
// reports, and listed in the contents. `body` is markup already made safe.
struct PageSection {
  std::string id;
  std::string heading;  // safe markup
  std::string body;
};

// The page of a whole run, self-contained: styles inline, charts as inline SVG, no script,
// nothing loaded. The report over all ports comes first, then each port's.
// The text goes to `sink` as it is made.
void write_report_page(const TextSink& sink, const RunFigures& figures,
                       const ReportTexts& report_texts, const PageTexts& texts,
                       const std::vector<PageSection>& extra_sections = {});
