#include "updater/record_sort.h"

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <utility>
#include <vector>

#include "updater/fatal_stop.h"

namespace {

// A record's sort key beside the slot it came from.
template <class Key>
struct Keyed {
  Key key;
  std::size_t slot;
};

// The exchanges are made on keys worked out once a record, and the records moved into their
// order once at the end: the same comparisons and the same exchanges, so the same order,
// without reading two names nor moving 138-byte records at each step.
template <class KeyOf>
void exchange_sort(UpdaterRun& run, RecordList& list, int count, std::string_view heading,
                   KeyOf key_of) {
  run.print(heading);
  using Key = decltype(key_of(list[0]));
  std::vector<Keyed<Key>> order;
  for (std::size_t slot = 0; slot < static_cast<std::size_t>(std::max(count, 0)); ++slot)
    order.push_back({key_of(list.at(slot)), slot});
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    run.print(run.texts.progress_dot);
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      if (order[i].key > order[j].key) std::swap(order[i], order[j]);
    }
  }
  std::vector<SatRecord> sorted;
  sorted.reserve(order.size());
  for (const Keyed<Key>& keyed : order) sorted.push_back(list.at(keyed.slot));
  std::copy(sorted.begin(), sorted.end(), list.begin());
}

// The 18 name bytes up to the first zero, zeros behind, big-endian in three integers: they
// compare as the names' unsigned bytes do, a name before any longer one it begins.
struct NameKey {
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  std::uint16_t last = 0;
  auto operator<=>(const NameKey&) const = default;
};

NameKey name_key(const SatRecord& record) {
  std::array<unsigned char, NAME_SIZE> bytes{};
  const std::string_view name = name_of(record);
  std::copy(name.begin(), name.end(), bytes.begin());
  const auto big_endian = [&](std::size_t from, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value << 8 | bytes[i];
    return value;
  };
  return {big_endian(0, 8), big_endian(8, 8), static_cast<std::uint16_t>(big_endian(16, 2))};
}

}  // namespace

void sort_by_catalog(UpdaterRun& run, RecordList& list, int count) {
  exchange_sort(run, list, count, run.texts.catalog_sort,
                [](const SatRecord& record) { return record.catalog_number; });
}

void sort_by_name(UpdaterRun& run, RecordList& list, int count) {
  exchange_sort(run, list, count, run.texts.name_sort, name_key);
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
