/*
 * Replaces a file by way of a temporary one and turns a failed replacement into the run's I/O
 * stop. The overload that takes text wraps it in a callback for the other one, so both share a
 * single path for failures.
 */
#include "statistics/whole_file.h"

#include "platform/whole_file.h"
#include "statistics/halt.h"
#include "statistics/statistics_state.h"

std::string temporary_name_of(std::string_view name) { return std::string(name) + ".$$$"; }

void write_whole_file(StatisticsRun& run, std::string_view name, std::string_view content) {
  write_whole_file(run, name, [&](OutputFile& file) { return file.write(content); });
}

void write_whole_file(StatisticsRun& run, std::string_view name,
                      const std::function<int(OutputFile&)>& write) {
  const std::optional<ReplaceFailure> failure = replace_whole_file(
      run.platform.directory, name, temporary_name_of(name), write, Durability::REMADE_EACH_RUN);
  if (!failure) return;
  IoOperation operation = IoOperation::CREATE;  // the new file could not be made or named
  // A failed sync is reported as a write failure, and a step not tested here keeps CREATE.
  if (failure->step == ReplaceStep::WRITE || failure->step == ReplaceStep::SYNC)
    operation = IoOperation::WRITE;
  if (failure->step == ReplaceStep::CLOSE) operation = IoOperation::CLOSE;
  io_failure_stop(run, operation, name, failure->error);
}
