#pragma once

#include <string>
#include <string_view>

#include "platform/directory.h"

struct StatisticsRun;

// Writes the lines of one report file, each ended by CR LF. A failed write ends the run
// through the I/O failure stop; what was written before stays in the file.
class ReportWriter {
 public:
  ReportWriter(StatisticsRun& run, OutputFile& file, std::string_view file_name);

  void line(std::string_view text);
  void blank_line();  // one blank: every empty-looking line but those of the origin detail
  void empty_line();  // a line end alone
  void close();       // stops the run when the last bytes cannot be written

 private:
  StatisticsRun& run_;
  OutputFile& file_;
  std::string file_name_;
  std::string text_;  // reused for every line
};
