#pragma once

// The formatting rules every report line is built from. Widths count characters; a field
// never grows beyond its width except where a rule says so (padded_number, minutes_text).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The lines that look empty: a blank_line holds one blank, an empty_line nothing.
inline constexpr std::string_view BLANK_LINE = " ";
inline constexpr std::string_view EMPTY_LINE = "";

// The text right-aligned with blanks in `width`, or its first `width` characters when it is
// as long or longer: a number too wide keeps its leading digits.
std::string right_field(std::string_view text, int width);
std::string number_field(std::int64_t value, int width);
// Right-aligned to at least `width`, never cut; width 0 gives the digits alone.
std::string padded_number(std::int64_t value, int width);
// Left-aligned names: padded with blanks, or cut to `width`.
std::string text_field(std::string_view text, int width);
// Hours in at least 3 characters, " H ", minutes in at least 2: "  2 H  5" for 125.
std::string minutes_text(std::int64_t minutes);

// A count in a cell of a day row or a user row: 0 shows as a dot.
std::string count_cell(std::int64_t count, int width);
// The same fields added to the end of a line: the rows of the big tables are made in place,
// with no text made for each cell.
void append_right_field(std::string& line, std::string_view text, int width);
void append_number_field(std::string& line, std::int64_t value, int width);
void append_count_cell(std::string& line, std::int64_t count, int width);
// The time cell of a user row, 7 characters: 0 whole minutes shows as "<1".
std::string user_time_cell(std::int64_t minutes);

// Remainders are dropped; a divisor of 0 gives 0, never a division.
std::int64_t minutes_of(std::int64_t seconds);
std::int64_t percentage(std::int64_t part, std::int64_t whole);
std::int64_t mean(std::int64_t total, std::int64_t count);
// Bits per second, or nothing when bytes or seconds are not above 0.
std::optional<std::int64_t> bit_rate(std::int64_t bytes, std::int64_t seconds);
// The rate column of the per-BBS table: 8 characters, or "  nc" when not computed.
std::string rate_field(std::int64_t bytes, std::int64_t seconds);

// The year of the date of writing as four digits.
std::string current_year_text(int year);
// A day key MMDD written as DD/MM.
std::string day_month_text(std::string_view day_key);
