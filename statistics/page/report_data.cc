/*
 * Writes the run's figures as one JSON object: the run's own fields, its days, one object for each
 * report and, when given, the history. The write_ functions share a single JsonWriter and must be
 * called in the order of the output, with each begin matched by its end. Some of them write a
 * whole value after the caller's key, others add fields to an object that the caller has opened.
 * The list of days is passed down because the report tables refer to it by index.
 */
#include "statistics/page/report_data.h"

#include <array>
#include <charconv>
#include <optional>
#include <set>

#include "platform/cp437.h"
#include "statistics/page/json_writer.h"
#include "statistics/page/page_markup.h"

namespace {

// The rows are the log's days in order, then the overflow day.
void write_day_hours(JsonWriter& out, const DayHourFigures& table,
                     const std::vector<DayFigures>& dates) {
  out.begin_object();
  out.key("days");
  out.begin_array();
  for (std::size_t i = 0; i < table.days.size(); ++i) {
    const DayRowFigures& row = table.days[i];
    out.begin_object();
    out.field("day", row.day);
    // Row i of the table belongs to day i of the run. The overflow row stands for no single day
    // and gets no date.
    if (!row.overflow && i < dates.size()) out.field("date", dates[i].date);
    out.key("hours");
    out.numbers(row.hours);
    out.field("total", row.total);
    // Written when true and left out otherwise, so a reader takes a missing flag as false. The
    // other overflow and "more" flags follow the same rule.
    if (row.overflow) out.field("overflow", true);
    out.end_object();
  }
  out.end_array();
  out.key("hour_totals");
  out.numbers(table.hour_totals);
  out.field("total", table.total);
  out.end_object();
}

void write_summary(JsonWriter& out, const SummaryFigures& summary) {
  out.begin_object();
  out.field("connection_minutes", summary.connection_minutes);
  // Without ports the key still appears, with an empty array, if the summary has a count of log
  // lines; if it has neither, the key is left out.
  if (!summary.ports.empty() || summary.log_lines) {
    out.key("port_minutes");
    out.begin_array();
    for (const PortShareFigures& port : summary.ports) {
      out.begin_object();
      // A view of exactly one character, as the letter is a single char without a closing zero
      // byte.
      out.field("letter", std::string_view(&port.letter, 1));
      out.cp437_field("description", port.description);
      out.field("minutes", port.minutes);
      out.field("percent", port.percent);
      out.end_object();
    }
    out.end_array();
  }
  out.field("connections", summary.connections);
  out.field("mean_minutes_per_connection", summary.mean_minutes_per_connection);
  out.field("mean_minutes_per_user", summary.mean_minutes_per_user);
  out.field("messages_killed", summary.messages_killed);
  out.field("messages_read", summary.messages_read);
  out.field("users", summary.users);
  if (summary.users_more) out.field("users_more", true);
  if (summary.log_lines) out.field("log_lines", *summary.log_lines);
  out.field("messages_forwarded", summary.messages_forwarded);
  out.field("messages_received_forward", summary.messages_received_forward);
  out.field("messages_received_reverse", summary.messages_received_reverse);
  out.field("messages_refused", summary.messages_refused);
  out.end_object();
}

// Adds its fields to the object the caller has open, so that the home part can put its area before
// them and the foreign part can do without one.
void write_origin_figures(JsonWriter& out, const OriginFigures& origin) {
  out.field("messages", origin.messages);
  out.field("percent", origin.percent);
  out.field("bulletins", origin.bulletins);
  out.field("bulletins_percent", origin.bulletins_percent);
  out.field("personal", origin.personal);
  out.field("personal_percent", origin.personal_percent);
}

void write_origins(JsonWriter& out, const OriginsFigures& origins) {
  out.begin_object();
  out.field("received", origins.received);
  out.key("home");
  out.begin_object();
  out.cp437_field("area", origins.home_area);
  write_origin_figures(out, origins.home);
  out.end_object();
  out.key("foreign");
  out.begin_object();
  write_origin_figures(out, origins.foreign);
  out.end_object();
  out.end_object();
}

void write_partners(JsonWriter& out, const std::vector<PartnerFigures>& partners) {
  out.begin_array();
  for (const PartnerFigures& partner : partners) {
    out.begin_object();
    out.cp437_field("call", partner.call);
    out.field("messages_received", partner.messages_received);
    out.field("bytes_received", partner.bytes_received);
    out.field("messages_sent", partner.messages_sent);
    out.field("bytes_sent", partner.bytes_sent);
    out.key("bits_per_second");
    // A missing rate is written as null rather than left out, so each partner has this key.
    if (partner.bits_per_second)
      out.number(*partner.bits_per_second);
    else
      out.null();
    if (partner.overflow) out.field("overflow", true);
    out.end_object();
  }
  out.end_array();
}

// The keys of a report's function columns, made once for all its user rows: the
// connections, then each column under its heading.
JsonKeys function_keys(bool per_port) {
  // Indexed by function number like a user's `functions`, so that each key meets its own value in
  // number_fields. The headings depend on the kind of report, which is why the keys are made anew
  // for each report.
  std::array<std::string_view, USER_FUNCTION_COUNT> names;
  names[FN_NBC] = "connections";
  for (int f = FN_NBC + 1; f < USER_FUNCTION_COUNT; ++f) names[f] = function_heading(f, per_port);
  return JsonKeys(names);
}

// The columns of a user row; the totals row, which is no user, has no call.
void write_user_columns(JsonWriter& out, const UserFigures& user, const JsonKeys& keys,
                        bool totals) {
  if (!totals) out.cp437_field("call", user.call);
  // These fields go into an object the caller has opened; the caller adds its own after them, such
  // as the overflow flag or users_listed.
  out.field("minutes", user.minutes);
  out.number_fields(keys, user.functions);
}

// What the page highlights: the busiest hour, day (its date, or its row's day without one)
// and users.
void write_busiest(JsonWriter& out, const ReportFigures& report,
                   const std::vector<DayFigures>& dates) {
  const BusiestFigures& busiest = report.busiest;
  out.begin_object();
  out.key("hour");
  // A negative hour or day means there is no busiest one and gives null; the connection count
  // beside it is written all the same.
  if (busiest.hour < 0)
    out.null();
  else
    out.number(busiest.hour);
  out.field("hour_connections", busiest.hour_connections);
  out.key("day");
  // The value takes one of three forms: null, the date as text, or the row's day as a number when
  // that day has no date. The index refers both to the run's days and to the rows of the
  // connections table.
  if (busiest.day < 0) {
    out.null();
  } else {
    const auto d = static_cast<std::size_t>(busiest.day);
    if (d < dates.size() && !dates[d].date.empty())
      out.text(dates[d].date);
    else
      out.number(report.connections.days[d].day);
  }
  out.field("day_connections", busiest.day_connections);
  // `order` holds indexes into report.users, and its ranking is kept in the array. The flag picks
  // which measure stands beside the call, so that it matches the ranking.
  const auto users = [&](JsonName name, const std::vector<std::size_t>& order, bool minutes) {
    out.key(name);
    out.begin_array();
    for (const std::size_t u : order) {
      const UserFigures& user = report.users[u];
      out.begin_object();
      out.cp437_field("call", user.call);
      if (minutes)
        out.field("minutes", user.minutes);
      else
        out.field("connections", user.functions[FN_NBC]);
      out.end_object();
    }
    out.end_array();
  };
  users("users_by_connections", busiest.users_by_connections, false);
  users("users_by_minutes", busiest.users_by_minutes, true);
  out.end_object();
}

void write_report(JsonWriter& out, const ReportFigures& report,
                  const std::vector<DayFigures>& dates) {
  out.begin_object();
  // A port's report names its port after the scope; the total has no letter, name or description
  // to give.
  if (report.per_port) {
    out.field("scope", "port");
    out.field("letter", std::string_view(&report.letter, 1));
    out.cp437_field("name", report.port_name);
    out.cp437_field("description", report.port_description);
  } else {
    out.field("scope", "total");
  }
  out.key("connections");
  write_day_hours(out, report.connections, dates);
  out.key("forwards");
  write_day_hours(out, report.forwards, dates);
  out.key("summary");
  write_summary(out, report.summary);
  // Reports without origin figures have no such key at all.
  if (report.origins) {
    out.key("origins");
    write_origins(out, *report.origins);
  }
  out.key("partners");
  write_partners(out, report.partners);
  if (report.partners_overflow) out.field("partners_overflow", true);
  out.key("users");
  out.begin_array();
  // Must be made before the user rows, and serves the totals row after them too, so both have the
  // same columns.
  const JsonKeys keys = function_keys(report.per_port);
  for (const UserFigures& user : report.users) {
    out.begin_object();
    write_user_columns(out, user, keys, false);
    if (user.overflow) out.field("overflow", true);
    out.end_object();
  }
  out.end_array();
  out.key("user_totals");
  out.begin_object();
  write_user_columns(out, report.user_totals, keys, true);
  out.field("users_listed", report.users_listed);
  out.end_object();
  if (report.users_overflow) out.field("users_overflow", true);
  out.key("busiest");
  write_busiest(out, report, dates);
  out.end_object();
}

// The fixed number columns as numbers; every other field as the text it is. A further
// column named like one before it is left out: the first one's value stands.
void write_history(JsonWriter& out, const HistoryView& history) {
  // Works out once which columns to write: a header of A, B, A gives columns 0 and 1. The lowest
  // column of a name is kept, so a fixed column wins over a later one of the same name.
  std::vector<std::size_t> columns;
  std::set<std::string_view> names;
  for (std::size_t column = 0; column < history.header.size(); ++column)
    if (names.insert(history.header[column]).second) columns.push_back(column);
  out.begin_array();
  for (const TrendWeek& week : history.weeks) {
    for (const CsvRecord& row : week.rows) {
      out.begin_object();
      for (const std::size_t column : columns) {
        // Indexed by the header's columns, so a row must have at least as many fields as the
        // header.
        const std::string& field = row[column];
        out.key_text(history.header[column]);
        // The position decides what is a number, not the name or the look of the field: a further
        // column holding digits is still written as text.
        if (column >= CONNECTIONS_COLUMN && column < HISTORY_COLUMN_COUNT) {
          std::int64_t value = 0;  // checked when the history was read
          std::from_chars(field.data(), field.data() + field.size(), value);
          out.number(value);
        } else {
          out.text(field);
        }
      }
      out.end_object();
    }
  }
  out.end_array();
}

}  // namespace

void write_report_data(const TextSink& sink, const RunFigures& figures,
                       const HistoryView* history) {
  JsonWriter out(sink);
  out.begin_object();
  out.cp437_field("bbs", figures.bbs);
  // name_as_typed already gives UTF-8, so this goes through field() and not cp437_field(), which
  // would convert it a second time.
  out.field("log", name_as_typed(figures.log_typed));
  out.field("lines", figures.lines);
  out.field("made", figures.made);
  out.key("period");
  out.begin_object();
  out.field("from", figures.period_from);
  out.field("to", figures.period_to);
  out.end_object();
  out.key("days");
  out.begin_array();
  // Written in the log's order, the same order the rows of the reports' tables follow.
  for (const DayFigures& day : figures.days) {
    out.begin_object();
    out.cp437_field("key", day.key);
    out.field("date", day.date);
    out.field("weekday", day.weekday);
    out.field("outlier", day.outlier);
    out.end_object();
  }
  out.end_array();
  out.key("reports");
  out.begin_array();
  for (const ReportFigures& report : figures.reports) write_report(out, report, figures.days);
  out.end_array();
  // A null pointer leaves the key out; a history without weeks gives an empty array.
  if (history != nullptr) {
    out.key("history");
    write_history(out, *history);
  }
  out.end_object();
  out.end_line();
  // The sink takes the file in parts, so this comes last, after the line end that completes the
  // text.
  out.finish();
}
