#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "statistics/engine/stat_store.h"

class ReportWriter;
struct ReportContext;

// Days 1 to this value are the table's day rows, in the day list's order.
int listed_days(const StatStore& store);
// Day keys are MMDD; the rows are labelled with the day of the month.
std::string day_label(std::string_view day_key);
// Active users: those with a connection in the report's tables; the overflow entry is not
// one.
std::int64_t active_users(const ReportContext& report);

// The title block: the title line, the heading of the connections table and the period.
void write_title_block(ReportWriter& out, const ReportContext& report);
// One day row per day of the day list, the overflow day "99" when in use, and the hour
// totals staggered over two lines so that wide totals fit under their headings.
void write_day_hour_table(ReportWriter& out, const ReportContext& report,
                          const DayHourTable& table);
// Connection times, means, message and user counts; over all ports, each port's share.
void write_connection_summary(ReportWriter& out, const ReportContext& report);
