/*
 * Writes the opening parts of a text report from figures already collected: the title block, a
 * table of counts per day and hour, and the connection summary. Each function builds a line in a
 * string and hands it to ReportLines, so the order of the calls is the order in the report. The
 * table function takes its figures as a parameter and therefore serves other day and hour counts
 * too. Column positions are fixed by the field widths, which the ruler and the totals lines have
 * to match.
 */
#include "statistics/reports/connection_report.h"

#include <cstdint>
#include <string>

#include "statistics/reports/report_fields.h"
#include "statistics/reports/report_lines.h"
#include "texts/report_texts.h"

namespace {

// 79 characters: a label of 2, 24 cells of 3 and a total of 5. A change to one of those widths
// needs a new ruler.
constexpr std::string_view DAY_HOUR_RULER =
    "-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- ----";

// Cells are cut, never widened, so the columns hold: 1234 in an hour cell shows as 123. The exact
// total over two lines is in the hour totals.
void write_day_row(ReportLines& out, const DayRowFigures& row) {
  std::string text = row.label;
  text.reserve(text.size() + 3 * HOURS_PER_DAY + 5);
  for (const std::int64_t cell : row.hours) append_count_cell(text, cell, 3);
  append_number_field(text, row.total, 5);
  out.line(text);
}

}  // namespace

void write_title_block(ReportLines& out, const TextReport& report) {
  const ReportTexts& texts = report.texts;
  const ReportFigures& figures = report.figures;
  std::string title(texts.title_start);
  title += report.run.bbs;
  title += texts.title_bbs_for;
  if (report.per_port()) {
    title += texts.title_port;
    title += figures.port_name;
    title += ' ';
    title += figures.port_description;
    title += '.';
  } else {
    title += texts.title_all_ports;
  }

  // The year is written once, after the last day, so a period across the new year shows the later
  // year.
  std::string period(texts.period_start);
  period += report.run.first_day;
  period += texts.period_to;
  period += report.run.last_day;
  period += '/';
  period += report.run.year_text;
  period += '.';

  out.blank_line();
  out.line(title);
  out.blank_line();
  out.line(texts.table_heading);
  out.blank_line();
  out.line(period);
  out.blank_line();
}

void write_day_hour_table(ReportLines& out, const TextReport& report, const DayHourFigures& table) {
  out.line(report.texts.day_hour_header);
  for (const DayRowFigures& row : table.days) write_day_row(out, row);
  out.line(DAY_HOUR_RULER);

  const auto& totals = table.hour_totals;
  // Each total gets 6 characters, twice a cell, and still ends under its hour: hour 1 ends at 2 +
  // 6 = 8, as in a day row.
  std::string odd_hours = "Tt";
  for (int h = 1; h < HOURS_PER_DAY; h += 2) append_number_field(odd_hours, totals[h], 6);
  out.line(odd_hours);
  // Hour 0 ends at 5 and hour 2 at 11, between the odd hours above. Hour 22 ends at 71, and the 8
  // of the grand total reach the ruler's end at 79.
  std::string even_hours = number_field(totals[0], 5);
  for (int h = 2; h < HOURS_PER_DAY; h += 2) append_number_field(even_hours, totals[h], 6);
  even_hours += number_field(table.total, 8);
  out.line(even_hours);
  out.blank_line();
}

void write_connection_summary(ReportLines& out, const TextReport& report) {
  const ReportTexts& texts = report.texts;
  const SummaryFigures& summary = report.figures.summary;
  const std::int64_t minutes = summary.connection_minutes;

  std::string line(texts.total_time_start);
  line += number_field(minutes, 6);
  line += texts.minutes_open;
  line += minutes_text(minutes);
  line += texts.total_time_end;
  out.line(line);
  // Writes nothing when the list of ports is empty.
  for (const PortShareFigures& port : summary.ports) {
    line = texts.port_time_start;
    line += text_field(port.description, 22);
    line += texts.port_time_colon;
    line += padded_number(port.minutes, 6);
    line += texts.minutes_open;
    line += minutes_text(port.minutes);
    line += texts.port_time_hours_end;
    line += padded_number(port.percent, 3);
    line += texts.port_time_end;
    out.line(line);
  }

  out.line(std::string(texts.mean_time_start) +
           number_field(summary.mean_minutes_per_connection, 6) + std::string(texts.mean_time_end));
  out.line(std::string(texts.user_time_start) + number_field(summary.mean_minutes_per_user, 6) +
           std::string(texts.user_time_end));
  out.line(std::string(texts.messages_killed_start) + number_field(summary.messages_killed, 6));
  out.line(std::string(texts.messages_read_start) + number_field(summary.messages_read, 6));
  // Over all ports, a full list with users beyond it shows the count as a lower bound.
  std::string user_text = std::to_string(summary.users);
  // The sign goes in before the alignment, so it stands right against the number: 250 becomes "
  // >250".
  if (summary.users_more) user_text.insert(0, ">");
  out.line(std::string(texts.users_start) + right_field(user_text, 6));
  // Tests whether there is a value, not whether it is above 0: a count of 0 still gets its line.
  if (summary.log_lines)
    out.line(std::string(texts.log_lines_start) + number_field(*summary.log_lines, 6));
  out.blank_line();
}
