#include "statistics/file_names.h"

#include "statistics/halt.h"
#include "statistics/statistics_state.h"

namespace {

// Where the file's own name starts: after the last "/" or "\", so that a dot in a
// directory part is never taken for the extension's.
std::size_t own_name_start(std::string_view name) {
  const std::size_t separator = name.find_last_of("/\\");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

std::string upper_case(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

void stop_on_read_failure(StatisticsRun& run, const TextFile& file) {
  if (file.error() != 0) io_failure_stop(run, IoOperation::READ, file.name(), file.error());
}

}  // namespace

LogNames log_names(const std::vector<std::string>& args) {
  std::string typed = args.at(0).substr(0, MAX_LOG_NAME_LENGTH);
  const std::size_t own = own_name_start(typed);
  const std::size_t dot = typed.find('.', own);
  if (dot != std::string::npos) typed.resize(std::min(typed.size(), dot + 4));

  LogNames names;
  names.log_file_name = upper_case(typed);
  names.log_open_name = typed.substr(0, own) + names.log_file_name.substr(own);
  names.report_stem = "LOG";
  if (args.size() >= 2 && std::string_view(args[1]).substr(0, 8) == NAME_OPTION) {
    // The directory part as typed, so that the reports go where the log is.
    const std::string& name = names.log_open_name;
    names.report_stem = name.substr(0, std::min(dot, MAX_REPORT_STEM_LENGTH));
  }
  return names;
}

void open_log_file(StatisticsRun& run, const std::vector<std::string>& args) {
  StatisticsState& state = run.state;
  if (args.empty()) halt_with_error(run, ErrorCode::NO_LOG_NAME);
  LogNames names = log_names(args);
  state.log_file_name = std::move(names.log_file_name);
  state.log_open_name = std::move(names.log_open_name);
  Opened<InputFile> opened = run.platform.directory.open_read(state.log_open_name);
  if (!opened.file) halt_with_error(run, ErrorCode::LOG_NOT_FOUND);
  state.log = std::make_unique<TextFile>(std::move(opened.file), state.log_file_name);
  if (at_end_skipping_blanks(run, *state.log)) halt_with_error(run, ErrorCode::LOG_EMPTY);
  state.report_stem = std::move(names.report_stem);
}

void reopen_log_file(StatisticsRun& run) {
  StatisticsState& state = run.state;
  Opened<InputFile> opened = run.platform.directory.open_read(state.log_open_name);
  if (!opened.file) io_failure_stop(run, IoOperation::OPEN, state.log_file_name, opened.error);
  state.log = std::make_unique<TextFile>(std::move(opened.file), state.log_file_name);
}

void close_log_file(StatisticsRun& run) { run.state.log.reset(); }

std::string make_report_file_name(const StatisticsState& state) {
  std::string name = state.report_stem;
  if (state.per_port_mode) {
    name += '.';
    name += PORT_LETTERS[state.current_port_index < PORT_COUNT ? state.current_port_index : 0];
  } else {
    name += ".T";
  }
  if (name.size() > MAX_REPORT_NAME_LENGTH) name.resize(MAX_REPORT_NAME_LENGTH);
  return name;
}

bool at_end_skipping_blanks(StatisticsRun& run, TextFile& file) {
  const bool at_end = file.at_end_skipping_blanks();
  stop_on_read_failure(run, file);
  return at_end;
}

void read_text_line(StatisticsRun& run, TextFile& file, std::string& line) {
  file.read_line(line, MAX_LINE_LENGTH);
  stop_on_read_failure(run, file);
}
