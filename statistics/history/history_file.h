#pragma once

#include <string>
#include <variant>
#include <vector>

#include "statistics/history/history.h"

struct StatisticsRun;

// The lines a run shows when the history cannot be read, in the build's language.
struct HistoryRefusal {
  std::vector<std::string> lines;
};

// TRAFHIST.CSV of the current directory: an empty history when no entry has that name in
// any letter case; a refusal when an entry has it but is not a readable history (a folder,
// a dangling link, unreadable, not CSV, another header). The file is left as it is.
std::variant<History, HistoryRefusal> read_history(StatisticsRun& run);

// Shows the refusal and ends the run with status 1.
[[noreturn]] void refuse_history(StatisticsRun& run, const HistoryRefusal& refusal);

// Replaces TRAFHIST.CSV whole: the history is written to TRAFHIST.$$$ in the same folder,
// synced, and renamed over it, so that a failure or a kill at any moment leaves the old
// history or the new one. A failure removes TRAFHIST.$$$ and ends the run through the I/O
// failure stop, the old history kept.
void write_history(StatisticsRun& run, const History& history);
