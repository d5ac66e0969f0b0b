#include "lister/listing.h"

#include <charconv>

#include "lister/record_epoch.h"
#include "platform/console.h"

namespace {

// Widths of the table's columns; the heading of each table text is laid out to match.
constexpr int NAME_WIDTH = 18;

void append_padded(std::string& out, const char* text, const char* end, int width) {
  const auto length = static_cast<int>(end - text);
  if (length < width) out.append(static_cast<std::size_t>(width - length), ' ');
  out.append(text, end);
}

// printf's "%W.Pf": to_chars with a precision writes the very characters printf writes
// ("nan", "-inf" and all), at a fraction of its cost.
void append_fixed(std::string& out, double value, int width, int precision) {
  char text[400];  // wide enough for any double with these precisions
  const auto written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, precision);
  append_padded(out, text, written.ptr, width);
}

// printf's "%Wd".
void append_integer(std::string& out, std::int64_t value, int width) {
  char text[24];
  append_padded(out, text, std::to_chars(text, text + sizeof text, value).ptr, width);
}

// printf's "%0Wd" for a value of at most W digits.
void append_digits(std::string& out, int value, int width) {
  char text[8];
  for (int at = width; at-- > 0; value /= 10) text[at] = static_cast<char>('0' + value % 10);
  out.append(text, static_cast<std::size_t>(width));
}

}  // namespace

std::optional<double> age_in_days(const std::optional<RecordEpoch>& epoch, std::int64_t now) {
  if (!epoch) return std::nullopt;
  return (static_cast<double>(now) - epoch->unix_seconds) / 86400.0;
}

std::string listing_row(const SatRecord& record, const std::optional<RecordEpoch>& epoch,
                        std::int64_t now, const ListerTexts& texts) {
  std::string row = shown_from_input(name_of(record));
  row.resize(NAME_WIDTH, ' ');
  row += ' ';
  append_integer(row, record.catalog_number, 10);
  row += "  ";
  if (epoch) {
    append_digits(row, epoch->year, 4);
    row += '-';
    append_digits(row, epoch->month, 2);
    row += '-';
    append_digits(row, epoch->day, 2);
    row += ' ';
    append_digits(row, epoch->hour, 2);
    row += ':';
    append_digits(row, epoch->minute, 2);
    row += ':';
    append_digits(row, epoch->second, 2);
    row += ' ';
    append_fixed(row, *age_in_days(epoch, now), 8, 1);
  } else {
    std::string no_date(texts.no_date);
    no_date.resize(19, ' ');
    row += no_date;
    row += ' ';
    append_padded(row, texts.no_date.data(), texts.no_date.data() + texts.no_date.size(), 8);
  }
  row += ' ';
  append_fixed(row, record.inclination, 8, 4);
  row += ' ';
  append_fixed(row, record.eccentricity, 9, 7);
  row += ' ';
  append_fixed(row, record.mean_motion, 12, 8);
  row += ' ';
  append_integer(row, record.epoch_rev, 7);
  row += '\n';
  return row;
}
