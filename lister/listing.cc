#include "lister/listing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstring>

#include "elements/decimal.h"
#include "lister/record_epoch.h"
#include "platform/console.h"

namespace {

// Widths of the table's columns; the heading of each table text is laid out to match.
constexpr int NAME_WIDTH = 18;

// The numbers of a row, made in place and appended at once: each a blank, then its text
// right-aligned to its column's width (a wider text kept whole), as printf's "%W.Pf" and
// "%Wd" write them.
class RowNumbers {
 public:
  void fixed(double value, int width, int precision) {
    *at_++ = ' ';
    align(put_fixed(at_, at_ + FIXED_TEXT_ROOM, value, precision), width);
  }
  void integer(std::int64_t value, int width) {
    *at_++ = ' ';
    align(std::to_chars(at_, at_ + FIXED_TEXT_ROOM, value).ptr, width);
  }
  void append_to(std::string& out) const {
    out.append(text_, static_cast<std::size_t>(at_ - text_));
  }

 private:
  void align(char* written, int width) {
    const auto length = static_cast<int>(written - at_);
    if (length < width) {
      const auto pad = static_cast<std::size_t>(width - length);
      std::copy_backward(at_, written, written + pad);
      std::fill_n(at_, pad, ' ');
      written += pad;
    }
    at_ = written;
  }
  static constexpr int MOST_NUMBERS = 5;  // a row's widest: five numbers and their blanks
  char text_[MOST_NUMBERS * (FIXED_TEXT_ROOM + 1)];
  char* at_ = text_;
};

// "00" to "99", so that digits are written two at a time.
constexpr std::array<char, 200> DIGIT_PAIRS = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

void put_pair(char* at, std::uint32_t value) { std::memcpy(at, &DIGIT_PAIRS[2 * value], 2); }

// The digits of `value`, at least `least` of them (zeros before), written so that they end
// at `end`; where they begin. In 32 bits, which divide faster.
char* put_digits_before(char* end, std::uint32_t value, int least) {
  while (value >= 100 || least > 2) {
    end -= 2;
    put_pair(end, value % 100);
    value /= 100;
    least -= 2;
  }
  if (value >= 10 || least == 2) {
    end -= 2;
    put_pair(end, value);
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

// Exactly DIGITS digits of a value below 10^DIGITS, ending at `end`: a loop of known length.
template <int DIGITS>
char* put_exact_digits_before(char* end, std::uint32_t value) {
  for (int i = 0; i < DIGITS / 2; ++i) {
    end -= 2;
    put_pair(end, value % 100);
    value /= 100;
  }
  if (DIGITS % 2 == 1) *--end = static_cast<char>('0' + value);
  return end;
}

// "  YYYY-MM-DD HH:MM:SS".
constexpr std::size_t DATE_SIZE = 21;
void put_date(char* at, const RecordEpoch& epoch) {
  std::memcpy(at, "  YYYY-MM-DD HH:MM:SS", DATE_SIZE);
  put_pair(at + 2, static_cast<std::uint32_t>(epoch.year / 100));
  put_pair(at + 4, static_cast<std::uint32_t>(epoch.year % 100));
  put_pair(at + 7, static_cast<std::uint32_t>(epoch.month));
  put_pair(at + 10, static_cast<std::uint32_t>(epoch.day));
  put_pair(at + 13, static_cast<std::uint32_t>(epoch.hour));
  put_pair(at + 16, static_cast<std::uint32_t>(epoch.minute));
  put_pair(at + 19, static_cast<std::uint32_t>(epoch.second));
}

// printf's "%W.Pf" and "%Wd" ending at `end`, for the values whose text fills at most the
// column (the room before `end` holds any text of up to 20 characters); false for others.
template <int PRECISION>
bool put_fixed_before(char* end, double value, int width) {
  if (!(std::fabs(value) < FIXED_BY_HAND_LIMIT)) return false;
  constexpr std::uint64_t UNIT = [] {
    std::uint64_t unit = 1;
    for (int i = 0; i < PRECISION; ++i) unit *= 10;
    return unit;
  }();
  const std::uint64_t scaled = scaled_to_nearest(value, PRECISION);
  const std::uint64_t whole = scaled / UNIT;
  if (whole > UINT32_MAX) return false;  // wider than any column
  char* at = put_exact_digits_before<PRECISION>(end, static_cast<std::uint32_t>(scaled % UNIT));
  *--at = '.';
  at = put_digits_before(at, static_cast<std::uint32_t>(whole), 1);
  if (std::signbit(value)) *--at = '-';
  return end - at <= width;
}

bool put_integer_before(char* end, std::int32_t value, int width) {
  const std::uint32_t magnitude =
      value < 0 ? 0 - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  char* at = put_digits_before(end, magnitude, 1);
  if (value < 0) *--at = '-';
  return end - at <= width;
}

// A row as most are: a date, and each number within its column. The name's blanks and the
// numbers' are the row's first fill.
constexpr std::size_t USUAL_ROW_SIZE = 100;
bool put_usual_row(char* row, const SatRecord& record, const RecordEpoch& epoch, double age) {
  std::memset(row, ' ', USUAL_ROW_SIZE);
  put_shown_from_input(row, name_of(record));
  put_date(row + 29, epoch);
  row[USUAL_ROW_SIZE - 1] = '\n';
  return put_integer_before(row + 29, record.catalog_number, 10) &&
         put_fixed_before<1>(row + 59, age, 8) &&
         put_fixed_before<4>(row + 68, record.inclination, 8) &&
         put_fixed_before<7>(row + 78, record.eccentricity, 9) &&
         put_fixed_before<8>(row + 91, record.mean_motion, 12) &&
         put_integer_before(row + 99, record.epoch_rev, 7);
}

}  // namespace

std::optional<double> age_in_days(const std::optional<RecordEpoch>& epoch, std::int64_t now) {
  if (!epoch) return std::nullopt;
  return (static_cast<double>(now) - epoch->unix_seconds) / 86400.0;
}

void append_listing_row(std::string& out, const SatRecord& record,
                        const std::optional<RecordEpoch>& epoch, std::int64_t now,
                        const ListerTexts& texts) {
  if (epoch) {
    char row[USUAL_ROW_SIZE];
    if (put_usual_row(row, record, *epoch, *age_in_days(epoch, now))) {
      out.append(row, sizeof row);
      return;
    }
  }
  const std::size_t name_at = out.size();
  append_shown_from_input(out, name_of(record));
  out.resize(name_at + NAME_WIDTH, ' ');
  RowNumbers catalog;
  catalog.integer(record.catalog_number, 10);
  catalog.append_to(out);
  RowNumbers numbers;
  if (epoch) {
    char date[DATE_SIZE];
    put_date(date, *epoch);
    out.append(date, sizeof date);
    numbers.fixed(*age_in_days(epoch, now), 8, 1);
  } else {
    out += "  ";
    std::string no_date(texts.no_date);
    no_date.resize(19, ' ');
    out += no_date;
    out += ' ';
    if (texts.no_date.size() < 8) out.append(8 - texts.no_date.size(), ' ');
    out += texts.no_date;
  }
  numbers.fixed(record.inclination, 8, 4);
  numbers.fixed(record.eccentricity, 9, 7);
  numbers.fixed(record.mean_motion, 12, 8);
  numbers.integer(record.epoch_rev, 7);
  numbers.append_to(out);
  out += '\n';
}
