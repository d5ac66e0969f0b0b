#pragma once

#include <string_view>

struct StatisticsRun;
struct StatStore;

// The first pass over the open log: counts its lines, checks their time stamps (error 7),
// finds the highest port of a connection line (error 4 when none) and fills the user and
// day lists. Shows its progress on row 4.
void scan_log(StatisticsRun& run);

// Enters a name or a day key in its list, in the order of first occurrence; a full list
// sets its overflow entry instead.
void enter_user(StatStore& store, std::string_view name, std::string_view others_name);
void enter_day(StatStore& store, std::string_view key);

// With more than 3 users, sorts entries 1 to user_count by their bytes; entry 300 stays.
// Then indexes the list for find_user (index_user_names).
void sort_user_names(StatStore& store);
