#include "updater/received_sets.h"

#include "elements/tle_texts.h"

std::optional<FullSet> ReceivedSets::texts_of(const SatRecord& record) const {
  const std::optional<SetKey> key = record_key(record);
  if (!key) return std::nullopt;
  const auto found = sets_.find(*key);
  if (found == sets_.end()) return std::nullopt;
  if (const auto* set = std::get_if<TwoLineSet>(&found->second))
    return two_line_full_set(set->name, set->line_1, set->line_2, set->catalog_number);
  return std::get<FullSet>(found->second);
}
