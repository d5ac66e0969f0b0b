#include "statistics/statistics_run.h"

#include <array>
#include <charconv>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/run_stop.h"
#include "platform/text_format.h"
#include "statistics/config.h"
#include "statistics/file_names.h"
#include "statistics/engine/line_accounting.h"
#include "statistics/engine/log_reader.h"
#include "statistics/engine/log_reading.h"
#include "statistics/page/page_and_data.h"
#include "statistics/reports/report_figures.h"
#include "statistics/reports/report_file.h"
#include "statistics/run_options.h"
#include "statistics/statistics_state.h"

// Screen rows of port p (L = last_port_index): its name on 6 + p (replaced by the
// "recorded" line), progress on 8 + p and the report's writing on 10 + p; the two total
// lines on 7 + L and 8 + L. The log is read once, for the first pass and all the ports, and
// that reading shows its count on row 4; each port then shows its steps in turn, so that the
// screen ends as a first pass and one pass per port would leave it. A log that wants two
// readings shows the second one's progress as port 0's.

namespace {

constexpr int PORT_ROW = 6;
constexpr int PROGRESS_ROW = 8;
constexpr int WRITING_ROW = 10;
constexpr int TOTAL_ROW = 7;
constexpr int FINAL_ROW = 8;
constexpr int PROGRESS_COLUMN = 15;
constexpr std::int32_t SHOWN_EVERY = 10;

std::string port_letter(int port) {
  return std::string(1, PORT_LETTERS[static_cast<std::size_t>(port)]);
}

// "n / total" in one write, made without allocating.
void show_progress(StatisticsRun& run, int port, std::int32_t count) {
  std::array<char, 32> text;  // two 32-bit numbers and " / "
  char* const last = text.data() + text.size();
  char* end = std::to_chars(text.data(), last, count).ptr;
  constexpr std::string_view SEPARATOR = " / ";
  end += SEPARATOR.copy(end, static_cast<std::size_t>(last - end));
  end = std::to_chars(end, last, run.state.total_line_count).ptr;
  Console& console = run.platform.console;
  console.move_cursor(PROGRESS_ROW + port, PROGRESS_COLUMN);
  console.write(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
}

void show_port_start(StatisticsRun& run, int port) {
  Console& console = run.platform.console;
  console.move_cursor(PORT_ROW + port, 1);
  console.write(run.texts.extracting_port);
  console.write(shown_from_input(run.state.config.port_names[static_cast<std::size_t>(port)]));
  console.end_line();
}

void show_processing(StatisticsRun& run, int port) {
  run.platform.console.move_cursor(PROGRESS_ROW + port, 1);
  run.platform.console.write(run.texts.processing);
}

// The second of two readings: reads the log again from its very first line and accounts
// every line for all the ports, with the partners the first pass foresaw.
void read_all_ports(StatisticsRun& run) {
  StatisticsState& state = run.state;
  const auto accounting = std::make_unique<LogAccounting>(
      state.store, state.config, run.texts.others_name, LogAccounting::Partners::FORESEEN,
      state.last_port_index);
  show_port_start(run, 0);
  reopen_log_file(run);
  show_processing(run, 0);

  state.pass_line_count = 0;
  ShortText<10> last_stamp;  // the last line's, kept past the read that ends the log
  TextFile& log = *state.log;
  ProgressCount progress(SHOWN_EVERY, [&](std::int32_t count) { show_progress(run, 0, count); });
  const auto stop_on_failure = [&] {
    if (log.error() == 0) return;
    progress.show_due(state.pass_line_count);
    stop_on_read_failure(run, log);
  };
  // The first line is read straight after reopening, with no end test before it.
  for (bool at_end = false; !at_end;) {
    const LogLine line = next_log_line(log);
    stop_on_failure();
    progress.count(++state.pass_line_count);
    accounting->account_line(line, state.pass_line_count);
    last_stamp.assign(line.time_stamp);
    at_end = log.at_end_skipping_blanks();
    stop_on_failure();
  }
  close_log_file(run);
  accounting->finish(last_stamp.view());
}

// The first pass and the accounting in one reading, or else in two.
void read_log(StatisticsRun& run, const RunOptions& options) {
  StatisticsState& state = run.state;
  const bool once = read_log_once(run);
  if (!once) {
    reset_store(state.store);
    reopen_log_file(run);
    at_end_skipping_blanks(run, *state.log);
    scan_log(run);
  }
  close_log_file(run);
  check_reports_keep_log(run, page_and_data_names(options, state.report_stem));
  if (!once) {
    sort_user_names(state.store);
    read_all_ports(run);
  }
}

// The steps one port's pass shows, then its report.
void port_report(StatisticsRun& run, int port, RunFigures& figures) {
  StatisticsState& state = run.state;
  Console& console = run.platform.console;
  show_port_start(run, port);
  show_processing(run, port);
  show_progress(run, port, state.pass_line_count);

  console.move_cursor(WRITING_ROW + port, 1);
  console.write(run.texts.writing_on_disk);
  console.end_line();
  const auto index = static_cast<std::uint8_t>(port);
  ReportFigures& report = figures.reports.emplace_back(collect_report_figures(state, index));
  write_report(run, report_file_name(state.report_stem, report.letter),
               report_text(figures, report, *run.texts.report));

  const std::string name =
      shown_from_input(state.config.port_names[static_cast<std::size_t>(port)]);
  console.move_cursor(PORT_ROW + port, 1);
  console.clear_to_end_of_line();
  console.write(format_text(run.texts.port_recorded,
                            {name, shown_from_input(state.report_stem), port_letter(port)}));
  console.end_line();
  console.move_cursor(PROGRESS_ROW + port, 1);
  console.clear_to_end_of_line();
  console.move_cursor(WRITING_ROW + port, 1);
  console.clear_to_end_of_line();
}

void total_report(StatisticsRun& run, const RunOptions& options, RunFigures& figures) {
  StatisticsState& state = run.state;
  Console& console = run.platform.console;
  const int last = state.last_port_index;
  console.move_cursor(TOTAL_ROW + last, 1);
  console.write(run.texts.recording_total);
  console.end_line();
  ReportFigures& report = figures.reports.emplace_back(collect_report_figures(state, std::nullopt));
  write_report(run, report_file_name(state.report_stem, report.letter),
               report_text(figures, report, *run.texts.report));
  console.move_cursor(TOTAL_ROW + last, 1);
  console.clear_to_end_of_line();
  console.write(format_text(run.texts.total_recorded, {shown_from_input(state.report_stem)}));
  console.end_line();
  const int final_row = write_page_and_data(run, options, figures, FINAL_ROW + last);
  console.move_cursor(final_row, 1);
  console.write(run.texts.process_successful);
  console.ring_bell();
  console.clear_to_end_of_line();
}

int make_all_reports(const std::vector<std::string>& args, const RunOptions& options,
                     StatisticsRun& run) {
  StatisticsState& state = run.state;
  read_config(run);
  reset_store(state.store);
  open_log_file(run, args);
  lock_report_folders(run);
  read_log(run, options);
  RunFigures figures = collect_run_figures(state, run.platform.clock.local_time());
  for (int port = 0; port <= state.last_port_index; ++port) port_report(run, port, figures);
  total_report(run, options, figures);
  return 0;
}

}  // namespace

int run_statistics(const std::vector<std::string>& args, const StatisticsTexts& texts,
                   Platform& platform) {
  const auto state = std::make_unique<StatisticsState>();
  StatisticsRun run{*state, texts, platform};
  const ParsedArguments parsed = take_run_options(args);
  if (const std::optional<int> answered =
          refuse_unknown_option(parsed, *texts.options, *texts.help, platform.console)) {
    platform.console.finish();
    return *answered;
  }
  int status = 0;
  try {
    status = make_all_reports(parsed.arguments, parsed.options, run);
  } catch (const RunStop& stop) {
    status = stop.exit_status;
  }
  platform.console.finish();
  return status;
}
