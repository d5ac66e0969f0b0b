/*
 * Builds a text report in memory, section by section in file order, then puts the finished text on
 * disk. The sections append to one shared ReportLines, so moving a call moves its lines in the
 * report. Create, write and close each yield an error number, and a nonzero one stops the run.
 */
#include "statistics/reports/report_file.h"

#include "statistics/halt.h"
#include "statistics/reports/connection_report.h"
#include "statistics/reports/forwarding_report.h"
#include "statistics/reports/functions_report.h"
#include "statistics/reports/report_lines.h"
#include "statistics/statistics_state.h"

std::string report_text(const RunFigures& run, const ReportFigures& report,
                        const ReportTexts& texts) {
  const TextReport text{run, report, texts};
  ReportLines out;
  write_title_block(out, text);
  write_day_hour_table(out, text, report.connections);
  write_connection_summary(out, text);
  write_forwards_table(out, text);
  write_forwarding_counters(out, text);
  write_received_detail(out, text);
  write_partner_table(out, text);
  write_partners_overflow_notice(out, text);
  write_functions_table(out, text);
  write_users_overflow_notice(out, text);
  write_legend(out, text);
  return out.text();
}

void write_report(StatisticsRun& run, std::string_view report_file_name, std::string_view text) {
  Opened<OutputFile> opened = run.platform.directory.create(report_file_name);
  // The stop must not return: opened.file is null here and is dereferenced just below.
  if (!opened.file) io_failure_stop(run, IoOperation::CREATE, report_file_name, opened.error);
  if (const int failure = opened.file->write(text)) {
    opened.file->close();  // keeps what was written before the stop
    io_failure_stop(run, IoOperation::WRITE, report_file_name, failure);
  }
  if (const int failure = opened.file->close())
    io_failure_stop(run, IoOperation::CLOSE, report_file_name, failure);
}
