/*
 * Keeps each key in at most one of the two maps, so that texts_of finds the set added last.
 */
#include "updater/received_sets.h"

#include "elements/tle_texts.h"

void ReceivedSets::add(const SetKey& key, ReceivedTexts texts) {
  if (TwoLineSet* set = std::get_if<TwoLineSet>(&texts)) {
    texts_.erase(key);
    two_line_sets_.insert_or_assign(key, std::move(*set));
  } else {
    // texts_of looks among the two-line sets first, so an older entry left there would hide the
    // new texts.
    two_line_sets_.erase(key);
    texts_.insert_or_assign(key, std::move(std::get<FullSet>(texts)));
  }
}

std::optional<FullSet> ReceivedSets::texts_of(const SatRecord& record) const {
  const std::optional<SetKey> key = record_key(record);
  if (!key) return std::nullopt;
  if (const auto found = two_line_sets_.find(*key); found != two_line_sets_.end()) {
    const TwoLineSet& set = found->second;
    return two_line_full_set(set.name, set.line_1, set.line_2, set.catalog_number);
  }
  if (const auto found = texts_.find(*key); found != texts_.end()) return found->second;
  return std::nullopt;
}
