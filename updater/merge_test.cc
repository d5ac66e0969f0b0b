/*
 * Fills the harness's lists, calls merge_lists and reads the result back from new_list, where it
 * replaces the input. Stored and bulletin records are built with different times, so an output
 * record shows where it came from and whether the merge stamped it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/run_stop.h"
#include "tests/support/updater_harness.h"
#include "updater/merge.h"

namespace {

// Put on bulletin records before the merge; seeing it in the output means the record was not
// stamped.
constexpr std::int32_t READ_TIME = 1000;
constexpr std::int32_t MERGE_TIME = 677326530;  // the harness clock

SatRecord from_bulletin(std::int32_t catalog, std::string_view name, double day) {
  SatRecord record = sat(catalog, name, 91, day);
  record.update_time = READ_TIME;
  record.aux_word = DEFAULT_AUX_WORD;
  return record;
}

// The auxiliary values differ from one another, so a test can tell which of them a replacement
// carries over.
SatRecord stored(std::int32_t catalog, std::string_view name, double day) {
  SatRecord record = sat(catalog, name, 91, day);
  record.update_time = 1;
  record.aux_real_1 = 42.0;
  record.aux_real_2 = 43.0;
  record.aux_word = 9;
  return record;
}

struct Outcome {
  std::vector<std::string> names;
  std::vector<std::int32_t> times;
  int updated;
};

// Both lists must come sorted by catalog number, since merge_lists does not sort, and the
// bulletin's with no number twice. A merge that fits must also print nothing.
Outcome merge(UpdateMode mode, const std::vector<SatRecord>& old_records,
              const std::vector<SatRecord>& new_records) {
  UpdaterHarness h;
  for (std::size_t i = 0; i < old_records.size(); ++i) h.state->old_list[i] = old_records[i];
  for (std::size_t i = 0; i < new_records.size(); ++i) h.state->new_list[i] = new_records[i];
  const MergeResult result = merge_lists(h.run, static_cast<int>(old_records.size()),
                                         static_cast<int>(new_records.size()), mode);
  Outcome out{{}, {}, result.updated_count};
  for (int i = 0; i < result.merged_count; ++i) {
    out.names.emplace_back(name_of(h.state->new_list[static_cast<std::size_t>(i)]));
    out.times.push_back(h.state->new_list[static_cast<std::size_t>(i)].update_time);
  }
  EXPECT_EQ(h.console.transcript(), "");
  return out;
}

}  // namespace

TEST(MergeLists, FollowsTheTableOfEachMode) {
  // 1 only in the bulletin before the database's end, 2 newer, 3 same epoch, 4 only in the
  // database, 6 only in the bulletin after the database's end.
  const std::vector<SatRecord> old_records = {stored(2, "old 2", 10), stored(3, "old 3", 10),
                                              stored(4, "old 4", 10)};
  const std::vector<SatRecord> new_records = {
      from_bulletin(1, "new 1", 10), from_bulletin(2, "new 2", 11), from_bulletin(3, "new 3", 10),
      from_bulletin(6, "new 6", 10)};
  struct Case {
    UpdateMode mode;
    std::vector<std::string> names;
    std::vector<std::int32_t> times;
    int updated;
  };
  // In MERGE, 1 comes before the stored 2 and keeps READ_TIME, while 6 is left after the database
  // has run out and gets MERGE_TIME. Record 3 has the stored epoch, so the old one stays, even in
  // BULLETIN_ONLY, and is not counted: 1, 2 and 6 make the 3 updates.
  const Case cases[] = {
      {UpdateMode::MERGE,
       {"new 1", "new 2", "old 3", "old 4", "new 6"},
       {READ_TIME, MERGE_TIME, 1, 1, MERGE_TIME},
       3},
      {UpdateMode::BULLETIN_ONLY,
       {"new 1", "new 2", "old 3", "new 6"},
       {MERGE_TIME, MERGE_TIME, 1, MERGE_TIME},
       3},
      {UpdateMode::UPDATE_ONLY, {"new 2", "old 3", "old 4"}, {MERGE_TIME, 1, 1}, 1},
  };
  for (const Case& c : cases) {
    const Outcome out = merge(c.mode, old_records, new_records);
    EXPECT_EQ(out.names, c.names) << static_cast<int>(c.mode);
    EXPECT_EQ(out.times, c.times) << static_cast<int>(c.mode);
    EXPECT_EQ(out.updated, c.updated) << static_cast<int>(c.mode);
  }
}

TEST(MergeLists, ReplacementTakesTwoValuesOfTheStoredRecord) {
  UpdaterHarness h;
  h.state->old_list[0] = stored(2, "old", 10);
  h.state->new_list[0] = from_bulletin(2, "new", 11);
  // The stored record has 43.0 here; a zero in the output shows that this value comes from the
  // bulletin record.
  h.state->new_list[0].aux_real_2 = 0.0;
  const MergeResult result = merge_lists(h.run, 1, 1, UpdateMode::MERGE);
  ASSERT_EQ(result.merged_count, 1);
  const SatRecord& out = h.state->new_list[0];
  EXPECT_EQ(name_of(out), "new");
  EXPECT_EQ(out.epoch_day, 11);
  EXPECT_EQ(out.aux_real_1, 42.0);
  EXPECT_EQ(out.aux_word, 9);
  EXPECT_EQ(out.aux_real_2, 0.0);
  EXPECT_EQ(out.update_time, MERGE_TIME);
}

TEST(MergeLists, WithoutADatabaseModeUKeepsNothing) {
  EXPECT_EQ(merge(UpdateMode::UPDATE_ONLY, {}, {from_bulletin(1, "a", 1)}).names.size(), 0u);
  const Outcome f =
      merge(UpdateMode::MERGE, {}, {from_bulletin(1, "a", 1), from_bulletin(2, "b", 1)});
  // With no stored records the main loop never runs, so both go through the tail, which stamps
  // them in MERGE too.
  EXPECT_EQ(f.updated, 2);
  EXPECT_EQ(f.times, (std::vector<std::int32_t>{MERGE_TIME, MERGE_TIME}));
}

// The new set takes the place of "old a" and both indexes move on; the bulletin is then used up,
// so "old b" is copied as it is.
TEST(MergeLists, PairsOnlyTheFirstOfTwoEqualDatabaseRecords) {
  const Outcome out = merge(UpdateMode::MERGE, {stored(2, "old a", 10), stored(2, "old b", 10)},
                            {from_bulletin(2, "new", 11)});
  EXPECT_EQ(out.names, (std::vector<std::string>{"new", "old b"}));
}

TEST(MergeLists, StopsBeforeOverflowingAList) {
  UpdaterHarness h;
  // Records 1, 2 and 3 fill slots 0 to 2; record 4 finds a count of 3, above 2, and the run stops
  // before it is stored.
  h.state->max_satellites = 2;  // three slots
  h.state->old_list[0] = stored(1, "a", 1);
  h.state->old_list[1] = stored(2, "b", 1);
  h.state->new_list[0] = from_bulletin(3, "c", 1);
  h.state->new_list[1] = from_bulletin(4, "d", 1);
  try {
    merge_lists(h.run, 2, 2, UpdateMode::MERGE);
    FAIL() << "no stop";
  } catch (const RunStop& stop) {
    EXPECT_EQ(stop.exit_status, 1);
  }
  EXPECT_EQ(h.console.transcript(),
            "\n To much satellites on file !\n or not enough memory fo the program.\n");
}
