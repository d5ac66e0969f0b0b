#include "lister/record_epoch.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "elements/calendar.h"
#include "elements/epoch.h"

namespace {

constexpr int SECONDS_PER_DAY = 86400;
constexpr std::size_t SHORTEST_DECIMALS = 6;

// The exact decimal digits of fraction x 86400, a double's fraction having a finite
// expansion: whole seconds and all the decimals.
void exact_seconds(double fraction, std::int64_t& whole, std::string& decimals) {
  char text[128];
  std::snprintf(text, sizeof text, "%.80f", fraction);  // "0.ddd...", exact for a double below 1
  std::vector<int> digits;
  for (const char* c = text + 2; *c != '\0'; ++c) digits.push_back(*c - '0');
  std::int64_t carry = 0;
  for (std::size_t i = digits.size(); i-- > 0;) {
    const std::int64_t product = std::int64_t{digits[i]} * SECONDS_PER_DAY + carry;
    digits[i] = static_cast<int>(product % 10);
    carry = product / 10;
  }
  whole = carry;
  while (!digits.empty() && digits.back() == 0) digits.pop_back();
  decimals.clear();
  for (int digit : digits) decimals += static_cast<char>('0' + digit);
}

// A record's epoch split up; nothing when its year is not two digits or its day is not
// within its year.
struct EpochParts {
  int year = 0;
  int day_of_year = 0;
  double fraction = 0.0;  // of the day, exact: epoch_day less its whole part
};

std::optional<EpochParts> epoch_parts(const SatRecord& record) {
  if (record.epoch_year < 0 || record.epoch_year > 99 || !std::isfinite(record.epoch_day))
    return std::nullopt;
  const int year = full_epoch_year(record.epoch_year);
  if (record.epoch_day < 1.0 || record.epoch_day >= days_in_year(year) + 1.0) return std::nullopt;
  const int whole_day = static_cast<int>(record.epoch_day);  // positive: cut is floor
  return EpochParts{year, whole_day, record.epoch_day - whole_day};
}

// Made in place in what the caller returns: a table row's epoch is not moved about.
std::optional<RecordEpoch> calendar_epoch(const EpochParts& parts, std::int64_t seconds) {
  std::optional<RecordEpoch> made(std::in_place);
  RecordEpoch& epoch = *made;
  epoch.year = parts.year;
  const MonthDay date = month_day(parts.year, parts.day_of_year);
  epoch.month = date.month;
  epoch.day = date.day;
  epoch.hour = static_cast<int>(seconds / 3600);
  epoch.minute = static_cast<int>(seconds / 60 % 60);
  epoch.second = static_cast<int>(seconds % 60);
  epoch.unix_seconds =
      static_cast<double>((days_to_year(parts.year) + parts.day_of_year - 1) * SECONDS_PER_DAY) +
      parts.fraction * SECONDS_PER_DAY;
  return made;
}

}  // namespace

std::optional<RecordEpoch> record_epoch(const SatRecord& record) {
  const std::optional<EpochParts> parts = epoch_parts(record);
  if (!parts) return std::nullopt;
  std::int64_t seconds = 0;
  std::string decimals;
  exact_seconds(parts->fraction, seconds, decimals);
  // The fewest decimals (six at least) that give the same double back.
  std::size_t kept = std::min(SHORTEST_DECIMALS, decimals.size());
  while (kept < decimals.size() &&
         day_with_fraction(parts->day_of_year, seconds,
                           std::string_view(decimals).substr(0, kept)) != record.epoch_day)
    ++kept;
  decimals.resize(kept);
  decimals.append(SHORTEST_DECIMALS - std::min(SHORTEST_DECIMALS, decimals.size()), '0');
  std::optional<RecordEpoch> epoch = calendar_epoch(*parts, seconds);
  epoch->second_decimals = std::move(decimals);
  return epoch;
}

std::optional<RecordEpoch> record_epoch_to_the_second(const SatRecord& record) {
  const std::optional<EpochParts> parts = epoch_parts(record);
  if (!parts) return std::nullopt;
  // The whole seconds of the exact product: the rounded product may reach the next second
  // (only by being that second, a double), and the fused multiply-add tells by the sign of
  // what it leaves.
  const double product = parts->fraction * SECONDS_PER_DAY;
  auto seconds = static_cast<std::int64_t>(product);
  if (static_cast<double>(seconds) == product &&
      std::fma(parts->fraction, SECONDS_PER_DAY, -product) < 0.0)
    --seconds;
  return calendar_epoch(*parts, seconds);
}

std::string omm_epoch_text(const RecordEpoch& epoch) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.", epoch.year, epoch.month,
                epoch.day, epoch.hour, epoch.minute, epoch.second);
  return text + epoch.second_decimals;
}
