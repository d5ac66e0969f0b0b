#include "statistics/page/page_charts.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "statistics/page/page_markup.h"
#include "texts/page_texts.h"

namespace {

constexpr int HEAT_LEVELS = 5;
constexpr int DEFAULT_FONT_SIZE = 12;  // the style sheet's

// 0 for an empty cell, else 1 to HEAT_LEVELS by the share of the table's largest cell.
int heat_level(std::int64_t count, std::int64_t largest) {
  if (count <= 0 || largest <= 0) return 0;
  return static_cast<int>(
      std::clamp<std::int64_t>((HEAT_LEVELS * count + largest - 1) / largest, 1, HEAT_LEVELS));
}

// Numbers shrink to fit their cell: about 0.6 of the font size per digit.
int font_size_for(std::int64_t value, int cell_width, int largest_size) {
  const int digits = static_cast<int>(number_text(value).size());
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

std::string attribute(std::string_view name, std::string_view value) {
  return " " + std::string(name) + "=\"" + std::string(value) + "\"";
}

struct Box {
  int x, y, width, height;
};

void put_number(std::string& out, std::int64_t value) {
  char digits[24];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end.ptr);
}

void put_attribute(std::string& out, std::string_view name, std::int64_t value) {
  out += ' ';
  out += name;
  out += "=\"";
  put_number(out, value);
  out += '"';
}

// Where a cell is and what it is: `day` and `hour` name it ("total" for the totals), the
// tooltip (wide maps only: the cells of a narrow one are too small to point at) repeats both.
struct CellPlace {
  Box box;
  std::string_view day;
  int hour;  // -1 for the row's total
  std::string_view tooltip;
};

// One cell, appended to `out`: its rectangle, its number, `cell_class` colouring it. Written
// in place, since a page holds thousands of them.
void put_cell(std::string& out, const CellPlace& place, std::int64_t count,
              std::string_view cell_class, int largest_font) {
  const Box& box = place.box;
  out += "<g class=\"";
  out += cell_class;
  out += "\" data-day=\"";
  out += place.day;
  out += "\" data-hour=\"";
  if (place.hour < 0)
    out += "total";
  else
    put_number(out, place.hour);
  out += "\" data-count=\"";
  put_number(out, count);
  out += "\"><rect";
  put_attribute(out, "x", box.x);
  put_attribute(out, "y", box.y);
  put_attribute(out, "width", box.width - 2);
  put_attribute(out, "height", box.height - 2);
  out += "/>";
  // A day-and-hour cell of 0 is left empty, a total of 0 shows "0", as in the reports.
  if (count != 0 || place.hour < 0 || place.day == "total") {
    out += "<text";
    put_attribute(out, "x", box.x + (box.width - 2) / 2);
    put_attribute(out, "y", box.y + box.height / 2 + 3);
    const int font_size = font_size_for(count, box.width - 4, largest_font);
    if (font_size != DEFAULT_FONT_SIZE) put_attribute(out, "font-size", font_size);
    out += '>';
    put_number(out, count);
    out += "</text>";
  }
  if (!place.tooltip.empty()) {
    out += "<title>";
    out += place.tooltip;
    out += ": ";
    put_number(out, count);
    out += "</title>";
  }
  out += "</g>";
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

std::string heat_map_svg(const DayHourFigures& table, const PageTexts& texts, bool wide,
                         char report, std::string_view table_name, std::string_view title) {
  std::int64_t largest = 0;
  for (const DayRowFigures& row : table.days)
    for (const std::int64_t count : row.hours) largest = std::max(largest, count);

  const int days = static_cast<int>(table.days.size());
  const int label_width = 48;
  const int cell_width = wide ? 40 : 44;
  const int cell_height = wide ? 26 : 22;
  const int total_width = wide ? 64 : 56;
  const int head = 22;
  const int columns = wide ? HOURS_PER_DAY : days;
  const int rows = wide ? days : HOURS_PER_DAY;
  const int width = label_width + columns * cell_width + total_width;
  const int height = head + (rows + 1) * cell_height + 2;
  const std::string total_word = html_text(texts.total);

  std::string out = svg_open(wide ? "heat heat-wide" : "heat heat-narrow", width, height, report,
                             table_name, title);
  // Many days across a narrow screen: the map keeps readable cells and scrolls in its box.
  if (!wide) out.insert(4, " style=\"min-width:" + number_text((days + 1) * 28 + 48) + "px\"");
  // Position of a (day, hour) cell and of the totals in either orientation.
  auto box_of = [&](int day, int hour) {
    const int column = wide ? hour : day;
    const int row = wide ? day : hour;
    const int x =
        column < 0 ? label_width + columns * cell_width : label_width + column * cell_width;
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
    const std::string text = table.days[d].overflow ? "99" : two_digits(table.days[d].day);
    out += wide ? label(label_width - 6, box.y + cell_height / 2 + 4, text, "end")
                : label(box.x + cell_width / 2, head - 7, text);
  }
  const Box corner = box_of(-1, -1);
  out += label(corner.x + total_width / 2, head - 7, total_word);
  out += label(label_width - 6, corner.y + cell_height / 2 + 4, total_word, "end");

  const char* const hour_names[HOURS_PER_DAY] = {"00", "01", "02", "03", "04", "05", "06", "07",
                                                 "08", "09", "10", "11", "12", "13", "14", "15",
                                                 "16", "17", "18", "19", "20", "21", "22", "23"};
  std::string tooltip;
  auto tip = [&](std::string_view first, std::string_view second) -> std::string_view {
    if (!wide) return {};
    tooltip.assign(first);
    tooltip += ", ";
    tooltip += second;
    return tooltip;
  };
  for (int d = 0; d < days; ++d) {
    const DayRowFigures& row = table.days[d];
    const std::string day = row.overflow ? "99" : number_text(row.day);
    const std::string shown_day =
        row.overflow ? html_text(texts.overflow_day) : two_digits(row.day);
    for (int h = 0; h < HOURS_PER_DAY; ++h) {
      const char level[] = {'c', ' ', 'h',
                            static_cast<char>('0' + heat_level(row.hours[h], largest)), '\0'};
      put_cell(out, {box_of(d, h), day, h, tip(shown_day, hour_names[h])}, row.hours[h], level, 12);
    }
    put_cell(out, {box_of(d, -1), day, -1, tip(shown_day, total_word)}, row.total, "t", 12);
  }
  for (int h = 0; h < HOURS_PER_DAY; ++h)
    put_cell(out, {box_of(-1, h), "total", h, tip(total_word, hour_names[h])}, table.hour_totals[h],
             "t", 11);
  put_cell(out, {box_of(-1, -1), "total", -1, tip(total_word, total_word)}, table.total, "t g", 12);
  out += "</svg>";
  return out;
}

std::string hour_bars_svg(const DayHourFigures& table, const PageTexts& texts, char report) {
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
    out += "<g class=\"bar\"" + attribute("data-hour", h) + attribute("data-count", count) + ">";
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
