/*
 * Checks the exchange sorts and the duplicate removal in two ways: on small lists with worked
 * results, and against plain reference versions defined here. The reference functions work on a
 * vector holding the same records that are copied into new_list, and expect_slots then compares
 * the two byte by byte. Each generated record carries its starting position in aux_word, so a
 * wrong order among equal keys shows even where name, number and epoch agree. The random
 * generators have fixed seeds, so a failing list comes up again on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/support/updater_harness.h"
#include "updater/record_sort.h"

namespace {

std::vector<std::string> names(const RecordList& list, int count) {
  std::vector<std::string> out;
  // name_of returns a view into the record, so the name is copied into a string that no longer
  // depends on the list.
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
  // Step 0 leaves the two 5s alone, since equal keys are not exchanged, then swaps "first 5" with
  // "three", which puts it behind "second 5". Step 1 compares equal keys and changes nothing. A
  // stable sort would keep "first 5" ahead and fail here. Three records make two outer steps,
  // hence two dots.
  EXPECT_EQ(names(list, 3), (std::vector<std::string>{"three", "second 5", "first 5"}));
  EXPECT_EQ(h.console.transcript(), "\nSorting by catalog number..");
}

TEST(SortByCatalog, PrintsOnlyTheHeadingForZeroOrOneRecord) {
  for (int count : {0, 1}) {
    UpdaterHarness h(FRENCH_UPDATER_TEXTS);
    // The sort takes the list as an argument, so old_list must work as well as new_list.
    h.state->old_list[0] = sat(9, "only");
    sort_by_catalog(h.run, h.state->old_list, count);
    EXPECT_EQ(h.console.transcript(), "\ntri par num\x82ro catalogue");
  }
}

TEST(SortByName, ComparesUnsignedBytesUpToTheField) {
  UpdaterHarness h;
  RecordList& list = h.state->new_list;
  // Upper case sorts before lower case, and byte 0x82 must come last: compared as a signed char it
  // would be negative and come first. "AO-1" precedes "AO-10" because a prefix is the smaller
  // name. "SAME-18-CHARACTERS" fills the field with no terminating zero, so a comparison that
  // looks for one would run into epoch_year.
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
  // Records are newer by year, then by day, with two-digit years expanded first, so 26 beats 99.
  // On equal epochs the later slot wins, because the earlier one is dropped unless it is strictly
  // newer. In the last case a loses to b, and c loses to b as well, though c is newer than a.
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
    // The search prints one dot for each record but the last, whether or not it finds a duplicate.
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
  // The marked record is newer (day 9 against day 1), so it still causes "older" to be dropped,
  // and is then removed for its own mark. Satellite 1 vanishes altogether and only "alone" is
  // left, moved down to slot 0.
  EXPECT_EQ(remove_duplicates(h.run, 3), 1);
  EXPECT_EQ(name_of(h.state->new_list[0]), "alone");
}

namespace {

// The exchange sort and the duplicate search as first written, on the records themselves.
template <class Greater>
void literal_exchange_sort(std::vector<SatRecord>& records, Greater greater) {
  // The bound is written as i + 1 < size() because size() - 1 would wrap to a huge value for an
  // empty vector.
  for (std::size_t i = 0; i + 1 < records.size(); ++i) {
    for (std::size_t j = i + 1; j < records.size(); ++j) {
      // After step i, slot i holds the smallest key of those from i on. The strict comparison
      // leaves equal keys in place, but an exchange over a distance can still carry one past
      // another.
      if (greater(records[i], records[j])) std::swap(records[i], records[j]);
    }
  }
}

// Takes the records by value, so the marks set here never reach the caller's list.
std::vector<SatRecord> literal_duplicates_removed(std::vector<SatRecord> records) {
  for (std::size_t i = 0; i + 1 < records.size(); ++i) {
    for (std::size_t j = i + 1; j < records.size(); ++j) {
      // A record that is already marked still takes part in later pairs, so the result does not
      // depend on when the mark was set.
      if (records[i].catalog_number != records[j].catalog_number) continue;
      (is_newer(records[i], records[j]) ? records[j] : records[i]).drop_mark = DROPPED_MARK;
    }
  }
  // Erasing keeps the order of the survivors, which the slot comparison relies on.
  std::erase_if(records, [](const SatRecord& r) { return r.drop_mark == DROPPED_MARK; });
  return records;
}

// Random records: a name and a catalog number out of `spread` each (many equal ones when it
// is small, none or few when it is large) and an epoch out of four, so that equally new
// duplicates are common.
std::vector<SatRecord> random_records(std::mt19937& random, int count, int spread) {
  const char* given[] = {"AO-7",
                         "AO-7 [P]",
                         "ISS",
                         "",
                         "\xE9t\xE9",
                         "SAME-18-CHARACTERS",
                         "SAME-18-CHARACTERZ",
                         "SAME-18-CHARACTER",
                         "SAME-18-\xFF"};
  std::vector<SatRecord> out;
  for (int i = 0; i < count; ++i) {
    // Drawn even when the name does not use it, so each record takes the same number of draws at
    // every spread.
    const int pick = static_cast<int>(random() % static_cast<unsigned>(spread));
    std::string name = given[random() % std::size(given)];
    // Up to spread 9 the names repeat as they stand. Above that the number makes them differ: 12
    // characters and at most 5 digits (99999) give 17, so set_name cuts nothing off the 18-byte
    // field.
    if (spread > static_cast<int>(std::size(given)))
      name = name.substr(0, 12) + std::to_string(pick);
    SatRecord record = sat(static_cast<std::int32_t>(random() % static_cast<unsigned>(spread)),
                           name, 91, 100.0 + static_cast<double>(random() % 4));
    record.aux_word = static_cast<std::int16_t>(i);  // tells equal records apart
    out.push_back(record);
  }
  return out;
}

// Compares the whole 138-byte form, aux_word included, so two records alike in every key are still
// told apart. A failed ASSERT leaves only this helper, not the calling test.
void expect_slots(const RecordList& list, const std::vector<SatRecord>& expected) {
  for (std::size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(record_bytes(list[i]), record_bytes(expected[i])) << "slot " << i;
}

}  // namespace

// Which of two equal keys comes first decides which of two equally new duplicates survives
// and the database's order: the sorts must give exactly the order of the exchange sort on the
// records themselves, whether keys repeat or not.
TEST(ExchangeSorts, GiveTheOrderOfTheLiteralExchangeSort) {
  std::mt19937 random(7);
  const auto by_catalog = [](const SatRecord& a, const SatRecord& b) {
    return a.catalog_number > b.catalog_number;
  };
  const auto by_name = [](const SatRecord& a, const SatRecord& b) {
    return name_of(a) > name_of(b);
  };
  for (const int spread : {1, 2, 9, 40, 100000}) {
    for (int round = 0; round < 12; ++round) {
      const int count = static_cast<int>(random() % 300);
      const std::vector<SatRecord> given = random_records(random, count, spread);
      // Each sort starts from a fresh harness and the same unsorted records, so the first result
      // cannot help the second.
      for (const bool names : {false, true}) {
        UpdaterHarness h;
        std::copy(given.begin(), given.end(), h.state->new_list.begin());
        std::vector<SatRecord> expected = given;
        if (names) {
          literal_exchange_sort(expected, by_name);
          sort_by_name(h.run, h.state->new_list, count);
        } else {
          literal_exchange_sort(expected, by_catalog);
          sort_by_catalog(h.run, h.state->new_list, count);
        }
        SCOPED_TRACE(testing::Message() << (names ? "names" : "catalog numbers") << ", spread "
                                        << spread << ", " << count << " records");
        expect_slots(h.state->new_list, expected);
      }
    }
  }
}

// Every list of up to seven catalog numbers out of three: all the ways equal keys can lie.
TEST(ExchangeSorts, GiveTheLiteralOrderOnEverySmallList) {
  UpdaterHarness h;
  // There are 3 to the power of count lists for each length, from 1 empty list up to 2187 lists of
  // seven.
  for (int count = 0; count <= 7; ++count) {
    int lists = 1;
    for (int k = 0; k < count; ++k) lists *= 3;
    for (int list = 0; list < lists; ++list) {
      std::vector<SatRecord> given;
      // Reads the digits of list in base 3, lowest first: list 5 with count 3 gives the catalog
      // numbers 2, 1, 0.
      for (int k = 0, rest = list; k < count; ++k, rest /= 3) {
        given.push_back(sat(rest % 3, "same name"));
        given.back().aux_word = static_cast<std::int16_t>(k);
      }
      // The harness is shared by all lists. Slots from count on keep records of earlier lists,
      // which is harmless because expect_slots looks only at the first count slots.
      std::copy(given.begin(), given.end(), h.state->new_list.begin());
      std::vector<SatRecord> expected = given;
      literal_exchange_sort(expected, [](const SatRecord& a, const SatRecord& b) {
        return a.catalog_number > b.catalog_number;
      });
      sort_by_catalog(h.run, h.state->new_list, count);
      SCOPED_TRACE(testing::Message() << "list " << list << " of " << count);
      expect_slots(h.state->new_list, expected);
    }
  }
}

TEST(RemoveDuplicates, KeepsWhatTheSearchOverEveryPairKeeps) {
  std::mt19937 random(11);
  for (const int spread : {1, 3, 50, 100000}) {
    for (int round = 0; round < 12; ++round) {
      const int count = static_cast<int>(random() % 300);
      std::vector<SatRecord> given = random_records(random, count, spread);
      // Even rounds put equal numbers side by side, as after the catalog sort; odd rounds leave
      // them scattered, so the removal may not count on sorted input.
      if (round % 2 == 0)
        literal_exchange_sort(given, [](const auto& a, const auto& b) {
          return a.catalog_number > b.catalog_number;
        });
      UpdaterHarness h;
      std::copy(given.begin(), given.end(), h.state->new_list.begin());
      const std::vector<SatRecord> expected = literal_duplicates_removed(given);
      SCOPED_TRACE(testing::Message() << "spread " << spread << ", " << count << " records");
      ASSERT_EQ(remove_duplicates(h.run, count), static_cast<int>(expected.size()));
      expect_slots(h.state->new_list, expected);
    }
  }
}
