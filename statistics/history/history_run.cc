/*
 * Turns the figures of a run into rows of the history, in two stages. prepare_history reads the
 * file and merges the week in memory, filling a RunHistory whose trend can then be shown;
 * record_history later writes that same object to disk. A refusal waits in it between the two.
 */
#include "statistics/history/history_run.h"

#include "platform/cp437.h"
#include "platform/text_format.h"
#include "statistics/page/page_markup.h"
#include "statistics/statistics_state.h"
#include "texts/option_texts.h"

std::vector<HistoryFigures> week_rows(const RunFigures& figures) {
  // The log's own name, whatever folder it was read from, identifies the week; a name in
  // UTF-8 (as a Linux shell types it) stays as it is.
  const std::size_t slash = figures.log.rfind('/');
  // For example, "archive/voklog.05" is cut to "voklog.05" before name_as_typed, so the folder
  // plays no part in the week's identity.
  const std::string log =
      name_as_typed(slash == std::string::npos ? figures.log : figures.log.substr(slash + 1));
  std::vector<HistoryFigures> rows;
  for (const ReportFigures& report : figures.reports) {
    const SummaryFigures& summary = report.summary;
    HistoryFigures row;
    row.from = figures.period_from;
    row.to = figures.period_to;
    row.log = log;
    row.port = report.per_port ? report.letter : TOTAL_PORT;
    row.name = report.per_port ? cp437_to_utf8(report.port_name) : "";
    row.connections = summary.connections;
    row.minutes = summary.connection_minutes;
    row.users = summary.users;
    row.messages_read = summary.messages_read;
    row.messages_killed = summary.messages_killed;
    row.forwarded = summary.messages_forwarded;
    row.received = summary.messages_received_forward + summary.messages_received_reverse;
    rows.push_back(std::move(row));
  }
  return rows;
}

void prepare_history(StatisticsRun& run, const RunFigures& figures, RunHistory& out) {
  auto read = read_history(run);
  if (HistoryRefusal* refusal = std::get_if<HistoryRefusal>(&read)) {
    out.refusal = std::move(*refusal);
    return;
  }
  out.history = std::move(std::get<History>(read));
  const std::vector<HistoryFigures> week = week_rows(figures);
  // Without a report there is no front row to take the week's id from: the history stays as read
  // and the trend empty.
  if (week.empty()) return;
  record_week(out.history, week);
  // Taken after record_week, so that the trend includes this run's week.
  out.trend = trend_weeks(out.history, week_id(week.front()));
}

int record_history(StatisticsRun& run, const RunHistory& prepared, int row) {
  Console& console = run.platform.console;
  console.move_cursor(row, 1);
  console.clear_to_end_of_line();
  // Does not return, so a refused history never reaches the write below.
  if (prepared.refusal) refuse_history(run, *prepared.refusal);
  write_history(run, prepared.history);
  console.write(format_text(run.texts.options->history_recorded, {HISTORY_FILE_NAME}));
  console.end_line();
  return row + 1;
}
