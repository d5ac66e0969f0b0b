#include "statistics/page/page_and_data.h"

#include "platform/text_format.h"
#include "statistics/history/history_run.h"
#include "statistics/history/history_trend.h"
#include "statistics/reports/report_context.h"
#include "statistics/page/report_data.h"
#include "statistics/reports/report_file.h"
#include "statistics/page/report_page.h"
#include "statistics/statistics_state.h"
#include "statistics/whole_file.h"
#include "texts/option_texts.h"

namespace {

constexpr std::string_view JSON_EXTENSION = ".JSON";
constexpr std::string_view HTML_EXTENSION = ".HTML";

void write_one(StatisticsRun& run, const std::string& name, const std::string& content,
               std::string_view recorded, int row) {
  write_whole_file(run, name, content);
  Console& console = run.platform.console;
  console.move_cursor(row, 1);
  console.clear_to_end_of_line();
  console.write(format_text(recorded, {shown_from_input(run.state.report_stem)}));
  console.end_line();
}

}  // namespace

std::vector<std::string> page_and_data_names(const RunOptions& options,
                                             std::string_view report_stem) {
  std::vector<std::string> names;
  if (options.json) names.push_back(std::string(report_stem) + std::string(JSON_EXTENSION));
  if (options.html) names.push_back(std::string(report_stem) + std::string(HTML_EXTENSION));
  if (options.history) {
    names.emplace_back(HISTORY_FILE_NAME);
    names.emplace_back(HISTORY_TEMP_NAME);
  }
  return names;
}

void keep_report_figures(PageAndData& extras, const StatisticsRun& run,
                         std::optional<std::uint8_t> port) {
  if (!extras.wanted()) return;
  const PreparedReport prepared = prepare_report(run.state.store, port);
  extras.reports.push_back(collect_report_figures(report_context_of(run, prepared, port, {})));
}

int write_page_and_data(StatisticsRun& run, const PageAndData& extras, int row) {
  if (!extras.wanted()) return row;
  RunFigures figures = collect_run_figures(run.state, run.platform.clock.local_time().year);
  figures.reports = extras.reports;
  RunHistory history;
  if (extras.options.history) prepare_history(run, figures, history);
  const HistoryView trend = history.view();
  const bool with_trend = extras.options.history && !history.refusal;
  const std::string& stem = run.state.report_stem;
  if (extras.options.json) {
    write_one(run, stem + std::string(JSON_EXTENSION),
              report_data_json(figures, with_trend ? &trend : nullptr),
              run.texts.options->json_recorded, row++);
  }
  if (extras.options.html) {
    std::vector<PageSection> sections;
    if (with_trend) sections.push_back(trend_page_section(history.trend, *run.texts.trend));
    write_one(run, stem + std::string(HTML_EXTENSION),
              report_page_html(figures, *run.texts.report, *run.texts.page, sections),
              run.texts.options->html_recorded, row++);
  }
  if (extras.options.history) row = record_history(run, history, row);
  return row;
}
