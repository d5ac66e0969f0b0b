#include "statistics/report_writer.h"

#include "statistics/halt.h"
#include "statistics/report_fields.h"
#include "statistics/statistics_state.h"

ReportWriter::ReportWriter(StatisticsRun& run, OutputFile& file, std::string_view file_name)
    : run_(run), file_(file), file_name_(file_name) {}

void ReportWriter::line(std::string_view text) {
  text_.assign(text);
  text_.append("\r\n");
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

// The overflow entry names only show that a list overflowed: the store names the entry
// when the first name beyond the limit turns up.
bool users_overflowed(const StatStore& store, std::string_view others_name) {
  return store.user_count == MAX_USERS && store.user_names[OTHERS_USER_INDEX] == others_name;
}

bool partners_overflowed(const StatStore& store, std::string_view others_name) {
  return store.partner_count == MAX_PARTNERS &&
         store.partner_names[OTHERS_PARTNER_INDEX] == others_name;
}

bool ReportContext::users_overflowed() const { return ::users_overflowed(store, others_name); }

bool ReportContext::partners_overflowed() const {
  return ::partners_overflowed(store, others_name);
}
