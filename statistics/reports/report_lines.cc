/*
 * Collects report lines in one growing string, ending each with CR LF.
 */
#include "statistics/reports/report_lines.h"

#include "statistics/reports/report_fields.h"

void ReportLines::line(std::string_view text) {
  text_.append(text);
  text_.append("\r\n");
}

void ReportLines::blank_line() { line(BLANK_LINE); }

void ReportLines::empty_line() { line(EMPTY_LINE); }
