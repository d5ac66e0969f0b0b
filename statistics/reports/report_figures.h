#pragma once

// The figures of one run's reports as plain values, collected once from the store: the text
// reports, the page, the data file and the history are each made from them alone. Numbers are
// whole (the text report cuts them to its fields); texts are code page 437 bytes as the log
// and the configuration hold them, which each renderer converts as its file needs.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "statistics/engine/stat_store.h"

struct LocalTime;
struct StatisticsState;

// One row of a day-and-hour table. `day` is the day of the month of the row's label, 99 for
// the row that gathers the days beyond the list; `label` the label as the text report prints it.
struct DayRowFigures {
  int day = 0;
  std::string label;
  std::array<std::int64_t, HOURS_PER_DAY> hours{};
  std::int64_t total = 0;
  bool overflow = false;
};

struct DayHourFigures {
  std::vector<DayRowFigures> days;  // as the report's table lists them
  std::array<std::int64_t, HOURS_PER_DAY> hour_totals{};
  std::int64_t total = 0;
};

// A port's share of the connection time, in the report over all ports.
struct PortShareFigures {
  char letter = '@';
  std::string description;
  std::int64_t minutes = 0;
  std::int64_t percent = 0;
};

struct SummaryFigures {
  std::int64_t connection_minutes = 0;
  std::int64_t connections = 0;
  std::int64_t mean_minutes_per_connection = 0;
  std::int64_t mean_minutes_per_user = 0;
  std::int64_t messages_killed = 0;
  std::int64_t messages_read = 0;
  std::int64_t users = 0;
  bool users_more = false;                // the report shows ">": more users than the list holds
  std::optional<std::int64_t> log_lines;  // over all ports only
  std::vector<PortShareFigures> ports;    // over all ports only
  std::int64_t messages_forwarded = 0;
  std::int64_t messages_received_forward = 0;
  std::int64_t messages_received_reverse = 0;
  std::int64_t messages_refused = 0;
};

struct OriginFigures {
  std::int64_t messages = 0;
  std::int64_t percent = 0;  // of all received messages
  std::int64_t bulletins = 0;
  std::int64_t bulletins_percent = 0;
  std::int64_t personal = 0;
  std::int64_t personal_percent = 0;
};

struct OriginsFigures {
  std::int64_t received = 0;
  std::string home_area;
  OriginFigures home;
  OriginFigures foreign;
};

struct PartnerFigures {
  std::string call;
  std::int64_t messages_received = 0;
  std::int64_t bytes_received = 0;
  std::int64_t messages_sent = 0;
  std::int64_t bytes_sent = 0;
  std::optional<std::int64_t> bits_per_second;  // none where the report shows "nc"
  bool overflow = false;
};

struct UserFigures {
  std::string call;
  std::int64_t minutes = 0;
  std::array<std::int64_t, USER_FUNCTION_COUNT> functions{};  // FN_NBC to FN_YC
  bool overflow = false;
};

// What stands out in one report: its busiest users, hour and day.
struct BusiestFigures {
  // Indexes into the report's users (never the overflow row), busiest first, at most
  // BUSIEST_USERS; users with a count of 0 are left out.
  std::vector<std::size_t> users_by_connections;
  std::vector<std::size_t> users_by_minutes;
  int hour = -1;  // the hour of the day with the most connections; -1 without any
  std::int64_t hour_connections = 0;
  int day = -1;  // the index of the day row with the most connections; -1 without any
  std::int64_t day_connections = 0;
};
inline constexpr std::size_t BUSIEST_USERS = 5;

struct ReportFigures {
  bool per_port = false;
  char letter = 'T';  // the report's file extension
  std::string port_name;
  std::string port_description;
  DayHourFigures connections;
  DayHourFigures forwards;
  SummaryFigures summary;
  std::optional<OriginsFigures> origins;  // over all ports only
  std::vector<PartnerFigures> partners;
  bool partners_overflow = false;  // a port's report shows the notice
  std::vector<UserFigures> users;
  UserFigures user_totals;  // call empty; minutes and every column's total
  std::int64_t users_listed = 0;
  bool users_overflow = false;  // a port's report shows the notice
  BusiestFigures busiest;
};

// One day of the log's day list (the tables' day rows, in their order) on the calendar.
struct DayFigures {
  std::string key;   // MMDD, as the log stamps it
  std::string date;  // YYYY-MM-DD: the nearest date not after the run's; empty for no date
  int weekday = -1;  // 0 Monday to 6 Sunday; -1 without a date
  // Outside the period (a stamp of a reset clock): still counted, but it stretches neither
  // the period nor the page's list of days.
  bool outlier = false;
};

// One date of the period, as the page lists the days.
struct PeriodDay {
  std::string date;  // YYYY-MM-DD
  int day = 0;       // of the month
  int weekday = 0;   // 0 Monday to 6 Sunday
  int row = -1;      // the index of its day row; -1 for a quiet day, without a line
};

// What a whole run reports: the heading facts and one entry per report, in the order they
// were written.
struct RunFigures {
  std::string bbs;
  std::string log;        // the log's name as cut and upper-cased, as the history keeps it
  std::string log_typed;  // the log's name as the operator typed it
  std::int64_t lines = 0;
  std::vector<DayFigures> days;
  std::vector<PeriodDay> period;  // every date from period_from to period_to
  // The period on the calendar, YYYY-MM-DD: its last dated day and the earliest within
  // PERIOD_DAYS before it.
  std::string period_from;
  std::string period_to;
  std::string first_day;  // DD/MM, as the reports' period line shows it
  std::string last_day;
  std::string year_text;  // the clock's year, which the text reports print
  std::string made;       // the run's clock, YYYY-MM-DD HH:MM
  std::vector<ReportFigures> reports;
};

// The longest period: a log holds at most MAX_DAYS days, a day's lines being consecutive.
inline constexpr int PERIOD_DAYS = 37;

// The heading of function column f: column FN_XF_MK counts killed messages over all ports.
std::string_view function_heading(int f, bool per_port);

// The run's heading facts, once the log is read; `now` is the run's clock.
RunFigures collect_run_figures(const StatisticsState& state, const LocalTime& now);
// The figures of `port`'s report (none: over all ports), once every port was accounted.
ReportFigures collect_report_figures(const StatisticsState& state,
                                     std::optional<std::uint8_t> port);
