/*
 * Turns a data base record, with its full-set row if it has one, into a set ready to propagate,
 * and decides whether --only picks a record. The record's values are laid down first and the row's
 * readable ones replace them, so a blank field in the row falls back on the record. A set that
 * cannot be modelled is still returned, with its name and number but no model.
 */
#include "lister/sky_sets.h"

#include <charconv>
#include <cmath>

#include "elements/decimal.h"
#include "elements/epoch.h"
#include "lister/record_epoch.h"
#include "platform/ascii.h"
#include "platform/console.h"

namespace {

// Cuts trailing spaces only; a text of nothing but spaces becomes empty.
std::string trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

}  // namespace

namespace {

// The row's value of a field, when it has one that reads as a number.
void take_row_value(const std::optional<FullSetView>& row, FullSetField field, double& value) {
  if (!row) return;
  if (const std::optional<double> read = decimal_real((*row)[field]); read && std::isfinite(*read))
    value = *read;
}

}  // namespace

SkySet sky_set(const SatRecord& record, const std::optional<FullSetView>& row) {
  SkySet set;
  set.name = trimmed(shown_from_input(name_of(record)));
  set.catalog = record.catalog_number;
  const std::optional<RecordEpoch> epoch = record_epoch(record);
  // The name and catalog number are already set, so the caller can still report this set.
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
  take_row_value(row, FullSetField::MEAN_MOTION, e.mean_motion);
  take_row_value(row, FullSetField::ECCENTRICITY, e.eccentricity);
  take_row_value(row, FullSetField::INCLINATION, e.inclination);
  take_row_value(row, FullSetField::RA_OF_ASC_NODE, e.ra_of_node);
  take_row_value(row, FullSetField::ARG_OF_PERICENTER, e.arg_of_perigee);
  take_row_value(row, FullSetField::MEAN_ANOMALY, e.mean_anomaly);
  if (row) {
    // An empty BSTAR is a missing one; a published 0 is a drag term of 0.
    if (const std::optional<double> bstar = decimal_real((*row)[FullSetField::BSTAR]);
        bstar && std::isfinite(*bstar)) {
      e.bstar = *bstar;
      set.drag_term = true;
    }
    // The row's epoch to the microsecond, as published.
    if (const std::optional<std::int64_t> us = iso_epoch_microseconds((*row)[FullSetField::EPOCH])) {
      constexpr std::int64_t PER_DAY = 86'400'000'000;
      // Division cuts towards zero, so a moment before 1970 needs one day less: -1 microsecond
      // gives day -1 and a fraction just below 1, not a negative one.
      const std::int64_t days = *us / PER_DAY - (*us % PER_DAY < 0 ? 1 : 0);
      // Day and fraction stay apart because a double near 2.4 million days only resolves about 40
      // microseconds.
      e.epoch_jd = 2440587.5 + static_cast<double>(days);
      e.epoch_jd_fraction = static_cast<double>(*us - days * PER_DAY) / static_cast<double>(PER_DAY);
      set.epoch = static_cast<double>(*us) / 1e6;
    }
  }
  // Row values were checked when taken, but the record's own may still be infinite or not a
  // number. Such a set, or one with no positive mean motion, goes back without a model.
  for (double value : {e.mean_motion, e.eccentricity, e.inclination, e.ra_of_node,
                       e.arg_of_perigee, e.mean_anomaly})
    if (!std::isfinite(value)) return set;
  if (e.mean_motion <= 0.0) return set;
  set.model.emplace(e);
  return set;
}

bool is_chosen(const SatRecord& record, const std::optional<FullSetView>& row,
               const std::vector<std::string>& wanted) {
  if (wanted.empty()) return true;
  const std::string name = upper_ascii(trimmed(name_of(record)));
  // Without a row this repeats the record's name, so the second comparison changes nothing.
  const std::string row_name = row ? upper_ascii(trimmed((*row)[FullSetField::OBJECT_NAME])) : name;
  for (const std::string& w : wanted) {
    std::int64_t number = 0;
    // Only a text that is a number to its last character counts as a catalog number: "00005"
    // matches 5, while "5A" is compared as a name. A name made up of digits alone is therefore not
    // matched by name.
    const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), number);
    if (!w.empty() && error == std::errc{} && end == w.data() + w.size()) {
      if (number == record.catalog_number) return true;
    } else if (upper_ascii(trimmed(w)) == name || upper_ascii(trimmed(w)) == row_name) {
      return true;
    }
  }
  return false;
}
