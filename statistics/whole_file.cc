#include "statistics/whole_file.h"

#include <optional>
#include <string>

#include "statistics/halt.h"
#include "statistics/statistics_state.h"

std::string temporary_name_of(std::string_view name) { return std::string(name) + ".$$$"; }

void write_whole_file(StatisticsRun& run, std::string_view name, std::string_view content) {
  Directory& directory = run.platform.directory;
  const std::string temporary = temporary_name_of(name);
  Opened<OutputFile> opened = directory.create(temporary);
  if (!opened.file) io_failure_stop(run, IoOperation::CREATE, name, opened.error);

  IoOperation failed = IoOperation::WRITE;
  int failure = opened.file->write(content);
  if (failure == 0) failure = opened.file->sync();
  if (failure == 0) {
    failed = IoOperation::CLOSE;
    failure = opened.file->close();
  } else {
    opened.file->close();
  }
  if (failure == 0) {
    // The rename replaces a file of the exact name; one in another case would stay beside it.
    const std::optional<std::string> other_case = directory.find(name);
    if (other_case && *other_case != name) directory.remove(*other_case);
    failed = IoOperation::CREATE;
    failure = directory.rename(temporary, name);
  }
  if (failure != 0) {
    directory.remove(temporary);
    io_failure_stop(run, failed, name, failure);
  }
}
