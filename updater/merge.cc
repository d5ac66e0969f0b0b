/*
 * Walks two lists sorted by catalog number with one index each, as in a merge sort, and lets the
 * mode decide which unpaired records pass. The output grows in work_list and is copied over
 * new_list only at the end, because new_list is still being read until then.
 */
#include "updater/merge.h"

#include <cstdint>

#include "updater/fatal_stop.h"

namespace {

class MergeOutput {
 public:
  MergeOutput(UpdaterRun& run, std::int32_t merge_time) : run_(run), merge_time_(merge_time) {}

  void take_old(const SatRecord& old_record) { put(old_record); }

  void take_new(SatRecord record, bool stamped) {
    if (stamped) record.update_time = merge_time_;
    put(record);
    ++result.updated_count;
  }

  void replace(SatRecord record, const SatRecord& old_record) {
    record.update_time = merge_time_;
    record.aux_real_1 = old_record.aux_real_1;
    record.aux_word = old_record.aux_word;
    put(record);
    ++result.updated_count;
  }

  MergeResult result;

 private:
  void put(const SatRecord& record) {
    // A list holds max_satellites + 1 records, so a count equal to max_satellites still has a
    // slot: with 2, the fourth record stops the run.
    if (result.merged_count > run_.state.max_satellites) fatal_stop(run_);
    store_record(run_.state.work_list, result.merged_count++, record);
  }
  UpdaterRun& run_;
  std::int32_t merge_time_;
};

}  // namespace

MergeResult merge_lists(UpdaterRun& run, int old_count, int new_count, UpdateMode mode) {
  const RecordList& old_list = run.state.old_list;
  const RecordList& new_list = run.state.new_list;
  MergeOutput out(run, static_cast<std::int32_t>(run.platform.clock.now()));
  int i = 0;
  int j = 0;
  while (i < new_count && j < old_count) {
    const SatRecord& fresh = new_list.at(static_cast<std::size_t>(i));
    const SatRecord& stored = old_list.at(static_cast<std::size_t>(j));
    if (fresh.catalog_number < stored.catalog_number) {
      // Before the database's end, a satellite it lacks gets the merge time only in BULLETIN_ONLY;
      // in MERGE it keeps the time it came with.
      if (mode != UpdateMode::UPDATE_ONLY) out.take_new(fresh, mode == UpdateMode::BULLETIN_ONLY);
      ++i;
    } else if (fresh.catalog_number == stored.catalog_number) {
      if (is_newer(fresh, stored)) {
        out.replace(fresh, stored);
      } else {
        out.take_old(stored);
      }
      // Both move on, so a second stored record with this number meets the next bulletin record
      // and is treated as unpaired.
      ++i;
      ++j;
    } else {
      if (mode != UpdateMode::BULLETIN_ONLY) out.take_old(stored);
      ++j;
    }
  }
  if (mode != UpdateMode::BULLETIN_ONLY) {
    for (; j < old_count; ++j) out.take_old(old_list.at(static_cast<std::size_t>(j)));
  }
  if (mode != UpdateMode::UPDATE_ONLY) {
    for (; i < new_count; ++i) out.take_new(new_list.at(static_cast<std::size_t>(i)), true);
  }
  for (int k = 0; k < out.result.merged_count; ++k)
    store_record(run.state.new_list, k, run.state.work_list.at(static_cast<std::size_t>(k)));
  return out.result;
}
