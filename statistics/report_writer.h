#pragma once

#include <string>
#include <string_view>

#include "platform/directory.h"
#include "statistics/stat_store.h"

struct ReportTexts;
struct StatisticsRun;
struct StatisticsState;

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

// The user or partner list is full and names its overflow entry with the build's name.
bool users_overflowed(const StatStore& store, std::string_view others_name);
bool partners_overflowed(const StatStore& store, std::string_view others_name);

// What every section of one report reads: the run's state, the report's half of the store
// and the texts of the build.
struct ReportContext {
  StatisticsState& state;
  StatStore& store;
  const ReportTexts& texts;
  std::string_view others_name;  // the name of the users' and partners' overflow entries
  Scope scope;
  std::string year_text;  // the year of the date of writing

  bool per_port() const { return scope == PORT_SCOPE; }
  bool users_overflowed() const;
  bool partners_overflowed() const;
};
