#include "lister/sky_sets.h"

#include <charconv>
#include <cmath>

#include "lister/record_epoch.h"
#include "platform/ascii.h"
#include "platform/console.h"

namespace {

std::string trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

}  // namespace

SkySet sky_set(const SatRecord& record) {
  SkySet set;
  set.name = trimmed(shown_from_input(name_of(record)));
  set.catalog = record.catalog_number;
  const std::optional<RecordEpoch> epoch = record_epoch(record);
  if (!epoch) return set;
  set.epoch = epoch->unix_seconds;
  MeanElements e;
  const JulianDate jd = two_line_epoch(epoch->year, record.epoch_day);
  e.epoch_jd = jd.day;
  e.epoch_jd_fraction = jd.fraction;
  e.mean_motion = record.mean_motion;
  e.eccentricity = record.eccentricity;
  e.inclination = record.inclination;
  e.ra_of_node = record.ra_of_node;
  e.arg_of_perigee = record.arg_of_perigee;
  e.mean_anomaly = record.mean_anomaly;
  e.bstar = 0.0;  // the record has no field for it
  for (double value : {e.mean_motion, e.eccentricity, e.inclination, e.ra_of_node,
                       e.arg_of_perigee, e.mean_anomaly})
    if (!std::isfinite(value)) return set;
  if (e.mean_motion <= 0.0) return set;
  set.model.emplace(e);
  return set;
}

bool is_chosen(const SatRecord& record, const std::vector<std::string>& wanted) {
  if (wanted.empty()) return true;
  const std::string name = upper_ascii(trimmed(name_of(record)));
  for (const std::string& w : wanted) {
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), number);
    if (!w.empty() && error == std::errc{} && end == w.data() + w.size()) {
      if (number == record.catalog_number) return true;
    } else if (upper_ascii(trimmed(w)) == name) {
      return true;
    }
  }
  return false;
}
