#pragma once

#include <string>

#include "statistics/history/history.h"
#include "statistics/page/text_sink.h"
#include "statistics/reports/report_figures.h"

// The run's figures as one JSON object, UTF-8, every number whole. With a history, "history"
// holds the rows of its trend's weeks, keyed by the history's header.
// The text goes to `sink` as it is made.
void write_report_data(const TextSink& sink, const RunFigures& figures,
                       const HistoryView* history = nullptr);
