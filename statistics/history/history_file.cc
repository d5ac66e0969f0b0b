#include "statistics/history/history_file.h"

#include <cstring>
#include <optional>

#include "platform/console.h"
#include "platform/text_format.h"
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
  return refusal(run, name,
                 format_text(run.texts.history_faults[static_cast<std::size_t>(problem.fault)],
                             {static_cast<std::int64_t>(problem.line), column}));
}

// Gives up a half-made replacement; the old history stays.
[[noreturn]] void replacement_failed(StatisticsRun& run, OutputFile* file, IoOperation operation,
                                     std::string_view name, int error_number) {
  if (file != nullptr) file->close();
  run.platform.directory.remove(HISTORY_TEMP_NAME);
  io_failure_stop(run, operation, name, error_number);
}

}  // namespace

std::variant<History, HistoryRefusal> read_history(StatisticsRun& run) {
  Directory& directory = run.platform.directory;
  const std::optional<std::string> found = directory.find(HISTORY_FILE_NAME);
  if (!found) return empty_history();
  Opened<InputFile> opened = directory.open_read(*found);
  if (!opened.file) return system_refusal(run, *found, opened.error);
  // Refused before it is read: a history of any size never makes the run run out of memory.
  const HistoryProblem too_large{HistoryFault::TOO_LARGE, 0};
  if (opened.file->size() > MAX_HISTORY_BYTES) return fault_refusal(run, *found, too_large);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(opened.file->size()));
  unsigned char chunk[64 * 1024];
  while (const std::size_t got = opened.file->read(chunk, sizeof chunk)) {
    bytes.append(reinterpret_cast<const char*>(chunk), got);
    if (bytes.size() > MAX_HISTORY_BYTES) return fault_refusal(run, *found, too_large);  // grew
  }
  if (opened.file->error() != 0) return system_refusal(run, *found, opened.file->error());
  auto parsed = parse_history(std::move(bytes));
  if (const HistoryProblem* problem = std::get_if<HistoryProblem>(&parsed))
    return fault_refusal(run, *found, *problem);
  return std::move(std::get<History>(parsed));
}

void refuse_history(StatisticsRun& run, const HistoryRefusal& refusal) {
  halt_with_message(run, refusal.lines);
}

void write_history(StatisticsRun& run, const History& history) {
  Directory& directory = run.platform.directory;
  Opened<OutputFile> opened = directory.create(HISTORY_TEMP_NAME);
  if (!opened.file)
    replacement_failed(run, nullptr, IoOperation::CREATE, HISTORY_TEMP_NAME, opened.error);
  OutputFile& file = *opened.file;
  // In pieces: the file is never held twice in memory.
  int failure = 0;
  history_pieces(history, 64 * 1024, [&](std::string_view piece) {
    failure = file.write(piece);
    return failure == 0;
  });
  if (failure) replacement_failed(run, &file, IoOperation::WRITE, HISTORY_TEMP_NAME, failure);
  // Synced before the rename, so that the new name never stands for half-written data.
  if ((failure = file.sync()))
    replacement_failed(run, &file, IoOperation::WRITE, HISTORY_TEMP_NAME, failure);
  if ((failure = file.close()))
    replacement_failed(run, nullptr, IoOperation::CLOSE, HISTORY_TEMP_NAME, failure);
  // The rename replaces a link of that name, never what it points to.
  if ((failure = directory.rename(HISTORY_TEMP_NAME, HISTORY_FILE_NAME)))
    replacement_failed(run, nullptr, IoOperation::RENAME, HISTORY_TEMP_NAME, failure);
}
