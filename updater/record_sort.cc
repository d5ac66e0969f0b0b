#include "updater/record_sort.h"

#include <utility>

#include "updater/fatal_stop.h"

namespace {

template <class Greater>
void exchange_sort(UpdaterRun& run, RecordList& list, int count, std::string_view heading,
                   Greater greater) {
  run.print(heading);
  for (int i = 0; i < count - 1; ++i) {
    run.print(run.texts.progress_dot);
    for (int j = i + 1; j < count; ++j) {
      SatRecord& a = list.at(static_cast<std::size_t>(i));
      SatRecord& b = list.at(static_cast<std::size_t>(j));
      if (greater(a, b)) std::swap(a, b);
    }
  }
}

}  // namespace

int compare_names(const SatRecord& a, const SatRecord& b) {
  const std::string_view x = name_of(a);
  const std::string_view y = name_of(b);
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    const auto cx = static_cast<unsigned char>(x[i]);
    const auto cy = static_cast<unsigned char>(y[i]);
    if (cx != cy) return cx < cy ? -1 : 1;
  }
  if (x.size() == y.size()) return 0;
  return x.size() < y.size() ? -1 : 1;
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
