#include "statistics/page/report_data.h"

#include <nlohmann/json.hpp>

#include "platform/cp437.h"
#include "statistics/page/page_markup.h"

namespace {

using Json = nlohmann::ordered_json;

// The rows are the log's days in order, then the overflow day.
Json day_hour_json(const DayHourFigures& table, const std::vector<DayFigures>& dates) {
  Json days = Json::array();
  for (std::size_t i = 0; i < table.days.size(); ++i) {
    const DayRowFigures& row = table.days[i];
    Json day{{"day", row.day}};
    if (!row.overflow && i < dates.size()) day["date"] = dates[i].date;
    day["hours"] = row.hours;
    day["total"] = row.total;
    if (row.overflow) day["overflow"] = true;
    days.push_back(std::move(day));
  }
  return {{"days", std::move(days)}, {"hour_totals", table.hour_totals}, {"total", table.total}};
}

Json summary_json(const SummaryFigures& summary) {
  Json out{{"connection_minutes", summary.connection_minutes}};
  if (!summary.ports.empty() || summary.log_lines) {
    Json ports = Json::array();
    for (const PortShareFigures& port : summary.ports)
      ports.push_back({{"letter", std::string(1, port.letter)},
                       {"description", cp437_to_utf8(port.description)},
                       {"minutes", port.minutes},
                       {"percent", port.percent}});
    out["port_minutes"] = std::move(ports);
  }
  out["connections"] = summary.connections;
  out["mean_minutes_per_connection"] = summary.mean_minutes_per_connection;
  out["mean_minutes_per_user"] = summary.mean_minutes_per_user;
  out["messages_killed"] = summary.messages_killed;
  out["messages_read"] = summary.messages_read;
  out["users"] = summary.users;
  if (summary.users_more) out["users_more"] = true;
  if (summary.log_lines) out["log_lines"] = *summary.log_lines;
  out["messages_forwarded"] = summary.messages_forwarded;
  out["messages_received_forward"] = summary.messages_received_forward;
  out["messages_received_reverse"] = summary.messages_received_reverse;
  out["messages_refused"] = summary.messages_refused;
  return out;
}

Json origin_json(const OriginFigures& origin) {
  return {{"messages", origin.messages},   {"percent", origin.percent},
          {"bulletins", origin.bulletins}, {"bulletins_percent", origin.bulletins_percent},
          {"personal", origin.personal},   {"personal_percent", origin.personal_percent}};
}

Json origins_json(const OriginsFigures& origins) {
  Json home{{"area", cp437_to_utf8(origins.home_area)}};
  home.update(origin_json(origins.home));
  return {{"received", origins.received},
          {"home", std::move(home)},
          {"foreign", origin_json(origins.foreign)}};
}

Json partners_json(const std::vector<PartnerFigures>& partners) {
  Json out = Json::array();
  for (const PartnerFigures& partner : partners) {
    Json row{{"call", cp437_to_utf8(partner.call)},
             {"messages_received", partner.messages_received},
             {"bytes_received", partner.bytes_received},
             {"messages_sent", partner.messages_sent},
             {"bytes_sent", partner.bytes_sent},
             {"bits_per_second", nullptr}};
    if (partner.bits_per_second) row["bits_per_second"] = *partner.bits_per_second;
    if (partner.overflow) row["overflow"] = true;
    out.push_back(std::move(row));
  }
  return out;
}

// A user's row; the totals row, which is no user, has no call.
Json user_json(const UserFigures& user, bool per_port, bool totals = false) {
  Json row;
  if (!totals) row["call"] = cp437_to_utf8(user.call);
  row["minutes"] = user.minutes;
  row["connections"] = user.functions[FN_NBC];
  for (int f = FN_NBC + 1; f < USER_FUNCTION_COUNT; ++f)
    row[std::string(function_heading(f, per_port))] = user.functions[f];
  if (user.overflow) row["overflow"] = true;
  return row;
}

// What the page highlights: the busiest hour, day (its date, or its row's day without one)
// and users.
Json busiest_json(const ReportFigures& report, const std::vector<DayFigures>& dates) {
  const BusiestFigures& busiest = report.busiest;
  Json out = Json::object();
  out["hour"] = busiest.hour < 0 ? Json(nullptr) : Json(busiest.hour);
  out["hour_connections"] = busiest.hour_connections;
  Json day = nullptr;
  if (busiest.day >= 0) {
    const auto d = static_cast<std::size_t>(busiest.day);
    day = d < dates.size() && !dates[d].date.empty() ? Json(dates[d].date)
                                                     : Json(report.connections.days[d].day);
  }
  out["day"] = std::move(day);
  out["day_connections"] = busiest.day_connections;
  const auto users = [&](const std::vector<std::size_t>& order, bool minutes) {
    Json list = Json::array();
    for (const std::size_t u : order) {
      const UserFigures& user = report.users[u];
      list.push_back(
          {{"call", cp437_to_utf8(user.call)},
           {minutes ? "minutes" : "connections", minutes ? user.minutes : user.functions[FN_NBC]}});
    }
    return list;
  };
  out["users_by_connections"] = users(busiest.users_by_connections, false);
  out["users_by_minutes"] = users(busiest.users_by_minutes, true);
  return out;
}

Json report_json(const ReportFigures& report, const std::vector<DayFigures>& dates) {
  Json out;
  if (report.per_port) {
    out["scope"] = "port";
    out["letter"] = std::string(1, report.letter);
    out["name"] = cp437_to_utf8(report.port_name);
    out["description"] = cp437_to_utf8(report.port_description);
  } else {
    out["scope"] = "total";
  }
  out["connections"] = day_hour_json(report.connections, dates);
  out["forwards"] = day_hour_json(report.forwards, dates);
  out["summary"] = summary_json(report.summary);
  if (report.origins) out["origins"] = origins_json(*report.origins);
  out["partners"] = partners_json(report.partners);
  if (report.partners_overflow) out["partners_overflow"] = true;
  Json users = Json::array();
  for (const UserFigures& user : report.users) users.push_back(user_json(user, report.per_port));
  out["users"] = std::move(users);
  Json totals = user_json(report.user_totals, report.per_port, true);
  totals["users_listed"] = report.users_listed;
  out["user_totals"] = std::move(totals);
  if (report.users_overflow) out["users_overflow"] = true;
  out["busiest"] = busiest_json(report, dates);
  return out;
}

// The fixed number columns as numbers; every other field as the text it is.
Json history_json(const HistoryView& history) {
  Json rows = Json::array();
  for (const TrendWeek& week : history.weeks) {
    for (const CsvRecord* row : week.rows) {
      Json out = Json::object();
      for (std::size_t column = 0; column < history.header.size(); ++column) {
        const std::string& field = (*row)[column];
        // A further column named like one before it keeps the first one's value.
        if (out.contains(history.header[column])) continue;
        if (column >= CONNECTIONS_COLUMN && column < HISTORY_COLUMN_COUNT) {
          out[history.header[column]] = std::stoll(field);  // checked when the history was read
        } else {
          out[history.header[column]] = field;
        }
      }
      rows.push_back(std::move(out));
    }
  }
  return rows;
}

}  // namespace

std::string report_data_json(const RunFigures& figures, const HistoryView* history) {
  Json reports = Json::array();
  for (const ReportFigures& report : figures.reports)
    reports.push_back(report_json(report, figures.days));
  Json days = Json::array();
  for (const DayFigures& day : figures.days)
    days.push_back({{"key", cp437_to_utf8(day.key)},
                    {"date", day.date},
                    {"weekday", day.weekday},
                    {"outlier", day.outlier}});
  Json out{{"bbs", cp437_to_utf8(figures.bbs)},
           {"log", name_as_typed(figures.log_typed)},
           {"lines", figures.lines},
           {"made", figures.made},
           {"period", {{"from", figures.period_from}, {"to", figures.period_to}}},
           {"days", std::move(days)},
           {"reports", std::move(reports)}};
  if (history != nullptr) out["history"] = history_json(*history);
  return out.dump() + "\n";
}
