#include "lister/listing.h"

#include <charconv>

#include "elements/decimal.h"
#include "lister/record_epoch.h"
#include "platform/console.h"

namespace {

// Widths of the table's columns; the heading of each table text is laid out to match.
constexpr int NAME_WIDTH = 18;

// A field of a row, made in place: a column right-aligned to its width (a wider text is kept
// whole) after the characters that lead it, then appended at once.
class Field {
 public:
  explicit Field(std::string_view lead) {
    lead.copy(text_, lead.size());
    at_ = text_ + lead.size();
  }
  char* at() { return at_; }
  char* end() { return text_ + sizeof text_; }
  void append_to(std::string& out, char* written, int width) {
    const auto length = static_cast<int>(written - at_);
    const std::size_t lead = static_cast<std::size_t>(at_ - text_);
    out.append(text_, lead);
    if (length < width) out.append(static_cast<std::size_t>(width - length), ' ');
    out.append(at_, written);
  }

 private:
  char text_[FIXED_TEXT_ROOM + 8];
  char* at_ = text_;
};

// printf's " %W.Pf".
void append_fixed(std::string& out, double value, int width, int precision) {
  Field field(" ");
  field.append_to(out, put_fixed(field.at(), field.end(), value, precision), width);
}

// printf's "%Wd" after `lead`.
void append_integer(std::string& out, std::string_view lead, std::int64_t value, int width) {
  Field field(lead);
  field.append_to(out, std::to_chars(field.at(), field.end(), value).ptr, width);
}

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
  append_integer(out, " ", record.catalog_number, 10);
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
    append_fixed(out, *age_in_days(epoch, now), 8, 1);
  } else {
    out += "  ";
    std::string no_date(texts.no_date);
    no_date.resize(19, ' ');
    out += no_date;
    out += ' ';
    if (texts.no_date.size() < 8) out.append(8 - texts.no_date.size(), ' ');
    out += texts.no_date;
  }
  append_fixed(out, record.inclination, 8, 4);
  append_fixed(out, record.eccentricity, 9, 7);
  append_fixed(out, record.mean_motion, 12, 8);
  append_integer(out, " ", record.epoch_rev, 7);
  out += '\n';
}
