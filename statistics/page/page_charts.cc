/*
 * Draws the page's charts by appending markup to the caller's string. The heat map finds the
 * largest cell first, since each cell's colour class is relative to it, then writes the heading,
 * the period's days, the remaining days and the totals as one flat run of cells. The bar charts
 * scale whole-number lengths to a largest value that is kept at 1 or more. Text is escaped before
 * it reaches the small helpers, which put it in as it stands.
 */
#include "statistics/page/page_charts.h"

#include <algorithm>

#include "statistics/page/page_markup.h"
#include "texts/page_texts.h"

namespace {

constexpr int HEAT_LEVELS = 5;

// A cell's level, 1 to HEAT_LEVELS, is its share of the table's largest cell rounded up:
// the number of steps (0, 1, 2, 3 or 4 times the largest) below HEAT_LEVELS times it.
// Compared rather than divided: a page has some 20,000 cells.
struct HeatSteps {
  // With a largest cell of 100 the steps are 100, 200, 300 and 400. A count of 20 gives 5 * 20 =
  // 100, above none of them, so level 1; 21 gives 105 and level 2; 81 gives 405 and level 5.
  explicit HeatSteps(std::int64_t largest) {
    for (int s = 0; s < HEAT_LEVELS - 1; ++s) steps[s] = (s + 1) * largest;
  }
  // 0 for an empty cell, else 1 to HEAT_LEVELS.
  int level(std::int64_t count) const {
    if (count <= 0) return 0;
    int level = 1;
    for (const std::int64_t step : steps) level += HEAT_LEVELS * count > step ? 1 : 0;
    return level;
  }
  std::int64_t steps[HEAT_LEVELS - 1];
};

// ` name="value"`
void put_attribute(std::string& out, std::string_view name, std::int64_t value) {
  put(out, " ", name, "=\"");
  put_number(out, value);
  out += '"';
}

// The value is not escaped here: the caller passes text that is already fit for an attribute.
void put_attribute(std::string& out, std::string_view name, std::string_view value) {
  put(out, " ", name, "=\"", value, "\"");
}

// `open` must be an <i> start tag, as the end tag is fixed.
void put_number_cell(RowBuffer& row, std::string_view open, std::int64_t value) {
  row.text(open);
  row.number(value);
  row.text("</i>");
}

// Leaves the svg element open: the caller adds the shapes and the end tag. The title must already
// be escaped.
void put_svg_open(std::string& out, std::string_view svg_class, int width, int height, char report,
                  std::string_view table_name, std::string_view title) {
  put(out, "<svg class=\"", svg_class, "\" viewBox=\"0 0 ");
  put_number(out, width);
  out += ' ';
  put_number(out, height);
  out += "\" role=\"img\"";
  put_attribute(out, "data-report", std::string_view(&report, 1));
  put_attribute(out, "data-table", table_name);
  put(out, "><title>", title, "</title>");
}

}  // namespace

void put_heat_map(std::string& out, const DayHourFigures& table, const RunFigures& run,
                  const PageTexts& texts, char report, std::string_view table_name,
                  int busiest_day) {
  // Totals are left out of the search. They carry no level, and counting them would push the day
  // cells down to the pale end.
  std::int64_t largest = 0;
  for (const DayRowFigures& row : table.days)
    for (const std::int64_t count : row.hours) largest = std::max(largest, count);
  const HeatSteps heat(largest);
  const std::string total_word = html_text(texts.total);

  out += "<div class=\"scroll\"><div class=\"heat\"";
  put_attribute(out, "data-report", std::string_view(&report, 1));
  put_attribute(out, "data-table", table_name);
  // An empty corner cell above the day labels. Each line of the grid needs the same number of
  // cells (label, hours, total), or the lines after it would shift.
  out += "><i></i>";
  for (int h = 0; h < HOURS_PER_DAY; ++h) {
    out += "<i class=\"a\">";
    put_two_digits(out, h);
    out += "</i>";
  }
  put(out, "<i class=\"a\">", total_word, "</i>");

  const DayRowFigures quiet;
  // Label and tip come already escaped. The class suffix starts with a blank because it is joined
  // directly to "d", as in "d q" or "d o b".
  const auto put_row = [&](const DayRowFigures& row, std::string_view day, std::string_view label,
                           std::string_view label_class, std::string_view tip) {
    put(out, "<i class=\"d", label_class, "\" data-day=\"", day, "\"");
    if (!tip.empty()) put(out, " title=\"", tip, "\"");
    put(out, ">", label, "</i>");
    RowBuffer cells(out);
    for (const std::int64_t count : row.hours) {
      if (count == 0) {
        cells.text("<i></i>");
        continue;
      }
      char open[] = "<i class=\"h0\">";
      // Index 11 is the "0" of "h0"; the length given below leaves out the closing zero byte.
      open[11] = static_cast<char>('0' + heat.level(count));
      put_number_cell(cells, std::string_view(open, sizeof open - 1), count);
    }
    put_number_cell(cells, "<i class=\"t\">", row.total);
    // The label of the next row is appended directly to `out`, so the gathered cells must be there
    // first or they would land behind it.
    cells.flush();
  };
  // Period days without a row in the log have a negative index and share the one quiet row.
  const auto row_of = [&](int index) -> const DayRowFigures& {
    return index >= 0 && static_cast<std::size_t>(index) < table.days.size()
               ? table.days[static_cast<std::size_t>(index)]
               : quiet;
  };
  const std::string quiet_tip = html_text(texts.quiet_day);
  std::string label;
  for (const PeriodDay& day : run.period) {
    label.clear();
    put_html(label, texts.weekdays[static_cast<std::size_t>(day.weekday) % 7]);
    label += ' ';
    put_two_digits(label, day.day);
    // The quiet test must come first: without a busiest day busiest_day is -1, and a quiet day
    // whose row is -1 would otherwise be marked as busiest.
    const std::string_view label_class = day.row < 0 ? " q" : (day.row == busiest_day ? " b" : "");
    put_row(row_of(day.row), day.date, label, label_class, day.row < 0 ? quiet_tip : "");
  }
  // The log's days outside the period, and those the period could not date at all.
  for (std::size_t d = 0; d < table.days.size(); ++d) {
    const DayRowFigures& row = table.days[d];
    if (row.overflow) continue;
    // With an empty period the loop above wrote no day, so here every row but the overflow row is
    // written.
    const bool in_period = d < run.days.size() && !run.days[d].outlier && !run.period.empty();
    if (in_period) continue;
    const std::string key = d < run.days.size() ? html_text(run.days[d].key) : row.label;
    const std::string& date = d < run.days.size() ? run.days[d].date : key;
    // A full date such as 1994-12-03 is shown as 03/12; without one the row's own label is used.
    const std::string shown =
        date.size() == 10 ? date.substr(8, 2) + "/" + date.substr(5, 2) : html_text(row.label);
    put_row(row, date.empty() ? key : date, shown,
            static_cast<int>(d) == busiest_day ? " o b" : " o", html_text(texts.outside_period));
  }
  if (!table.days.empty() && table.days.back().overflow)
    put_row(table.days.back(), "99", html_text(texts.overflow_day), " o", "");

  put(out, "<i class=\"d\" data-day=\"total\">", total_word, "</i>");
  RowBuffer totals(out);
  for (const std::int64_t count : table.hour_totals)
    put_number_cell(totals, "<i class=\"t\">", count);
  put_number_cell(totals, "<i class=\"t g\">", table.total);
  totals.flush();
  out += "</div></div>";
}

void put_hour_bars(std::string& out, const DayHourFigures& table, const PageTexts& texts,
                   char report, int busiest_hour) {
  const int label_width = 30;
  const int bar_width = 290;
  const int value_width = 70;
  const int row_height = 18;
  const int width = label_width + bar_width + value_width;
  const int height = HOURS_PER_DAY * row_height + 4;
  // At least 1, so that a table without connections does not divide by zero.
  const std::int64_t largest = std::max<std::int64_t>(
      1, *std::max_element(table.hour_totals.begin(), table.hour_totals.end()));
  put_svg_open(out, "bars", width, height, report, "hours", html_text(texts.connections_by_hour));
  for (int h = 0; h < HOURS_PER_DAY; ++h) {
    const std::int64_t count = table.hour_totals[h];
    const int y = 2 + h * row_height;
    // Rounded down: with a largest hour of 40, a count of 10 gives 10 * 290 / 40 = 72.
    const int length = static_cast<int>(count * bar_width / largest);
    out += "<text class=\"axis\"";
    put_attribute(out, "x", label_width - 6);
    put_attribute(out, "y", y + row_height - 5);
    out += " text-anchor=\"end\">";
    put_two_digits(out, h);
    out += "</text>";
    out += h == busiest_hour ? "<g class=\"bar b\"" : "<g class=\"bar\"";
    put_attribute(out, "data-hour", h);
    put_attribute(out, "data-count", count);
    out += "><rect";
    put_attribute(out, "x", label_width);
    put_attribute(out, "y", y + 2);
    // A small count can round to 0, as 1 of 1000 does; it still gets a bar of width 1, while an
    // hour without connections gets none.
    put_attribute(out, "width", std::max(count > 0 ? 1 : 0, length));
    put_attribute(out, "height", row_height - 4);
    out += " rx=\"2\"/><text";
    put_attribute(out, "x", label_width + length + 5);
    put_attribute(out, "y", y + row_height - 5);
    out += '>';
    put_number(out, count);
    out += "</text></g>";
  }
  out += "</svg>";
}

// The sent part starts where the received part ends. With 300 received, 200 sent and a largest of
// 800 the widths are 375 and 250. Both are rounded down, so the bar stays inside the 1000 units as
// long as `largest` is not below the sum of the two; a largest of 0 is taken as 1.
void put_split_bar(std::string& out, std::int64_t received, std::int64_t sent,
                   std::int64_t largest) {
  const std::int64_t scale = std::max<std::int64_t>(1, largest);
  const std::int64_t received_length = received * 1000 / scale;
  const std::int64_t sent_length = sent * 1000 / scale;
  out +=
      "<svg class=\"split\" viewBox=\"0 0 1000 10\" preserveAspectRatio=\"none\" "
      "aria-hidden=\"true\"><rect class=\"r\" x=\"0\" y=\"0\"";
  put_attribute(out, "width", received_length);
  out += " height=\"10\"/><rect class=\"s\"";
  put_attribute(out, "x", received_length);
  out += " y=\"0\"";
  put_attribute(out, "width", sent_length);
  out += " height=\"10\"/></svg>";
}
