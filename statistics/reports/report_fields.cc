/*
 * Makes the fixed-width fields and does the whole-number arithmetic behind the report lines. The
 * append functions write straight into a line, and right_field, number_field and count_cell wrap
 * them for callers that want a separate string. The functions keep no state, and their divisions
 * drop remainders.
 */
#include "statistics/reports/report_fields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

// The field is made blank at once and the text written at its right end (or its first
// `width` characters at its left), in place.
void append_right_field(std::string& line, std::string_view text, int width) {
  if (width <= 0) return;
  const auto w = static_cast<std::size_t>(width);
  const std::size_t shown = std::min(text.size(), w);
  const std::size_t at = line.size();
  // The resize may move the line's buffer, so `text` must not point into `line`. For "42" in width
  // 5 the copy starts 3 characters into the new field.
  line.resize(at + w, ' ');
  text.copy(line.data() + at + w - shown, shown);
}

void append_number_field(std::string& line, std::int64_t value, int width) {
  // The longest value, the lowest negative one, takes 20 characters, so to_chars always has room
  // and its error code need not be read.
  std::array<char, 24> digits;  // a 64-bit number and its sign
  const char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  append_right_field(line, std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())),
                     width);
}

void append_count_cell(std::string& line, std::int64_t count, int width) {
  if (count == 0) {
    append_right_field(line, ".", width);
  } else {
    append_number_field(line, count, width);
  }
}

std::string right_field(std::string_view text, int width) {
  std::string field;
  append_right_field(field, text, width);
  return field;
}

std::string number_field(std::int64_t value, int width) {
  std::string field;
  append_number_field(field, value, width);
  return field;
}

std::string padded_number(std::int64_t value, int width) {
  const std::string digits = std::to_string(value);
  // Past this test the width is above the digit count, so the unsigned subtraction below cannot
  // wrap.
  if (width <= 0 || digits.size() >= static_cast<std::size_t>(width)) return digits;
  return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

std::string text_field(std::string_view text, int width) {
  if (width <= 0) return {};
  const auto w = static_cast<std::size_t>(width);
  std::string field(text.substr(0, w));
  // Does the padding; longer text was already cut by substr.
  field.resize(w, ' ');
  return field;
}

std::string minutes_text(std::int64_t minutes) {
  const std::int64_t hours = minutes / 60;
  return padded_number(hours, 3) + " H " + padded_number(minutes - 60 * hours, 2);
}

std::string count_cell(std::int64_t count, int width) {
  std::string cell;
  append_count_cell(cell, count, width);
  return cell;
}

std::string user_time_cell(std::int64_t minutes) {
  return minutes == 0 ? right_field("<1", 7) : number_field(minutes, 7);
}

std::int64_t minutes_of(std::int64_t seconds) { return seconds / 60; }

std::int64_t percentage(std::int64_t part, std::int64_t whole) {
  // Multiplied before dividing: 700 of 800 gives 70000 / 800 = 87, while 700 / 800 alone would be
  // 0.
  return whole == 0 ? 0 : 100 * part / whole;
}

std::int64_t mean(std::int64_t total, std::int64_t count) { return count == 0 ? 0 : total / count; }

std::optional<std::int64_t> bit_rate(std::int64_t bytes, std::int64_t seconds) {
  if (bytes <= 0 || seconds <= 0) return std::nullopt;
  return bytes * 8 / seconds;
}

std::string rate_field(std::int64_t bytes, std::int64_t seconds) {
  const std::optional<std::int64_t> rate = bit_rate(bytes, seconds);
  // The text is 4 characters, not 8, so this field suits the end of a row.
  return rate ? number_field(*rate, 8) : std::string("  nc");
}

std::string current_year_text(int year) {
  // The modulo keeps at most four digits; with five, the subtraction below would wrap. 987 becomes
  // 0987, and a negative year 0000.
  std::string digits = std::to_string(year < 0 ? 0 : year % 10000);
  return std::string(4 - digits.size(), '0') + digits;
}

std::string day_month_text(std::string_view day_key) {
  // A short key is filled with blanks, as substr would throw when starting beyond the end.
  const std::string key = text_field(day_key, 4);
  return key.substr(2, 2) + "/" + key.substr(0, 2);
}
