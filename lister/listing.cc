#include "lister/listing.h"

#include <algorithm>
#include <charconv>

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

// printf's "%0Wd" for a value of at most W digits.
char* put_digits(char* at, int value, int width) {
  for (int i = width; i-- > 0; value /= 10) at[i] = static_cast<char>('0' + value % 10);
  return at + width;
}

}  // namespace

std::optional<double> age_in_days(const std::optional<RecordEpoch>& epoch, std::int64_t now) {
  if (!epoch) return std::nullopt;
  return (static_cast<double>(now) - epoch->unix_seconds) / 86400.0;
}

void append_listing_row(std::string& out, const SatRecord& record,
                        const std::optional<RecordEpoch>& epoch, std::int64_t now,
                        const ListerTexts& texts) {
  const std::size_t name_at = out.size();
  append_shown_from_input(out, name_of(record));
  out.resize(name_at + NAME_WIDTH, ' ');
  RowNumbers catalog;
  catalog.integer(record.catalog_number, 10);
  catalog.append_to(out);
  RowNumbers numbers;
  if (epoch) {
    // "  YYYY-MM-DD HH:MM:SS", then the age.
    char date[21] = {' ', ' '};
    char* at = put_digits(date + 2, epoch->year, 4);
    *at++ = '-';
    at = put_digits(at, epoch->month, 2);
    *at++ = '-';
    at = put_digits(at, epoch->day, 2);
    *at++ = ' ';
    at = put_digits(at, epoch->hour, 2);
    *at++ = ':';
    at = put_digits(at, epoch->minute, 2);
    *at++ = ':';
    put_digits(at, epoch->second, 2);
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
