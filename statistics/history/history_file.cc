/*
 * Loads the history from the current directory and puts a new one in its place. Reading ends no
 * run: a file that is found but cannot be used comes back as two lines of text, which the caller
 * hands to refuse_history when it is ready to stop. Writing ends the run itself on failure, so a
 * return from write_history means that the new file is in place.
 */
#include "statistics/history/history_file.h"

#include <cstring>
#include <optional>

#include "platform/console.h"
#include "platform/text_format.h"
#include "platform/whole_file.h"
#include "statistics/halt.h"
#include "statistics/statistics_state.h"

namespace {

// Names the file as it is on disk (`trafhist.csv` if so): the one to mend.
HistoryRefusal refusal(StatisticsRun& run, std::string_view name, std::string second_line) {
  return HistoryRefusal{{format_text(run.texts.history_unreadable, {shown_from_input(name)}),
                         std::move(second_line)}};
}

HistoryRefusal system_refusal(StatisticsRun& run, std::string_view name, int error_number) {
  return refusal(
      run, name,
      format_text(run.texts.history_system_fault, {std::string_view(std::strerror(error_number))}));
}

HistoryRefusal fault_refusal(StatisticsRun& run, std::string_view name,
                             const HistoryProblem& problem) {
  const std::string_view column =
      problem.column < HISTORY_COLUMN_COUNT ? HISTORY_COLUMNS[problem.column] : "";
  // The fault's enum value is the index, so the texts must stand in the order of HistoryFault.
  return refusal(run, name,
                 format_text(run.texts.history_faults[static_cast<std::size_t>(problem.fault)],
                             {static_cast<std::int64_t>(problem.line), column}));
}

}  // namespace

std::variant<History, HistoryRefusal> read_history(StatisticsRun& run) {
  Directory& directory = run.platform.directory;
  const std::optional<std::string> found = directory.find(HISTORY_FILE_NAME);
  if (!found) return empty_history();
  WholeFile file = read_whole_file(directory, *found, MAX_HISTORY_BYTES);
  if (file.too_large) return fault_refusal(run, *found, HistoryProblem{HistoryFault::TOO_LARGE, 0});
  if (file.error != 0) return system_refusal(run, *found, file.error);
  auto parsed = parse_history(std::move(file.bytes));
  if (const HistoryProblem* problem = std::get_if<HistoryProblem>(&parsed))
    return fault_refusal(run, *found, *problem);
  return std::move(std::get<History>(parsed));
}

void refuse_history(StatisticsRun& run, const HistoryRefusal& refusal) {
  halt_with_message(run, refusal.lines);
}

void write_history(StatisticsRun& run, const History& history) {
  // Written in pieces: the history is never held twice in memory.
  const std::optional<ReplaceFailure> failure = replace_whole_file(
      run.platform.directory, HISTORY_FILE_NAME, HISTORY_TEMP_NAME, [&](OutputFile& file) {
        // Held outside the callback, which can only answer true or false: 0 at the end means
        // success, another value is the error number to report.
        int error = 0;
        history_pieces(history, 64 * 1024, [&](std::string_view piece) {
          error = file.write(piece);
          return error == 0;
        });
        return error;
      });
  if (!failure) return;
  // Indexed by the failed step, so the order must follow the step's values: the second and third
  // both read as a write, and a failed rename gives index 4.
  constexpr IoOperation OPERATIONS[] = {IoOperation::CREATE, IoOperation::WRITE, IoOperation::WRITE,
                                        IoOperation::CLOSE, IoOperation::RENAME};
  io_failure_stop(run, OPERATIONS[static_cast<std::size_t>(failure->step)], HISTORY_TEMP_NAME,
                  failure->error);
}
