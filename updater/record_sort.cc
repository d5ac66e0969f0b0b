#include "updater/record_sort.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

#include "updater/fatal_stop.h"

namespace {

// The exchanges are made on slot numbers, and the records moved into their order once at
// the end: the same comparisons and the same exchanges, so the same order, without moving
// 138-byte records at each exchange.
template <class Greater>
void exchange_sort(UpdaterRun& run, RecordList& list, int count, std::string_view heading,
                   Greater greater) {
  run.print(heading);
  std::vector<std::size_t> order(static_cast<std::size_t>(std::max(count, 0)));
  std::iota(order.begin(), order.end(), std::size_t{0});
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    run.print(run.texts.progress_dot);
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      if (greater(list.at(order[i]), list.at(order[j]))) std::swap(order[i], order[j]);
    }
  }
  std::vector<SatRecord> sorted;
  sorted.reserve(order.size());
  for (std::size_t slot : order) sorted.push_back(list.at(slot));
  std::copy(sorted.begin(), sorted.end(), list.begin());
}

}  // namespace

int compare_names(const SatRecord& a, const SatRecord& b) {
  // strncmp compares as unsigned char and stops at the first zero of either name, as the
  // byte order up to the first zero asks.
  return std::strncmp(a.name.data(), b.name.data(), a.name.size());
}

void sort_by_catalog(UpdaterRun& run, RecordList& list, int count) {
  exchange_sort(
      run, list, count, run.texts.catalog_sort,
      [](const SatRecord& a, const SatRecord& b) { return a.catalog_number > b.catalog_number; });
}

void sort_by_name(UpdaterRun& run, RecordList& list, int count) {
  exchange_sort(run, list, count, run.texts.name_sort,
                [](const SatRecord& a, const SatRecord& b) { return compare_names(a, b) > 0; });
}

int remove_duplicates(UpdaterRun& run, int count) {
  RecordList& list = run.state.new_list;
  run.print(run.texts.duplicate_search);
  for (int i = 0; i < count - 1; ++i) {
    run.print(run.texts.progress_dot);
    for (int j = i + 1; j < count; ++j) {
      SatRecord& a = list.at(static_cast<std::size_t>(i));
      SatRecord& b = list.at(static_cast<std::size_t>(j));
      if (a.catalog_number != b.catalog_number) continue;
      (is_newer(a, b) ? b : a).drop_mark = DROPPED_MARK;
    }
  }
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const SatRecord& record = list.at(static_cast<std::size_t>(i));
    if (record.drop_mark != DROPPED_MARK) store_record(run.state.work_list, kept++, record);
  }
  for (int i = 0; i < kept; ++i)
    store_record(list, i, run.state.work_list.at(static_cast<std::size_t>(i)));
  return kept;
}
