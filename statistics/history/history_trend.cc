#include "statistics/history/history_trend.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "platform/text_format.h"
#include "statistics/page/page_markup.h"
#include "texts/trend_texts.h"

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 124;
constexpr int SLOTS = 12;   // the most weeks a trend shows: the bars keep their width
constexpr int TOP = 16;     // room for the numbers above the bars
constexpr int BOTTOM = 30;  // room for the dates and the mark
constexpr int SIDE = 6;

// DD/MM of a YYYY-MM-DD date, as the reports write a day.
std::string day_month(std::string_view date) {
  return std::string(date.substr(8, 2)) + "/" + std::string(date.substr(5, 2));
}

// Numbers shrink to fit their slot, centred on their bar, so that neither reaches the next
// slot nor the chart's edge: a digit is at most about 0.64 of the font size wide in the
// fonts the page names. The size goes in a style, since the page's style sheet sets one for
// every SVG text. In tenths, so that a long number still fits (if tiny: its title holds it).
std::string font_size_for(std::size_t characters, int room, int largest) {
  const int tenths = room * 1000 / (static_cast<int>(characters) * 64);
  const int size = std::clamp(tenths, 10, largest * 10);
  std::string text = number_text(size / 10);
  if (size % 10 != 0) {
    text += '.';
    text += static_cast<char>('0' + size % 10);
  }
  return text;
}

enum class Measure { CONNECTIONS, MINUTES };

struct Series {
  char port;
  std::string name;                         // UTF-8, the latest the history gives
  std::vector<const TrendReport*> of_week;  // null where a week has no report of the port
};

std::vector<Series> series_of(const std::vector<TrendWeek>& weeks) {
  std::map<char, Series> by_port;
  for (std::size_t w = 0; w < weeks.size(); ++w) {
    for (const TrendReport& report : weeks[w].reports) {
      Series& series = by_port[report.port];
      series.port = report.port;
      series.of_week.resize(weeks.size(), nullptr);
      series.of_week[w] = &report;
      if (!report.name.empty() || series.name.empty()) series.name = report.name;
    }
  }
  std::vector<Series> ordered;
  if (const auto total = by_port.find(TOTAL_PORT); total != by_port.end()) {
    ordered.push_back(std::move(total->second));
    by_port.erase(total);
  }
  for (auto& [port, series] : by_port) ordered.push_back(std::move(series));
  for (Series& series : ordered) series.of_week.resize(weeks.size(), nullptr);
  return ordered;
}

std::string chart(const std::vector<TrendWeek>& weeks, const Series& series, Measure measure,
                  const TrendTexts& texts, std::string_view title) {
  const auto value_of = [&](const TrendReport* report) -> std::int64_t {
    if (report == nullptr) return 0;
    return measure == Measure::CONNECTIONS ? report->connections : report->minutes;
  };
  std::int64_t largest = 1;
  std::size_t widest = 1;
  for (const TrendReport* report : series.of_week) {
    if (report == nullptr) continue;
    largest = std::max(largest, value_of(report));
    widest = std::max(widest, number_text(value_of(report)).size());
  }
  const int count = static_cast<int>(weeks.size());
  const int slot = (WIDTH - 2 * SIDE) / std::max(count, SLOTS);
  const int first = WIDTH - SIDE - count * slot;  // this run's week always at the right
  const int bar = std::max(2, slot * 7 / 10);
  const int plot = HEIGHT - TOP - BOTTOM;
  const std::string value_font = font_size_for(widest, slot - 2, 10);
  const std::string date_font = font_size_for(5, slot - 2, 9);
  const std::string_view measure_name = measure == Measure::CONNECTIONS ? "connections" : "minutes";

  std::string out = "<svg class=\"trend\" viewBox=\"0 0 " + number_text(WIDTH) + " " +
                    number_text(HEIGHT) + "\" role=\"img\" data-port=\"" +
                    std::string(1, series.port) + "\" data-measure=\"" + std::string(measure_name) +
                    "\"><title>" + std::string(title) + "</title>";
  put_chart_ground(out, WIDTH, HEIGHT);
  out += "<line class=\"base\" x1=\"" + number_text(SIDE) + "\" y1=\"" + number_text(TOP + plot) +
         "\" x2=\"" + number_text(WIDTH - SIDE) + "\" y2=\"" + number_text(TOP + plot) + "\"/>";
  for (int w = 0; w < count; ++w) {
    const TrendReport* report = series.of_week[static_cast<std::size_t>(w)];
    const std::int64_t value = value_of(report);
    const bool now = w == count - 1;
    // In floating point: a number typed into the history may be as large as 64 bits hold.
    const int height = static_cast<int>(
        std::clamp(static_cast<double>(value) / static_cast<double>(largest), 0.0, 1.0) * plot);
    const int x = first + w * slot + (slot - bar) / 2;
    const int middle = first + w * slot + slot / 2;
    const std::string& from = weeks[static_cast<std::size_t>(w)].week.from;
    // A week without a report of the port has no figure: neither a bar nor a number.
    out += std::string("<g class=\"") + (now ? "week now" : "week") + "\" data-from=\"" + from +
           "\"" + (report == nullptr ? " data-missing=\"1\"" : " data-count=\"" + number_text(value) + "\"") +
           ">";
    if (report != nullptr) {
      out += "<rect x=\"" + number_text(x) + "\" y=\"" + number_text(TOP + plot - height) +
             "\" width=\"" + number_text(bar) + "\" height=\"" +
             number_text(std::max(height, value > 0 ? 1 : 0)) + "\" rx=\"1\"/>";
      out += "<text class=\"value\" x=\"" + number_text(middle) + "\" y=\"" +
             number_text(TOP + plot - height - 3) + "\" text-anchor=\"middle\" style=\"font-size:" +
             value_font + "px\">" + number_text(value) + "</text>";
    }
    out += "<text class=\"date\" x=\"" + number_text(middle) + "\" y=\"" +
           number_text(TOP + plot + 12) + "\" text-anchor=\"middle\" style=\"font-size:" +
           date_font + "px\">" + day_month(from) + "</text>";
    if (now) {
      out += "<path class=\"mark\" d=\"M" + number_text(middle - 4) + " " +
             number_text(HEIGHT - 2) + "h8l-4 -6z\"/>";
    }
    out += "<title>" + from + " - " + weeks[static_cast<std::size_t>(w)].to + " (" +
           html_of_utf8(weeks[static_cast<std::size_t>(w)].week.log) + ")" +
           (report == nullptr ? std::string() : ": " + number_text(value)) +
           (now ? ", " + html_text(texts.this_week) : std::string()) + "</title></g>";
  }
  out += "</svg>";
  return out;
}

}  // namespace

PageSection trend_page_section(const std::vector<TrendWeek>& weeks, const TrendTexts& texts) {
  std::string out = "<p>" + html_text(format_text(texts.intro, {HISTORY_FILE_NAME})) + "</p>";
  for (const Series& series : series_of(weeks)) {
    const std::string scope =
        series.port == TOTAL_PORT
            ? html_text(texts.all_ports)
            : html_text(format_text(texts.port, {std::string_view(&series.port, 1)})) + " " +
                  html_of_utf8(series.name);
    out += "<div class=\"trend-row\" data-port=\"" + std::string(1, series.port) + "\"><h3>" +
           scope + "</h3><div class=\"trend-charts\">";
    for (const Measure measure : {Measure::CONNECTIONS, Measure::MINUTES}) {
      const std::string title =
          html_text(measure == Measure::CONNECTIONS ? texts.connections : texts.minutes);
      out += "<figure><figcaption>" + title + "</figcaption>" +
             chart(weeks, series, measure, texts, scope + ", " + title) + "</figure>";
    }
    out += "</div></div>";
  }
  return PageSection{"trend", html_text(texts.heading), std::move(out)};
}
