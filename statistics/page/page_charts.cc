#include "statistics/page/page_charts.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "statistics/page/page_markup.h"
#include "texts/page_texts.h"

namespace {

constexpr int HEAT_LEVELS = 5;

// 0 for an empty cell, else 1 to HEAT_LEVELS by the share of the table's largest cell.
int heat_level(std::int64_t count, std::int64_t largest) {
  if (count <= 0 || largest <= 0) return 0;
  return static_cast<int>(
      std::clamp<std::int64_t>((HEAT_LEVELS * count + largest - 1) / largest, 1, HEAT_LEVELS));
}

std::string two_digits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

std::string attribute(std::string_view name, std::int64_t value) {
  return " " + std::string(name) + "=\"" + number_text(value) + "\"";
}

std::string attribute(std::string_view name, std::string_view value) {
  return " " + std::string(name) + "=\"" + std::string(value) + "\"";
}

void put_number(std::string& out, std::int64_t value) {
  char digits[24];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end.ptr);
}

std::string label(int x, int y, std::string_view text, std::string_view anchor = "middle") {
  return "<text class=\"axis\"" + attribute("x", x) + attribute("y", y) +
         attribute("text-anchor", anchor) + ">" + std::string(text) + "</text>";
}

std::string svg_open(std::string_view svg_class, int width, int height, char report,
                     std::string_view table_name, std::string_view title) {
  return "<svg class=\"" + std::string(svg_class) + "\" viewBox=\"0 0 " + number_text(width) + " " +
         number_text(height) + "\" role=\"img\"" +
         attribute("data-report", std::string(1, report)) + attribute("data-table", table_name) +
         "><title>" + std::string(title) + "</title>";
}

}  // namespace

std::string heat_map_html(const DayHourFigures& table, const RunFigures& run,
                          const PageTexts& texts, char report, std::string_view table_name,
                          int busiest_day) {
  std::int64_t largest = 0;
  for (const DayRowFigures& row : table.days)
    for (const std::int64_t count : row.hours) largest = std::max(largest, count);
  const std::string total_word = html_text(texts.total);

  std::string out = "<div class=\"scroll\"><div class=\"heat\"";
  out += attribute("data-report", std::string(1, report));
  out += attribute("data-table", table_name);
  out += "><i></i>";
  for (int h = 0; h < HOURS_PER_DAY; ++h) out += "<i class=\"a\">" + two_digits(h) + "</i>";
  out += "<i class=\"a\">" + total_word + "</i>";

  const DayRowFigures quiet;
  const auto put_row = [&](const DayRowFigures& row, std::string_view day, std::string_view label,
                           std::string_view label_class, std::string_view tip) {
    out += "<i class=\"d";
    out += label_class;
    out += "\" data-day=\"";
    out += day;
    out += '"';
    if (!tip.empty()) {
      out += " title=\"";
      out += tip;
      out += '"';
    }
    out += '>';
    out += label;
    out += "</i>";
    for (const std::int64_t count : row.hours) {
      if (count == 0) {
        out += "<i></i>";
        continue;
      }
      out += "<i class=\"h";
      out += static_cast<char>('0' + heat_level(count, largest));
      out += "\">";
      put_number(out, count);
      out += "</i>";
    }
    out += "<i class=\"t\">";
    put_number(out, row.total);
    out += "</i>";
  };
  const auto row_of = [&](int index) -> const DayRowFigures& {
    return index >= 0 && static_cast<std::size_t>(index) < table.days.size()
               ? table.days[static_cast<std::size_t>(index)]
               : quiet;
  };
  for (const PeriodDay& day : run.period) {
    const std::string label = html_text(texts.weekdays[static_cast<std::size_t>(day.weekday) % 7]) +
                              " " + two_digits(day.day);
    const std::string_view label_class = day.row < 0 ? " q" : (day.row == busiest_day ? " b" : "");
    put_row(row_of(day.row), day.date, label, label_class,
            day.row < 0 ? html_text(texts.quiet_day) : "");
  }
  // The log's days outside the period, and those the period could not date at all.
  for (std::size_t d = 0; d < table.days.size(); ++d) {
    const DayRowFigures& row = table.days[d];
    if (row.overflow) continue;
    const bool in_period = d < run.days.size() && !run.days[d].outlier && !run.period.empty();
    if (in_period) continue;
    const std::string key = d < run.days.size() ? html_text(run.days[d].key) : row.label;
    const std::string& date = d < run.days.size() ? run.days[d].date : key;
    const std::string shown =
        date.size() == 10 ? date.substr(8, 2) + "/" + date.substr(5, 2) : html_text(row.label);
    put_row(row, date.empty() ? key : date, shown,
            static_cast<int>(d) == busiest_day ? " o b" : " o", html_text(texts.outside_period));
  }
  if (!table.days.empty() && table.days.back().overflow)
    put_row(table.days.back(), "99", html_text(texts.overflow_day), " o", "");

  out += "<i class=\"d\" data-day=\"total\">" + total_word + "</i>";
  for (const std::int64_t count : table.hour_totals) {
    out += "<i class=\"t\">";
    put_number(out, count);
    out += "</i>";
  }
  out += "<i class=\"t g\">";
  put_number(out, table.total);
  out += "</i></div></div>";
  return out;
}

std::string hour_bars_svg(const DayHourFigures& table, const PageTexts& texts, char report,
                          int busiest_hour) {
  const int label_width = 30;
  const int bar_width = 290;
  const int value_width = 70;
  const int row_height = 18;
  const int width = label_width + bar_width + value_width;
  const int height = HOURS_PER_DAY * row_height + 4;
  const std::int64_t largest = std::max<std::int64_t>(
      1, *std::max_element(table.hour_totals.begin(), table.hour_totals.end()));
  std::string out =
      svg_open("bars", width, height, report, "hours", html_text(texts.connections_by_hour));
  for (int h = 0; h < HOURS_PER_DAY; ++h) {
    const std::int64_t count = table.hour_totals[h];
    const int y = 2 + h * row_height;
    const int length = static_cast<int>(count * bar_width / largest);
    out += label(label_width - 6, y + row_height - 5, two_digits(h), "end");
    out += std::string(h == busiest_hour ? "<g class=\"bar b\"" : "<g class=\"bar\"") +
           attribute("data-hour", h) + attribute("data-count", count) + ">";
    out += "<rect" + attribute("x", label_width) + attribute("y", y + 2) +
           attribute("width", std::max(count > 0 ? 1 : 0, length)) +
           attribute("height", row_height - 4) + " rx=\"2\"/>";
    out += "<text" + attribute("x", label_width + length + 5) + attribute("y", y + row_height - 5) +
           ">" + number_text(count) + "</text></g>";
  }
  out += "</svg>";
  return out;
}

std::string split_bar_svg(std::int64_t received, std::int64_t sent, std::int64_t largest) {
  const std::int64_t scale = std::max<std::int64_t>(1, largest);
  const std::int64_t received_length = received * 1000 / scale;
  const std::int64_t sent_length = sent * 1000 / scale;
  return "<svg class=\"split\" viewBox=\"0 0 1000 10\" preserveAspectRatio=\"none\" "
         "aria-hidden=\"true\"><rect class=\"r\" x=\"0\" y=\"0\"" +
         attribute("width", received_length) + " height=\"10\"/><rect class=\"s\"" +
         attribute("x", received_length) + " y=\"0\"" + attribute("width", sent_length) +
         " height=\"10\"/></svg>";
}
