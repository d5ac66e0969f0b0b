#include "statistics/reports/report_file.h"

#include <utility>

#include "statistics/reports/connection_report.h"
#include "statistics/reports/forwarding_report.h"
#include "statistics/reports/functions_report.h"
#include "statistics/halt.h"
#include "statistics/reports/report_context.h"
#include "statistics/reports/report_fields.h"
#include "statistics/reports/report_writer.h"
#include "statistics/statistics_state.h"
#include "texts/report_texts.h"

ReportContext report_context_of(const StatisticsRun& run, const PreparedReport& prepared,
                                std::optional<std::uint8_t> port, std::string year_text) {
  const StatStore& store = run.state.store;
  return ReportContext{
      .state = run.state,
      .store = store,
      .tables = port ? store.ports[*port] : store.total,
      .prepared = prepared,
      .texts = *run.texts.report,
      .port = port,
      .year_text = std::move(year_text),
  };
}

void write_report(StatisticsRun& run, std::string_view report_file_name,
                  std::optional<std::uint8_t> port) {
  Opened<OutputFile> opened = run.platform.directory.create(report_file_name);
  if (!opened.file) io_failure_stop(run, IoOperation::CREATE, report_file_name, opened.error);

  const PreparedReport prepared = prepare_report(run.state.store, port);
  const ReportContext report = report_context_of(
      run, prepared, port, current_year_text(run.platform.clock.local_time().year));
  ReportWriter out(run, *opened.file, report_file_name);
  write_title_block(out, report);
  write_day_hour_table(out, report, report.tables.connections_per_day_hour);
  write_connection_summary(out, report);
  write_forwards_table(out, report);
  write_forwarding_counters(out, report);
  write_received_detail(out, report);
  write_partner_table(out, report);
  write_partners_overflow_notice(out, report);
  write_functions_table(out, report);
  write_users_overflow_notice(out, report);
  write_legend(out, report);
  out.close();
}
