/*
 * Text and line end are joined in one buffer and handed over in a single write.
 */
#include "statistics/reports/report_writer.h"

#include "statistics/halt.h"
#include "statistics/reports/report_fields.h"

ReportWriter::ReportWriter(StatisticsRun& run, OutputFile& file, std::string_view file_name)
    : run_(run), file_(file), file_name_(file_name) {}

void ReportWriter::line(std::string_view text) {
  text_.assign(text);
  text_.append("\r\n");
  // Zero means success; any other value is the failure code, passed on to the stop after the file
  // is closed.
  if (const int failure = file_.write(text_)) {
    file_.close();  // keeps what was written before the stop
    io_failure_stop(run_, IoOperation::WRITE, file_name_, failure);
  }
}

void ReportWriter::blank_line() { line(BLANK_LINE); }

void ReportWriter::empty_line() { line(EMPTY_LINE); }

void ReportWriter::close() {
  if (const int failure = file_.close())
    io_failure_stop(run_, IoOperation::CLOSE, file_name_, failure);
}
