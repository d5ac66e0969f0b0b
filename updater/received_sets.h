#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "elements/full_set.h"
#include "updater/full_sets.h"
#include "updater/sat_record.h"

// A two-line set as received: its name (UTF-8) and its two lines without their line ends,
// and the catalog number as the reader decoded it. Its texts follow from them alone.
struct TwoLineSet {
  std::string name;
  std::string line_1;
  std::string line_2;
  std::int32_t catalog_number = 0;
};

// A stored set's texts as the bulletin gave them: those of the OMM keys, or a two-line set.
using ReceivedTexts = std::variant<FullSet, TwoLineSet>;

// The texts of the sets stored from the bulletin, by catalog number and epoch; the last set
// of a key wins. A two-line set's texts are made only when its row is written, since most
// rows of a merge come from the full-set file beside the database.
class ReceivedSets {
 public:
  void add(const SetKey& key, ReceivedTexts texts);
  // The texts of the set stored for the record, or nothing.
  std::optional<FullSet> texts_of(const SatRecord& record) const;

 private:
  // Apart, so that a two-line set takes only its own room: FullSet's 19 texts are 600 bytes
  // even when empty.
  std::map<SetKey, TwoLineSet> two_line_sets_;
  std::map<SetKey, FullSet> texts_;
};
