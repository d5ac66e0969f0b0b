#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/updater_harness.h"
#include "updater/record_sort.h"

namespace {

std::vector<std::string> names(const RecordList& list, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.emplace_back(name_of(list[static_cast<std::size_t>(i)]));
  return out;
}

}  // namespace

TEST(SortByCatalog, ExchangesInTheOrderOfTheExchangeSort) {
  UpdaterHarness h;
  RecordList& list = h.state->new_list;
  list[0] = sat(5, "first 5");
  list[1] = sat(5, "second 5");
  list[2] = sat(3, "three");
  sort_by_catalog(h.run, list, 3);
  EXPECT_EQ(names(list, 3), (std::vector<std::string>{"three", "second 5", "first 5"}));
  EXPECT_EQ(h.console.transcript(), "\nSorting by catalog number..");
}

TEST(SortByCatalog, PrintsOnlyTheHeadingForZeroOrOneRecord) {
  for (int count : {0, 1}) {
    UpdaterHarness h(FRENCH_UPDATER_TEXTS);
    h.state->old_list[0] = sat(9, "only");
    sort_by_catalog(h.run, h.state->old_list, count);
    EXPECT_EQ(h.console.transcript(), "\ntri par num\x82ro catalogue");
  }
}

TEST(SortByName, ComparesUnsignedBytesUpToTheField) {
  UpdaterHarness h;
  RecordList& list = h.state->new_list;
  const char* given[] = {"ao-10", "AO-10", "\x82t\x82", "AO-1", "Zeta", "SAME-18-CHARACTERS"};
  for (int i = 0; i < 6; ++i) list[static_cast<std::size_t>(i)] = sat(i, given[i]);
  sort_by_name(h.run, list, 6);
  EXPECT_EQ(names(list, 6), (std::vector<std::string>{"AO-1", "AO-10", "SAME-18-CHARACTERS", "Zeta",
                                                      "ao-10", "\x82t\x82"}));
  EXPECT_EQ(h.console.transcript(), "\nsorting by name.....");
}

TEST(RemoveDuplicates, KeepsTheNewestOfEachSatellite) {
  struct Case {
    std::vector<SatRecord> records;
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {{sat(1, "old", 91, 150.5), sat(1, "new", 91, 151.2)}, {"new"}},
      {{sat(1, "new", 91, 151.2), sat(1, "old", 91, 150.5)}, {"new"}},
      {{sat(1, "old", 90, 365.9), sat(1, "new", 91, 1.1)}, {"new"}},
      {{sat(1, "1999", 99, 300.0), sat(1, "2026", 26, 10.0)}, {"2026"}},
      {{sat(1, "earlier slot", 91, 5.0), sat(1, "later slot", 91, 5.0)}, {"later slot"}},
      {{sat(1, "a", 91, 3.0), sat(1, "b", 91, 9.0), sat(1, "c", 91, 4.0), sat(2, "other")},
       {"b", "other"}},
  };
  for (const Case& c : cases) {
    UpdaterHarness h;
    for (std::size_t i = 0; i < c.records.size(); ++i) h.state->new_list[i] = c.records[i];
    const int kept = remove_duplicates(h.run, static_cast<int>(c.records.size()));
    EXPECT_EQ(names(h.state->new_list, kept), c.kept);
    EXPECT_EQ(h.console.transcript(),
              "\nsearching for duplicate" + std::string(c.records.size() - 1, '.'));
  }
}

TEST(RemoveDuplicates, AlwaysRemovesARecordThatCameMarked) {
  UpdaterHarness h;
  SatRecord inherited = sat(1, "marked", 91, 9.0);
  inherited.drop_mark = DROPPED_MARK;
  h.state->new_list[0] = sat(1, "older", 91, 1.0);
  h.state->new_list[1] = inherited;
  h.state->new_list[2] = sat(2, "alone");
  EXPECT_EQ(remove_duplicates(h.run, 3), 1);
  EXPECT_EQ(name_of(h.state->new_list[0]), "alone");
}

// Which of two equal names comes first decides the database's order: the sort must give
// exactly the order of the exchange sort on the records themselves.
TEST(SortByName, GivesTheOrderOfTheExchangeSortOnRecords) {
  std::mt19937 random(7);
  const char* given[] = {"AO-7",
                         "AO-7 [P]",
                         "ISS",
                         "",
                         "\xE9t\xE9",
                         "SAME-18-CHARACTERS",
                         "SAME-18-CHARACTERZ",
                         "SAME-18-CHARACTER",
                         "SAME-18-\xFF"};
  for (int round = 0; round < 20; ++round) {
    UpdaterHarness h;
    const int count = static_cast<int>(random() % 300);
    std::vector<SatRecord> expected;
    for (int i = 0; i < count; ++i) {
      expected.push_back(sat(i, given[random() % std::size(given)]));
      h.state->new_list[static_cast<std::size_t>(i)] = expected.back();
    }
    for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
      for (std::size_t j = i + 1; j < expected.size(); ++j) {
        if (name_of(expected[i]) > name_of(expected[j])) std::swap(expected[i], expected[j]);
      }
    }
    sort_by_name(h.run, h.state->new_list, count);
    for (int i = 0; i < count; ++i)
      ASSERT_EQ(h.state->new_list[static_cast<std::size_t>(i)].catalog_number,
                expected[static_cast<std::size_t>(i)].catalog_number)
          << "slot " << i;
  }
}
