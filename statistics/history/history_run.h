#pragma once

#include <optional>
#include <vector>

#include "statistics/history/history.h"
#include "statistics/history/history_file.h"
#include "statistics/reports/report_figures.h"

struct StatisticsRun;

// The history of a run with --history, between its reading and its writing; as large as
// the file, so never copied.
struct RunHistory {
  History history;
  std::vector<TrendWeek> trend;
  std::optional<HistoryRefusal> refusal;

  RunHistory() = default;
  RunHistory(const RunHistory&) = delete;
  RunHistory& operator=(const RunHistory&) = delete;
  HistoryView view() const { return HistoryView{history.header, trend}; }
};

// The rows of this run's week: one per report written, in order, the total's last.
std::vector<HistoryFigures> week_rows(const RunFigures& figures);

// Reads TRAFHIST.CSV and puts this run's week in it, in memory; a history that cannot be
// read is kept for record_history to refuse, after the other files are written.
void prepare_history(StatisticsRun& run, const RunFigures& figures, RunHistory& out);

// Writes the history whole and shows its line on `row`, giving the next free row; or shows
// the refusal there and ends the run with status 1.
int record_history(StatisticsRun& run, const RunHistory& prepared, int row);
