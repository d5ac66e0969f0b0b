/*
 * Builds one HTML page from a run's figures and hands it to a sink in parts. write_report_page
 * fixes the order of the reports and the list of contents, then writes the head with its style
 * sheet, the extra sections, a section for each report and the legend. The helpers return or
 * append finished HTML, so what one passes to another must already be escaped. The text gathers in
 * a single PageOut, which goes down as far as the users tables because these can be handed on
 * between rows. Its finish() has to come last.
 */
#include "statistics/page/report_page.h"

#include <algorithm>

#include "platform/text_format.h"
#include "platform/version.h"
#include "statistics/page/page_charts.h"
#include "statistics/page/page_markup.h"
#include "statistics/reports/report_fields.h"
#include "texts/page_texts.h"
#include "texts/report_texts.h"

namespace {

// Light and dark palettes, a layout that folds its tables into cards below 640 px, and a
// print form in the light palette with the wide heat maps.
constexpr std::string_view STYLE = R"(
:root{color-scheme:light dark;--bg:#fff;--fg:#1d232a;--muted:#58626e;--line:#d3d9e0;--card:#f4f6f9;
--bar:#2f6db3;--sent:#d98024;--h1:#dcebf8;--h2:#a9cdee;--h3:#6aa7de;--h4:#2f74bd;--h5:#184a85;
--on-light:#1d232a;--on-dark:#fff}
@media (prefers-color-scheme:dark){:root{--bg:#14181d;--fg:#e4e8ed;--muted:#9aa5b1;--line:#38414b;
--card:#1e242b;--bar:#5d9be0;--sent:#e59a4c;--h1:#1d3550;--h2:#23507e;--h3:#2f6fae;--h4:#4f93d8;
--h5:#8cc0f2;--on-light:#e4e8ed;--on-dark:#0c1117}}
*{box-sizing:border-box}
html{-webkit-text-size-adjust:100%}
body{margin:0 auto;max-width:1240px;padding:12px 14px 40px;background:var(--bg);color:var(--fg);
font:15px/1.45 system-ui,-apple-system,"Segoe UI",sans-serif;overflow-wrap:anywhere}
h1{font-size:1.5em;margin:.4em 0 .2em}h2{font-size:1.3em;margin:1.6em 0 .4em;padding-top:.6em;
border-top:2px solid var(--line)}h3{font-size:1.05em;margin:1.2em 0 .4em}
p.meta{margin:.1em 0;color:var(--muted)}
nav ul{padding-left:1.2em;margin:.3em 0}
a{color:var(--bar)}
svg{display:block;width:100%;height:auto;max-width:100%}
svg text{fill:var(--fg);font-family:system-ui,sans-serif;font-size:12px}
svg text.axis{fill:var(--muted)}
.heat{display:grid;grid-template-columns:4.6em repeat(24,minmax(0,1fr)) 3.4em;gap:2px;
font-size:12px;font-variant-numeric:tabular-nums;min-width:640px}
.heat i{font-style:normal;background:var(--card);text-align:center;padding:5px 0;min-height:2.2em;
min-width:0;overflow:hidden;white-space:nowrap}
.heat .a,.heat .d{background:none;color:var(--muted)}.heat .d{text-align:right;padding-right:5px}
.heat .q{font-style:italic;opacity:.7}.heat .o{color:var(--sent)}.heat .b,.bars .b text{font-weight:700;color:var(--fg)}
.heat .t{font-weight:600}.heat .h1{background:var(--h1)}.heat .h2{background:var(--h2)}
.heat .h3{background:var(--h3)}.heat .h4{background:var(--h4);color:var(--on-dark)}
.heat .h5{background:var(--h5);color:var(--on-dark)}
.scroll{overflow-x:auto}
.bars{max-width:440px}.bars rect{fill:var(--bar)}.bars .b rect{fill:var(--sent)}
.busiest{background:var(--card);border-left:4px solid var(--sent);padding:6px 12px;margin:.6em 0;
display:flex;flex-wrap:wrap;gap:4px 28px}.busiest p{margin:0}.busiest strong{color:var(--muted);font-weight:600}
p.top{margin:.8em 0 0;font-size:.9em}
.split{height:10px;min-width:60px}.split .r{fill:var(--bar)}.split .s{fill:var(--sent)}
.key{display:inline-block;width:.8em;height:.8em;vertical-align:middle;margin:0 .25em 0 .6em}
.key.r{background:var(--bar)}.key.s{background:var(--sent)}
.pair{display:grid;grid-template-columns:minmax(0,1fr) minmax(0,1fr);gap:0 28px}
dl.figures{display:grid;grid-template-columns:minmax(0,1fr) auto;gap:2px 14px;margin:0}
dl.figures dt{color:var(--muted)}dl.figures dd{margin:0;text-align:right;font-variant-numeric:tabular-nums}
dl.legend{display:grid;grid-template-columns:auto minmax(0,1fr);gap:0 10px;font-size:.9em}
dl.legend dd{margin:0}
table{border-collapse:collapse;width:100%;font-variant-numeric:tabular-nums;font-size:.92em}
th,td{padding:3px 6px;border-bottom:1px solid var(--line);text-align:right}
th:first-child,td:first-child{text-align:left}
th{background:var(--card);font-weight:600;overflow-wrap:normal}
td{white-space:nowrap}td.wide{width:35%}
tr.sum td{font-weight:600;border-top:2px solid var(--line)}
td.z{color:var(--muted)}table.users td:empty::after{content:"."}table.users td:empty{color:var(--muted)}
.note{color:var(--sent);font-weight:600}
.trend-charts{display:grid;grid-template-columns:repeat(auto-fit,minmax(240px,1fr));gap:4px 24px}
.trend-charts figure{margin:0;min-width:0}.trend-charts figcaption{color:var(--muted);font-size:.9em}
.trend .ground{fill:var(--card)}.trend .week rect{fill:var(--bar)}.trend .week.now rect,.trend .mark{fill:var(--sent)}
.trend .base{stroke:var(--line)}
@media (max-width:640px){
.heat{min-width:0;grid-auto-flow:column;grid-template-columns:none;grid-template-rows:repeat(26,auto);
grid-auto-columns:minmax(2.8em,1fr)}.heat i{padding:3px 0;min-height:0}.heat .d{text-align:center;padding:0;white-space:normal}
.pair{grid-template-columns:minmax(0,1fr)}
table.cards thead{display:none}table.cards,table.cards tbody,table.cards tr{display:block;width:100%}
table.cards tr{border:1px solid var(--line);border-radius:6px;margin:0 0 8px;padding:4px 6px;
display:grid;grid-template-columns:repeat(auto-fill,minmax(96px,1fr));gap:0 10px}
table.cards td{border:0;padding:1px 0;text-align:left;display:flex;flex-wrap:wrap;justify-content:space-between;
gap:0 4px;min-width:0;white-space:normal}table.rows td{grid-column:1/-1}
table.cards td::before{content:attr(data-label);color:var(--muted)}
table.cards td:first-child{grid-column:1/-1;font-weight:600}table.cards td:first-child::before{content:none}
table.cards td.z,table.cards td:empty{display:none}table.cards td.wide{grid-column:1/-1}}
@media print{:root{--bg:#fff;--fg:#000;--muted:#444;--line:#bbb;--card:#f2f2f2;--bar:#2f6db3;
--sent:#d98024;--h1:#dcebf8;--h2:#a9cdee;--h3:#6aa7de;--h4:#2f74bd;--h5:#184a85;--on-dark:#fff}
body{max-width:none;padding:0}nav,p.top{display:none}
section,svg,table{break-inside:avoid}h2{break-before:page}}
)";

// Tag, content and attributes go in as they are, so the content must already be HTML. Attributes
// bring their own leading space, as in " class=\"meta\"", because none is added after the tag.
std::string element(std::string_view tag, std::string_view content,
                    std::string_view attributes = "") {
  return "<" + std::string(tag) + std::string(attributes) + ">" + std::string(content) + "</" +
         std::string(tag) + ">";
}

// One term and its value for a dl element; both must already be HTML.
std::string figure(std::string_view label, std::string_view value) {
  return element("dt", label) + element("dd", value);
}

// Only spaces are cut, not tabs or line ends. Text of nothing but spaces gives an empty string
// before the last search, which can then rely on finding a character: "  ab " has its first at 2
// and its last at 3, so two are kept.
std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The section's id and the link to it in the contents both come from here, so they cannot drift
// apart. The number is the letter's distance from '@': '@' gives port-0, A gives port-1 and C
// gives port-3.
std::string report_id(const ReportFigures& report) {
  return report.per_port ? "port-" + std::to_string(report.letter == '@' ? 0 : report.letter - '@')
                         : "total";
}

// Returns HTML for both the section's heading and its entry in the contents, so neither may escape
// it again. The dash is added as an entity after the escaping, and a description of only spaces
// leaves it out.
std::string report_heading(const ReportFigures& report, const PageTexts& texts) {
  if (!report.per_port) return html_text(texts.all_ports);
  std::string heading = html_text(format_text(texts.port, {report.port_name})) + " (" +
                        std::string(1, report.letter) + ")";
  if (!trimmed(report.port_description).empty())
    heading += " &#8212; " + html_text(trimmed(report.port_description));
  return heading;
}

// The unit is the first part of the report's own label, up to its comma; without a comma find
// gives npos and substr keeps the whole label. The same time follows in brackets, as minutes_text
// writes it.
std::string minutes_value(std::int64_t minutes, const ReportTexts& report_texts) {
  const std::string_view word = label_of(report_texts.minutes_open);
  return number_text(minutes) + " " + html_text(word.substr(0, word.find(','))) + " (" +
         trimmed(minutes_text(minutes)) + ")";
}

// The labels are the text report's own line starts passed through label_of, so page and report use
// the same words. The result is a whole dl element.
std::string summary_list(const ReportFigures& report, const ReportTexts& rt) {
  const SummaryFigures& s = report.summary;
  std::string out =
      figure(html_text(label_of(rt.total_time_start)), minutes_value(s.connection_minutes, rt));
  // One entry for each port's share, right below the total time that it is a share of. Without
  // shares the list simply goes on.
  for (const PortShareFigures& port : s.ports)
    out +=
        figure(html_text(label_of(rt.port_time_start)) + " " + html_text(trimmed(port.description)),
               minutes_value(port.minutes, rt) + ", " + number_text(port.percent) + " %");
  out += figure(
      html_text(label_of(rt.mean_time_start)),
      number_text(s.mean_minutes_per_connection) + " " + html_text(label_of(rt.mean_time_end)));
  out += figure(html_text(label_of(rt.user_time_start)),
                number_text(s.mean_minutes_per_user) + " " + html_text(label_of(rt.user_time_end)));
  out += figure(html_text(label_of(rt.messages_killed_start)), number_text(s.messages_killed));
  out += figure(html_text(label_of(rt.messages_read_start)), number_text(s.messages_read));
  // The mark for more users than counted is written as an entity, since this value does not pass
  // through html_text.
  out += figure(html_text(label_of(rt.users_start)),
                (s.users_more ? "&gt;" : "") + number_text(s.users));
  // The log's line count is optional, and its entry is left out when there is none, not shown as
  // 0.
  if (s.log_lines)
    out += figure(html_text(label_of(rt.log_lines_start)), number_text(*s.log_lines));
  return element("dl", out, " class=\"figures\"");
}

// These figures come from the same SummaryFigures as summary_list, but make a list of their own
// because the section puts them under a separate heading.
std::string forwarding_list(const SummaryFigures& s, const ReportTexts& rt) {
  std::string out =
      figure(html_text(label_of(rt.forwarded_start)), number_text(s.messages_forwarded));
  out += figure(html_text(label_of(rt.received_forward_start)),
                number_text(s.messages_received_forward));
  out += figure(html_text(label_of(rt.received_reverse_start)),
                number_text(s.messages_received_reverse));
  out += figure(html_text(label_of(rt.refused_start)), number_text(s.messages_refused));
  return element("dl", out, " class=\"figures\"");
}

// A heading and the table's heat map.
void put_heat_map_section(std::string& out, const DayHourFigures& table, const RunFigures& run,
                          const PageTexts& texts, const ReportFigures& report,
                          std::string_view name, std::string_view heading) {
  out += "<h3>";
  put_html(out, label_of(heading));
  out += "</h3>";
  // The table is known by its address, not its content: only the report's own connections carry
  // the busiest day, and the forwards get -1 for none. A copy of the connections passed here would
  // lose the mark.
  put_heat_map(out, table, run, texts, report.letter, name,
               &table == &report.connections ? report.busiest.day : -1);
}

// Declared ahead because origin_row calls it before its definition. The default class can stand
// only here, since C++ does not allow it to be repeated at the definition.
std::string labelled_cell(std::string_view label, std::string_view value,
                          std::string_view cell_class = "");

// The name must come as HTML. The row's four cells have to keep the order of the heads in
// origins_table.
std::string origin_row(std::string_view name, const OriginFigures& origin, const PageTexts& texts) {
  // A count with its percentage, such as "12 (40 %)", in a cell that carries its own label for the
  // card form.
  auto share = [](std::string_view label, std::int64_t value, std::int64_t percent) {
    return labelled_cell(label, number_text(value) + " (" + number_text(percent) + " %)");
  };
  return element("tr",
                 element("td", name) +
                     share(html_text(texts.messages), origin.messages, origin.percent) +
                     share(html_text(texts.bulletins), origin.bulletins, origin.bulletins_percent) +
                     share(html_text(texts.personal), origin.personal, origin.personal_percent));
}

std::string origins_table(const OriginsFigures& origins, const PageTexts& texts) {
  std::string head = element("th", "") + element("th", html_text(texts.messages)) +
                     element("th", html_text(texts.bulletins)) +
                     element("th", html_text(texts.personal));
  std::string body = origin_row(html_text(origins.home_area), origins.home, texts) +
                     origin_row(html_text(texts.foreign), origins.foreign, texts);
  // The sum row has a figure for the messages only. Two empty cells keep it at four columns, and
  // their class z makes the style sheet hide them in the card form.
  body += element("tr",
                  element("td", html_text(texts.total)) +
                      labelled_cell(html_text(texts.messages), number_text(origins.received)) +
                      labelled_cell("", "", "z") + labelled_cell("", "", "z"),
                  " class=\"sum\"");
  return element("table", element("thead", element("tr", head)) + element("tbody", body),
                 " class=\"cards rows\"");
}

// Opens a cell whose card on a phone shows `label`.
void put_labelled_open(std::string& out, std::string_view label, std::string_view cell_class = "") {
  // The label stands inside a quoted attribute, which the style sheet reads with attr(data-label),
  // so it must already be escaped. The caller writes the content and the closing td.
  put(out, "<td data-label=\"", label, "\"");
  if (!cell_class.empty()) put(out, " class=\"", cell_class, "\"");
  out += '>';
}

std::string labelled_cell(std::string_view label, std::string_view value,
                          std::string_view cell_class) {
  std::string cell;
  put_labelled_open(cell, label, cell_class);
  put(cell, value, "</td>");
  return cell;
}

void put_labelled_number(std::string& out, std::string_view label, std::int64_t value) {
  put_labelled_open(out, label);
  put_number(out, value);
  out += "</td>";
}

void put_partners_table(std::string& out, const ReportFigures& report, const PageTexts& texts) {
  // The busiest partner's messages, received and sent together, are the common scale of all the
  // bars: with partners of 30 + 10 and 5 + 5 it is 40. It stays 0 when nobody exchanged a message.
  std::int64_t largest = 0;
  for (const PartnerFigures& p : report.partners)
    largest = std::max(largest, p.messages_received + p.messages_sent);
  // Escaped once here, because the rows use them again and again. The order is that of the
  // columns, and the indexes 1 to 6 below depend on it; label 0 serves the head only, as the card
  // form shows a row's first cell without a label.
  const std::string labels[] = {html_text(texts.partner),        html_text(texts.received_messages),
                                html_text(texts.received_bytes), html_text(texts.sent_messages),
                                html_text(texts.sent_bytes),     html_text(texts.bits_per_second),
                                html_text(texts.messages)};
  out += "<table class=\"cards rows\"><thead><tr>";
  for (const std::string& label : labels) put_element(out, "th", label);
  out += "</tr></thead><tbody>";
  for (const PartnerFigures& p : report.partners) {
    out += p.overflow ? "<tr class=\"others\"><td>" : "<tr><td>";
    put_html(out, p.call);
    out += "</td>";
    put_labelled_number(out, labels[1], p.messages_received);
    put_labelled_number(out, labels[2], p.bytes_received);
    put_labelled_number(out, labels[3], p.messages_sent);
    put_labelled_number(out, labels[4], p.bytes_sent);
    // The rate is optional. Without one the cell says so in words, which keeps it apart from a
    // measured rate of 0.
    if (p.bits_per_second) {
      put_labelled_number(out, labels[5], *p.bits_per_second);
    } else {
      put_labelled_open(out, labels[5]);
      put_html(out, texts.not_computed);
      out += "</td>";
    }
    // The class gives the bar 35 % of the table's width, and a full line of its own in the card
    // form.
    put_labelled_open(out, labels[6], "wide");
    put_split_bar(out, p.messages_received, p.messages_sent, largest);
    out += "</td></tr>";
  }
  out += "</tbody></table><p class=\"meta\"><span class=\"key r\"></span>";
  put_html(out, texts.received);
  out += "<span class=\"key s\"></span>";
  put_html(out, texts.sent);
  out += "</p>";
}

// The card labels of the users tables' cells, once for the page: a table of 300 users
// holds 5400 cells, too many to carry each its label.
std::string users_card_labels(const PageTexts& texts) {
  std::string out =
      "table.users td:nth-child(2)::before{content:\"" + html_text(texts.minutes) + "\"}";
  // nth-child counts from 1, and the call and the minutes take the first two columns, so function
  // f is column f + 3. A new column before the functions would shift all of these rules.
  for (int f = 0; f < USER_FUNCTION_COUNT; ++f) {
    const std::string column = "table.users td:nth-child(" + number_text(f + 3) + ")::before";
    out += column + "{content:\"" + std::string(function_heading(f, true)) + "\"}";
    // This column has another meaning in the table over all ports, which carries the class `all`.
    // substr(12) takes off "table.users " with its space, so that the rest can follow the longer
    // selector, which wins over the general rule by its extra class. A change to the prefix above
    // must change the 12.
    if (f == FN_XF_MK)
      out += "table.users.all " + column.substr(12) + "{content:\"" +
             std::string(function_heading(f, false)) + "\"}";
  }
  return out;
}

// The class z greys a zero in the table and hides it in the card form. It is up to the caller to
// set it; the value itself is not looked at.
void put_number_cell(RowBuffer& row, std::int64_t value, bool zero = false) {
  if (zero)
    row.text("<td class=\"z\">");
  else
    row.text("<td>");
  row.number(value);
  row.text("</td>");
}

// The page's text on its way to its file: a part is handed on once it holds TEXT_PART bytes,
// so that memory holds a part of the page, never all of it.
class PageOut {
 public:
  // Room for two parts, because text goes past TEXT_PART before the next check and should seldom
  // make the string grow.
  explicit PageOut(const TextSink& sink) : sink_(sink) { text.reserve(2 * TEXT_PART); }
  // Called only between finished pieces, such as rows and sections. The text can therefore be
  // longer than TEXT_PART when it is handed on.
  void part_done() {
    if (text.size() >= TEXT_PART) hand_on();
  }
  // Has to be called after the last append: nothing else hands on a rest shorter than TEXT_PART,
  // and there is no destructor to do it. An empty rest does not reach the sink.
  void finish() {
    if (!text.empty()) hand_on();
  }

  // Open to the writers, which append to it directly and hold references to it across part_done().
  std::string text;

 private:
  // The string is emptied in place and never replaced, so those references stay good. The sink
  // must take what it needs during the call, since the text is gone right after.
  void hand_on() {
    sink_(text);
    text.clear();
  }
  // Only a reference, so the sink must outlive this object.
  const TextSink& sink_;
};

// The rows are written in place: a page may hold ten tables of 300 users.
void put_users_table(PageOut& page, const ReportFigures& report, const PageTexts& texts) {
  std::string& out = page.text;
  // The class `all` selects the second label that users_card_labels writes for the shared column.
  out += report.per_port ? "<table class=\"cards users\">" : "<table class=\"cards users all\">";
  out += "<thead><tr>";
  put_element(out, "th", html_text(texts.user));
  put_element(out, "th", html_text(texts.minutes));
  for (int f = 0; f < USER_FUNCTION_COUNT; ++f)
    put_element(out, "th", function_heading(f, report.per_port));
  out += "</tr></thead><tbody>";
  // Writes one user or the sum. The sum has its own name in place of a call, and it shows its
  // zeros as numbers.
  const auto put_row = [&](const UserFigures& user, bool totals) {
    out += totals ? "<tr class=\"sum\"><td>" : "<tr><td>";
    put_html(out, totals ? texts.total : user.call);
    // The numbers of a row, 17 cells, in one append.
    RowBuffer cells(out);
    cells.text("</td>");
    // Under a minute shows as the report's "<1".
    if (totals || user.minutes != 0)
      put_number_cell(cells, user.minutes);
    else
      cells.text("<td>&lt;1</td>");
    // A user's count of 0 is an empty cell, which the style sheet shows as a dot.
    for (const std::int64_t count : user.functions) {
      // The sum's zero is a number cell of class z, not an empty cell, so no dot stands for it.
      if (!totals && count == 0)
        cells.text("<td></td>");
      else
        put_number_cell(cells, count, count == 0);
    }
    cells.text("</tr>");
    // The buffered cells must reach the page's text before part_done() may hand it on. In the
    // other order the row's start could go out alone and the buffer would still hold its end.
    cells.flush();
    page.part_done();
  };
  for (const UserFigures& user : report.users) put_row(user, false);
  // Written even when there are no users, so the table has at least this row.
  put_row(report.user_totals, true);
  out += "</tbody></table>";
  // One user has a sentence of its own, because the general one only takes a number.
  put_element(
      out, "p",
      html_text(report.users_listed == 1 ? texts.one_user_listed
                                         : format_text(texts.users_listed, {report.users_listed})),
      " class=\"meta\"");
}

// The target is the id of the nav element in write_report_page. The print form hides these links
// together with the contents.
std::string back_link(const PageTexts& texts) {
  return "<p class=\"top\"><a href=\"#contents\">" + html_text(texts.back_to_contents) + "</a></p>";
}

// What stands out in a report, above its tables: the busiest hour and day, the users with the
// most connections and the most minutes.
std::string busiest_box(const RunFigures& run, const ReportFigures& report,
                        const PageTexts& texts) {
  const BusiestFigures& busiest = report.busiest;
  // A negative hour means that there is no busiest one, and then the whole box is left out.
  if (busiest.hour < 0) return {};
  const std::string count_word = " " + html_text(texts.connections);
  // The hour is shown as a span: 10 gives 10–11 h and 23 gives 23–24 h.
  std::string out =
      element("p", element("strong", html_text(texts.busiest_hour)) + " " +
                       number_text(busiest.hour) + "&#8211;" + number_text(busiest.hour + 1) +
                       " h, " + number_text(busiest.hour_connections) + count_word);
  if (busiest.day >= 0) {
    // The one index serves both the report's days and the run's, so the two lists must run in
    // step.
    const auto d = static_cast<std::size_t>(busiest.day);
    std::string day = html_text(report.connections.days[d].label);
    // The weekday and date are used only if the run has this day and knows its weekday; otherwise
    // the report's own day label stays.
    if (d < run.days.size() && run.days[d].weekday >= 0) {
      const std::string& date = run.days[d].date;
      // Cuts day and month out of a year-first date: "1991-12-14" gives 14 from position 8 and 12
      // from position 5, shown as 14/12.
      day = html_text(texts.weekdays[static_cast<std::size_t>(run.days[d].weekday)]) + " " +
            date.substr(8, 2) + "/" + date.substr(5, 2);
    }
    out += element("p", element("strong", html_text(texts.busiest_day)) + " " + day + ", " +
                            number_text(busiest.day_connections) + count_word);
  }
  // `order` holds positions in report.users, not calls, so that list must not be sorted anew after
  // the busiest figures are made. An empty order gives no paragraph at all.
  const auto users = [&](std::string_view heading, const std::vector<std::size_t>& order,
                         bool minutes) {
    std::string list;
    for (const std::size_t u : order) {
      const UserFigures& user = report.users[u];
      if (!list.empty()) list += ", ";
      list += html_text(user.call) + " (" +
              number_text(minutes ? user.minutes : user.functions[FN_NBC]) + ")";
    }
    return list.empty() ? std::string()
                        : element("p", element("strong", html_text(heading)) + " " + list);
  };
  out += users(texts.most_connections, busiest.users_by_connections, false);
  out += users(texts.most_minutes, busiest.users_by_minutes, true);
  return element("div", out, " class=\"busiest\"");
}

void put_report_section(PageOut& page, const RunFigures& run, const ReportFigures& report,
                        const ReportTexts& rt, const PageTexts& texts) {
  // Stays valid through the whole section, although put_users_table may hand on and empty the text
  // on the way. What is appended afterwards simply starts the next part.
  std::string& out = page.text;
  put(out, "<section class=\"report\" id=\"", report_id(report), "\">");
  put_element(out, "h2", report_heading(report, texts));
  out += busiest_box(run, report, texts);
  put_heat_map_section(out, report.connections, run, texts, report, "connections",
                       rt.table_heading);
  out += "<div class=\"pair\"><div>";
  put_element(out, "h3", html_text(texts.connections_by_hour));
  put_hour_bars(out, report.connections, texts, report.letter, report.busiest.hour);
  out += "</div><div>";
  put_element(out, "h3", html_text(texts.summary));
  out += summary_list(report, rt);
  put_element(out, "h3", html_text(texts.forwarding));
  out += forwarding_list(report.summary, rt);
  out += "</div></div>";

  // A report without forwards gets a sentence in place of an empty heat map.
  if (report.forwards.total > 0) {
    put_heat_map_section(out, report.forwards, run, texts, report, "forwards", rt.forwards_heading);
  } else {
    put_element(out, "p", html_text(texts.no_forwards), " class=\"meta\"");
  }
  // The origins are optional, and without them their heading is left out too.
  if (report.origins) {
    put_element(out, "h3", html_text(texts.origins));
    out += origins_table(*report.origins, texts);
  }
  put_element(out, "h3", html_text(texts.partners));
  if (report.partners.empty())
    put_element(out, "p", html_text(texts.no_partners), " class=\"meta\"");
  else
    put_partners_table(out, report, texts);
  if (report.partners_overflow)
    put_element(out, "p", html_text(label_of(rt.forwarded_calls_overflow)), " class=\"note\"");

  put_element(out, "h3", html_text(label_of(rt.functions_heading)));
  if (report.users.empty()) put_element(out, "p", html_text(texts.no_users), " class=\"meta\"");
  // Takes the page, not only its text, because it hands on finished parts between its rows. It
  // runs without users too, below the sentence that says so, for the sum row.
  put_users_table(page, report, texts);
  if (report.users_overflow)
    put_element(out, "p", html_text(label_of(rt.users_overflow)), " class=\"note\"");
  put(out, back_link(texts), "</section>\n");
}

// The meaning of every column, once for all the reports: the shared column's two meanings
// both, and the time column under the heading the tables give it.
std::string legend_section(const ReportTexts& rt, const PageTexts& texts) {
  // Splits a legend line at its first colon into term and meaning. Without a colon both positions
  // are held at the line's length, so the whole line is the term and the meaning is empty; a start
  // beyond the length would make substr throw.
  const auto entry = [](std::string_view line) {
    const std::size_t colon = std::min(line.find(':'), line.size());
    return figure(html_text(label_of(line.substr(0, colon))),
                  html_text(trimmed(line.substr(std::min(colon + 1, line.size())))));
  };
  const std::string_view time = rt.legend_time;
  // Only the meaning is taken from this line. Without a colon npos + 1 wraps round to 0, so the
  // whole line is taken as the meaning.
  std::string legend =
      figure(html_text(texts.minutes),
             html_text(trimmed(time.substr(std::min(time.find(':') + 1, time.size())))));
  for (int f = 0; f < USER_FUNCTION_COUNT; ++f) {
    legend += entry(rt.legend_functions[f]);
    if (f == FN_XF_MK) legend += entry(rt.legend_messages_killed);
  }
  return "<section id=\"legend\">" + element("h2", html_text(label_of(rt.legend_title))) +
         element("dl", legend, " class=\"legend\"") + back_link(texts) + "</section>\n";
}

// The report over all ports first: it is the one most readers want.
std::vector<const ReportFigures*> page_order(const RunFigures& figures) {
  std::vector<const ReportFigures*> order;
  for (const ReportFigures& report : figures.reports)
    if (!report.per_port) order.push_back(&report);
  for (const ReportFigures& report : figures.reports)
    if (report.per_port) order.push_back(&report);
  return order;
}

}  // namespace

// The id, heading and body of an extra section go in as they are, so they must already be HTML,
// and an id must differ from those of the reports, "contents" and "legend".
void write_report_page(const TextSink& sink, const RunFigures& figures,
                       const ReportTexts& report_texts, const PageTexts& texts,
                       const std::vector<PageSection>& extra_sections) {
  const std::string title = html_text(format_text(texts.title, {figures.bbs}));
  const std::vector<const ReportFigures*> order = page_order(figures);
  // Made before anything is written, since the contents stand above the sections they link to.
  // Both loops run in the order in which the sections follow below.
  std::string contents;
  for (const PageSection& section : extra_sections)
    contents += element("li", element("a", section.heading, " href=\"#" + section.id + "\""));
  for (const ReportFigures* report : order)
    contents += element("li", element("a", report_heading(*report, texts),
                                      " href=\"#" + report_id(*report) + "\""));
  contents += element(
      "li", element("a", html_text(label_of(report_texts.legend_title)), " href=\"#legend\""));

  PageOut page(sink);
  std::string& out = page.text;
  put(out, "<!DOCTYPE html>\n<html lang=\"", html_text(texts.language),
      "\">\n<head>\n"
      "<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"generator\" content=\"trafsum ",
      SUITE_VERSION, "\">\n");
  // The style sheet is part of the page, so the file needs no other file beside it. The users
  // tables' labels are joined on here because they depend on the language.
  out += element("title", title) + "\n<style>" + std::string(STYLE) + users_card_labels(texts) +
         "</style>\n</head>\n<body>\n";
  out += "<header>" + element("h1", title);
  out += element("p",
                 html_text(label_of(report_texts.period_start)) + " " +
                     html_text(figures.first_day) + html_text(report_texts.period_to) +
                     html_text(figures.last_day) + "/" + html_text(figures.year_text),
                 " class=\"meta\"");
  // The log's name is UTF-8, unlike the texts that go through html_text, so it has a conversion of
  // its own.
  out += element("p",
                 html_text(texts.log) + " " + html_of_utf8(name_as_typed(figures.log_typed)) +
                     " &#183; " + html_text(label_of(report_texts.log_lines_start)) + " " +
                     number_text(figures.lines),
                 " class=\"meta\"");
  out += element("p", html_text(format_text(texts.made, {figures.made})), " class=\"meta\"");
  out += "</header>\n";
  out += element("nav", element("h3", html_text(texts.contents)) + element("ul", contents),
                 " id=\"contents\"") +
         "\n<main>\n";
  for (const PageSection& section : extra_sections) {
    put(out, "<section id=\"", section.id, "\">");
    put_element(out, "h2", section.heading);
    put(out, section.body, back_link(texts), "</section>\n");
    // A check after each section, so that a long row of them does not pile up in memory.
    page.part_done();
  }
  for (const ReportFigures* report : order) {
    put_report_section(page, figures, *report, report_texts, texts);
    page.part_done();
  }
  put(out, legend_section(report_texts, texts), "</main>\n</body>\n</html>\n");
  // Hands on what is left, with the closing tags in it; without this call the page would lack its
  // end.
  page.finish();
}
