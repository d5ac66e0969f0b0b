#include "lister/listing.h"

#include <cmath>
#include <cstdio>

#include "lister/record_epoch.h"
#include "platform/console.h"

namespace {

// Widths of the table's columns; the heading of each table text is laid out to match.
constexpr int NAME_WIDTH = 18;

std::string formatted(const char* format, double value) {
  char text[400];  // wide enough for any double in these formats
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::optional<double> age_in_days(const SatRecord& record, std::int64_t now) {
  const std::optional<RecordEpoch> epoch = record_epoch(record);
  if (!epoch) return std::nullopt;
  return (static_cast<double>(now) - epoch->unix_seconds) / 86400.0;
}

std::string listing_row(const SatRecord& record, std::int64_t now, const ListerTexts& texts) {
  std::string name = shown_from_input(name_of(record));
  name.resize(NAME_WIDTH, ' ');
  char catalog[16];
  std::snprintf(catalog, sizeof catalog, " %10d  ", static_cast<int>(record.catalog_number));
  std::string epoch_text(texts.no_date);
  std::string age_text(texts.no_date);
  if (const std::optional<RecordEpoch> epoch = record_epoch(record)) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", epoch->year, epoch->month,
                  epoch->day, epoch->hour, epoch->minute, epoch->second);
    epoch_text = text;
    age_text = formatted("%.1f", *age_in_days(record, now));
  }
  epoch_text.resize(19, ' ');
  if (age_text.size() < 8) age_text.insert(0, 8 - age_text.size(), ' ');
  char rev[16];
  std::snprintf(rev, sizeof rev, " %7d\n", static_cast<int>(record.epoch_rev));
  return name + catalog + epoch_text + " " + age_text + formatted(" %8.4f", record.inclination) +
         formatted(" %9.7f", record.eccentricity) + formatted(" %12.8f", record.mean_motion) + rev;
}
