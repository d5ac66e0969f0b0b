#pragma once

#include <string>
#include <string_view>

#include "statistics/reports/report_figures.h"

struct ReportTexts;

// The bytes of one text report, line by line, each line ended by CR LF.
class ReportLines {
 public:
  void line(std::string_view text);
  void blank_line();  // one blank: every empty-looking line but those of the origin detail
  void empty_line();  // a line end alone
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// What every section of one text report reads: the run's figures and the report's.
struct TextReport {
  const RunFigures& run;
  const ReportFigures& figures;
  const ReportTexts& texts;

  bool per_port() const { return figures.per_port; }
};
