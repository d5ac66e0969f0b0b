/*
 * Builds the page's charts as SVG text: a heat map of days by hours, bars by hour, and a two-part
 * bar for received against sent. Each chart scales its figures with integer arithmetic and appends
 * its elements to a string, using the small helpers for attributes, cells and labels. The helpers
 * escape nothing, so wording from the page texts goes through html_text before it reaches them.
 * Colours are left to class names, and the data attributes carry the figures behind the shapes. No
 * state is kept between calls.
 */
#include "statistics/page_charts.h"

#include <algorithm>
#include <cstdio>

#include "statistics/page_markup.h"
#include "texts/page_texts.h"

namespace {

// Filled cells get the classes h1 to h5 and empty ones h0, so a change here also changes the
// classes the styles must cover.
constexpr int HEAT_LEVELS = 5;

// 0 for an empty cell, else 1 to HEAT_LEVELS by the share of the table's largest cell.
int heat_level(std::int64_t count, std::int64_t largest) {
  // Also keeps the division below away from a zero `largest`, as in a table with no connections.
  if (count <= 0 || largest <= 0) return 0;
  // Rounds up, so that the smallest count still shows colour. With a largest cell of 40, counts 1
  // to 8 give level 1, 9 gives 84 / 40 = 2, and 40 gives 5.
  return static_cast<int>(std::clamp<std::int64_t>((HEAT_LEVELS * count + largest - 1) / largest,
                                                   1, HEAT_LEVELS));
}

// Numbers shrink to fit their cell: about 0.6 of the font size per digit.
int font_size_for(std::int64_t value, int cell_width, int largest_size) {
  const int digits = static_cast<int>(number_text(value).size());
  // The 4 leaves a small margin. In a width of 40, four digits allow 400 / 28 = 14, which the
  // limit of 12 cuts, and five digits give 400 / 34 = 11. Below size 5 the text stops shrinking
  // and may leave its cell.
  return std::max(5, std::min(largest_size, cell_width * 10 / (digits * 6 + 4)));
}

std::string two_digits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

std::string attribute(std::string_view name, std::int64_t value) {
  return " " + std::string(name) + "=\"" + number_text(value) + "\"";
}

// The leading space lets calls be chained straight after a tag name. The value is written as it
// stands, so it must hold no raw quote.
std::string attribute(std::string_view name, std::string_view value) {
  return " " + std::string(name) + "=\"" + std::string(value) + "\"";
}

// In SVG units, with the gap to the next cell included: the drawn rectangle is 2 smaller each way.
struct Box {
  int x, y, width, height;
};

// One cell: its rectangle, its number, a tooltip naming it. `cell_class` colours it.
std::string cell(const Box& box, std::int64_t count, std::string_view cell_class,
                 std::string_view data, std::string_view tooltip, int largest_font) {
  std::string out = "<g class=\"" + std::string(cell_class) + "\"" + std::string(data) +
                    attribute("data-count", count) + ">";
  out += "<rect" + attribute("x", box.x) + attribute("y", box.y) +
         attribute("width", box.width - 2) + attribute("height", box.height - 2) + " rx=\"2\"/>";
  // An empty cell shows no number, but keeps its rectangle, its data-count of 0 and its tooltip.
  if (count != 0) {
    out += "<text" + attribute("x", box.x + (box.width - 2) / 2) +
           attribute("y", box.y + box.height / 2 + 3) +
           attribute("font-size", font_size_for(count, box.width - 4, largest_font)) + ">" +
           number_text(count) + "</text>";
  }
  out += "<title>" + std::string(tooltip) + ": " + number_text(count) + "</title></g>";
  return out;
}

std::string label(int x, int y, std::string_view text, std::string_view anchor = "middle") {
  return "<text class=\"axis\"" + attribute("x", x) + attribute("y", y) +
         attribute("text-anchor", anchor) + ">" + std::string(text) + "</text>";
}

// Leaves the element open: the caller must append the closing tag. Only a viewBox is given, no
// width or height, so the display size is up to the page.
std::string svg_open(std::string_view svg_class, int width, int height, char report,
                     std::string_view table_name, std::string_view title) {
  return "<svg class=\"" + std::string(svg_class) + "\" viewBox=\"0 0 " + number_text(width) + " " +
         number_text(height) + "\" role=\"img\"" + attribute("data-report", std::string(1, report)) +
         attribute("data-table", table_name) + "><title>" + std::string(title) + "</title>";
}

}  // namespace

std::string heat_map_svg(const DayHourFigures& table, const PageTexts& texts, bool wide,
                         char report, std::string_view table_name) {
  // Taken from single cells, not from the totals, which would push the cells down to the lowest
  // levels.
  std::int64_t largest = 0;
  for (const DayRowFigures& row : table.days)
    for (const std::int64_t count : row.hours) largest = std::max(largest, count);

  const int days = static_cast<int>(table.days.size());
  const int label_width = 34;
  const int cell_width = wide ? 40 : 44;
  const int cell_height = wide ? 26 : 22;
  const int total_width = wide ? 64 : 56;
  const int head = 22;
  const int columns = wide ? HOURS_PER_DAY : days;
  const int rows = wide ? days : HOURS_PER_DAY;
  // Narrow, with 3 days: 34 + 3 * 44 + 56 = 222.
  const int width = label_width + columns * cell_width + total_width;
  const int height = head + (rows + 1) * cell_height + 2;
  const std::string hour_word = html_text(texts.hour);
  const std::string total_word = html_text(texts.total);

  std::string out = svg_open(wide ? "heat heat-wide" : "heat heat-narrow", width, height, report,
                             table_name, hour_word);
  // Position of a (day, hour) cell and of the totals in either orientation.
  auto box_of = [&](int day, int hour) {
    // An index of -1 stands for the total, which goes after the last column or row. When wide,
    // box_of(2, -1) is the total of the third day, at the right end of its row.
    const int column = wide ? hour : day;
    const int row = wide ? day : hour;
    const int x = column < 0 ? label_width + columns * cell_width : label_width + column * cell_width;
    const int y = row < 0 ? head + rows * cell_height : head + row * cell_height;
    return Box{x, y, column < 0 ? total_width : cell_width, cell_height};
  };
  for (int h = 0; h < HOURS_PER_DAY; ++h) {
    const Box box = box_of(0, h);
    out += wide ? label(box.x + cell_width / 2, head - 7, two_digits(h))
                : label(label_width - 6, box.y + cell_height / 2 + 4, two_digits(h), "end");
  }
  for (int d = 0; d < days; ++d) {
    const Box box = box_of(d, 0);
    // The overflow row has no day of its own; 99 marks it on the axis and in data-day, while its
    // tooltips use the wording from the texts.
    const std::string text = table.days[d].overflow ? "99" : two_digits(table.days[d].day);
    out += wide ? label(label_width - 6, box.y + cell_height / 2 + 4, text, "end")
                : label(box.x + cell_width / 2, head - 7, text);
  }
  const Box corner = box_of(-1, -1);
  out += label(corner.x + total_width / 2, head - 7, total_word);
  out += label(label_width - 6, corner.y + cell_height / 2 + 4, total_word, "end");

  for (int d = 0; d < days; ++d) {
    const DayRowFigures& row = table.days[d];
    const std::string day = row.overflow ? "99" : number_text(row.day);
    const std::string shown_day = row.overflow ? html_text(texts.overflow_day) : two_digits(row.day);
    for (int h = 0; h < HOURS_PER_DAY; ++h) {
      const std::string data = attribute("data-day", day) + attribute("data-hour", h);
      const std::string tooltip = shown_day + ", " + two_digits(h) + " h";
      out += cell(box_of(d, h), row.hours[h], "c h" + number_text(heat_level(row.hours[h], largest)),
                  data, tooltip, 12);
    }
    out += cell(box_of(d, -1), row.total, "t", attribute("data-day", day) + " data-hour=\"total\"",
                shown_day + ", " + total_word, 12);
  }
  for (int h = 0; h < HOURS_PER_DAY; ++h)
    out += cell(box_of(-1, h), table.hour_totals[h], "t",
                " data-day=\"total\"" + attribute("data-hour", h),
                total_word + ", " + two_digits(h) + " h", 11);
  out += cell(box_of(-1, -1), table.total, "t g", " data-day=\"total\" data-hour=\"total\"",
              total_word, 12);
  out += "</svg>";
  return out;
}

std::string hour_bars_svg(const DayHourFigures& table, const PageTexts& texts, char report) {
  const int label_width = 30;
  const int bar_width = 300;
  const int value_width = 70;
  const int row_height = 18;
  const int width = label_width + bar_width + value_width;
  const int height = HOURS_PER_DAY * row_height + 4;
  // At least 1, so that a table without connections does not divide by zero.
  const std::int64_t largest =
      std::max<std::int64_t>(1, *std::max_element(table.hour_totals.begin(), table.hour_totals.end()));
  std::string out =
      svg_open("bars", width, height, report, "hours", html_text(texts.connections_by_hour));
  for (int h = 0; h < HOURS_PER_DAY; ++h) {
    const std::int64_t count = table.hour_totals[h];
    const int y = 2 + h * row_height;
    // Multiplied before dividing, to keep the precision: 10 of a largest 40 gives 3000 / 40 = 75
    // units.
    const int length = static_cast<int>(count * bar_width / largest);
    out += label(label_width - 6, y + row_height - 5, two_digits(h), "end");
    out += "<g class=\"bar\"" + attribute("data-hour", h) + attribute("data-count", count) + ">";
    // A count too small for one unit still gets a bar 1 wide; only zero gets none.
    out += "<rect" + attribute("x", label_width) + attribute("y", y + 2) +
           attribute("width", std::max(count > 0 ? 1 : 0, length)) +
           attribute("height", row_height - 4) + " rx=\"2\"/>";
    // The number follows the end of its bar. After a full bar it starts at 30 + 300 + 5 = 335,
    // inside the space kept by `value_width`.
    out += "<text" + attribute("x", label_width + length + 5) + attribute("y", y + row_height - 5) +
           ">" + number_text(count) + "</text></g>";
  }
  out += "</svg>";
  return out;
}

// `largest` is the sum that fills the whole bar, so received and sent together must not exceed it.
// With 50, 100 and 200 the parts are 250 and 500 units long, and the last 250 stay empty. The
// drawing stretches to whatever size the page gives it.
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
