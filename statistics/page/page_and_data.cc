/*
 * Turns a run's figures into the optional data file, page and history, in that order. The history
 * is prepared first, because the other two show its trend, and recorded last. Data and page go
 * through write_one, which passes their parts into a whole-file write and then puts a line on the
 * screen. The row number is handed from step to step, so a file that is not asked for leaves no
 * gap.
 */
#include "statistics/page/page_and_data.h"

#include <functional>

#include "platform/directory.h"
#include "platform/text_format.h"
#include "statistics/history/history_run.h"
#include "statistics/history/history_trend.h"
#include "statistics/page/report_data.h"
#include "statistics/page/report_page.h"
#include "statistics/statistics_state.h"
#include "statistics/whole_file.h"
#include "texts/option_texts.h"

namespace {

constexpr std::string_view JSON_EXTENSION = ".JSON";
constexpr std::string_view HTML_EXTENSION = ".HTML";

// Writes the file as `make` hands it on, part by part.
void write_one(StatisticsRun& run, const std::string& name,
               const std::function<void(const TextSink&)>& make, std::string_view recorded,
               int row) {
  write_whole_file(run, name, [&](OutputFile& file) {
    int error = 0;  // the first failed write's; the parts after it are not written
    make([&](std::string_view part) {
      if (error == 0) error = file.write(part);
    });
    // The sink returns nothing, so this value is how write_whole_file learns that a part failed.
    return error;
  });
  Console& console = run.platform.console;
  console.move_cursor(row, 1);
  console.clear_to_end_of_line();
  // The stem alone is filled in: the extension seen on the screen belongs to the text, which has
  // to agree with the constants above.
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

int write_page_and_data(StatisticsRun& run, const RunOptions& options, const RunFigures& figures,
                        int row) {
  RunHistory history;
  if (options.history) prepare_history(run, figures, history);
  const HistoryView trend = history.view();
  // With a refused history the page gets no trend section and the data no history key, but both
  // are still written.
  const bool with_trend = options.history && !history.refusal;
  const std::string& stem = run.state.report_stem;
  if (options.json) {
    write_one(
        run, stem + std::string(JSON_EXTENSION),
        [&](const TextSink& sink) {
          write_report_data(sink, figures, with_trend ? &trend : nullptr);
        },
        run.texts.options->json_recorded, row++);
  }
  if (options.html) {
    std::vector<PageSection> sections;
    if (with_trend) sections.push_back(trend_page_section(history.trend, *run.texts.trend));
    write_one(
        run, stem + std::string(HTML_EXTENSION),
        [&](const TextSink& sink) {
          write_report_page(sink, figures, *run.texts.report, *run.texts.page, sections);
        },
        run.texts.options->html_recorded, row++);
  }
  // Called for a refused history too, once the other files are in place.
  if (options.history) row = record_history(run, history, row);
  return row;
}
