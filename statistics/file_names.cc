#include "statistics/file_names.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <tuple>

#include "platform/ascii.h"
#include "statistics/halt.h"
#include "statistics/statistics_state.h"

namespace {

// Where the file's own name starts: after the last "/" or "\", so that a dot in a
// directory part is never taken for the extension's.
std::size_t own_name_start(std::string_view name) {
  const std::size_t separator = name.find_last_of("/\\");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

// Two names found on disk are one directory entry, which creating the one removes: the same
// own name in the same folder, however the folder was written ("./", "sub/..").
bool same_entry(const Directory& directory, std::string_view a, std::string_view b) {
  const std::filesystem::path first = directory.path_of(a);
  const std::filesystem::path second = directory.path_of(b);
  if (first.filename() != second.filename()) return false;
  std::error_code ignored;
  return std::filesystem::equivalent(first.parent_path(), second.parent_path(), ignored);
}

std::vector<std::string> lock_order(const Directory& directory, std::vector<std::string> names) {
  // By the folder's device and inode, whatever the command line: two runs writing into each
  // other's folders then never hold one lock each while waiting for the other. A folder that
  // cannot be reached comes last, where its lock fails.
  const auto key = [&](const std::string& name) {
    const std::optional<FileIdentity> folder = directory.folder_of(name);
    return folder ? std::tuple(0, folder->device, folder->inode) : std::tuple(1, 0ul, 0ul);
  };
  std::stable_sort(names.begin(), names.end(),
                   [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
  return names;
}

}  // namespace

LogNames log_names(const std::vector<std::string>& args) {
  std::string typed = args.at(0);
  const std::size_t own = own_name_start(typed);
  const std::size_t dot = typed.find('.', own);
  if (dot != std::string::npos) typed.resize(std::min(typed.size(), dot + 4));

  LogNames names;
  names.log_file_name = upper_ascii(typed);
  names.log_open_name = typed.substr(0, own) + names.log_file_name.substr(own);
  names.report_stem = "LOG";
  if (args.size() >= 2 && std::string_view(args[1]).substr(0, 8) == NAME_OPTION) {
    // The directory part as typed, so that the reports go where the log is; the cut to 10
    // characters is the file's own name's, so that it never moves them to another folder.
    const std::string& name = names.log_open_name;
    names.report_stem = name.substr(0, std::min(dot, own + MAX_REPORT_STEM_LENGTH));
  }
  return names;
}

void open_log_file(StatisticsRun& run, const std::vector<std::string>& args) {
  StatisticsState& state = run.state;
  if (args.empty()) halt_with_error(run, ErrorCode::NO_LOG_NAME);
  LogNames names = log_names(args);
  state.log_file_name = std::move(names.log_file_name);
  state.log_open_name = std::move(names.log_open_name);
  state.log_typed_name = args[0];
  Opened<InputFile> opened = run.platform.directory.open_read(state.log_open_name);
  if (!opened.file) halt_with_error(run, ErrorCode::LOG_NOT_FOUND);
  state.log_identity = opened.file->identity();
  state.log = std::make_unique<TextFile>(std::move(opened.file), state.log_file_name);
  if (at_end_skipping_blanks(run, *state.log)) halt_with_error(run, ErrorCode::LOG_EMPTY);
  state.report_stem = std::move(names.report_stem);
}

void reopen_log_file(StatisticsRun& run) {
  StatisticsState& state = run.state;
  Opened<InputFile> opened = run.platform.directory.open_read(state.log_open_name);
  if (!opened.file) io_failure_stop(run, IoOperation::OPEN, state.log_file_name, opened.error);
  if (!same_file_not_shrunk(state.log_identity, opened.file->identity()))
    halt_with_error(run, ErrorCode::LOG_CHANGED);
  state.log = std::make_unique<TextFile>(std::move(opened.file), state.log_file_name);
}

void lock_report_folders(StatisticsRun& run) {
  StatisticsState& state = run.state;
  Directory& directory = run.platform.directory;
  std::vector<std::string> lock_names{std::string(LOCK_FILE_NAME)};
  if (!directory.in_this_directory(state.report_stem))
    lock_names.push_back(state.report_stem.substr(0, own_name_start(state.report_stem)) +
                         std::string(LOCK_FILE_NAME));
  for (const std::string& name : lock_order(directory, std::move(lock_names))) {
    Opened<FileLock> locked = directory.lock(name);
    if (locked.error == EWOULDBLOCK) halt_on_file(run, ErrorCode::RUN_LOCKED, name);
    if (locked.error == ELOOP || locked.error == EISDIR || locked.error == NOT_REGULAR_FILE ||
        locked.error == ENXIO)  // a socket
      halt_on_file(run, ErrorCode::LOCK_NOT_PLAIN, name);
    if (!locked.file) io_failure_stop(run, IoOperation::OPEN, name, locked.error);
    state.locks.push_back(std::move(locked.file));
  }
}

void close_log_file(StatisticsRun& run) { run.state.log.reset(); }

std::string report_file_name(std::string_view stem, char letter) {
  std::string name(stem);
  name += '.';
  name += letter;
  return name;
}

void check_reports_keep_log(StatisticsRun& run, const std::vector<std::string>& further_reports) {
  const StatisticsState& state = run.state;
  const Directory& directory = run.platform.directory;
  const std::optional<std::string> log = directory.find(state.log_open_name);
  if (!log) return;
  std::string letters(PORT_LETTERS.substr(0, static_cast<std::size_t>(state.last_port_index) + 1));
  letters += 'T';
  std::vector<std::string> reports = further_reports;
  for (const char letter : letters) reports.push_back(report_file_name(state.report_stem, letter));
  for (const std::string& name : reports) {
    const std::optional<std::string> report = directory.find(name);
    if (report && same_entry(directory, *report, *log))
      halt_with_error(run, ErrorCode::LOG_IS_REPORT);
  }
}
