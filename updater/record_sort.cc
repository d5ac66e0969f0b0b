#include "updater/record_sort.h"

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <string>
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

// The heading, then one dot for each outer step of an exchange loop over `count` records,
// written at once: nothing else is printed between them.
void print_progress(UpdaterRun& run, std::string_view heading, int count) {
  std::string text(heading);
  for (int step = 0; step + 1 < count; ++step) text.append(run.texts.progress_dot);
  run.print(text);
}

// Where one of the records of a key stands during the exchange sort, and which it is.
struct Placed {
  std::size_t place;
  std::size_t slot;
};

// Appends the slots of one key's records in the exchange sort's order, from `still`, the
// records at their first places (ascending), and `lower[place]`, the places of the records
// of lower keys. The records not yet moved keep their places, and those moved go to ever
// later places, so each list stays ascending and the first record is at the front of one.
void append_equal_keys(std::vector<std::size_t>& order, const std::vector<Placed>& still,
                       const std::vector<bool>& lower) {
  std::vector<Placed> moved;
  std::size_t next_still = 0;
  std::size_t next_moved = 0;
  const auto first_is_still = [&] {
    return next_moved == moved.size() ||
           (next_still < still.size() && still[next_still].place < moved[next_moved].place);
  };
  for (std::size_t place = 0; place < lower.size(); ++place) {
    if (!lower[place]) continue;
    const bool from_still = first_is_still();
    const Placed& first = from_still ? still[next_still] : moved[next_moved];
    if (first.place > place) continue;
    const std::size_t slot = first.slot;
    from_still ? ++next_still : ++next_moved;
    moved.push_back({place, slot});
  }
  while (next_still < still.size() || next_moved < moved.size())
    order.push_back(first_is_still() ? still[next_still++].slot : moved[next_moved++].slot);
}

// The exchange sort's order of `keys`, as the indexes of the keys.
//
// It puts the keys in order; only the order among equal keys is its own, and the records of
// one key are moved only by those of lower keys. An outer step holds the first record left
// and swaps it for each record below it that it meets: when the key's first record comes
// before the first record of a lower key, the step carries it to that record's place, and no
// other record of the key moves. Each step so takes the first record of a lower key out of
// the way, and once none is left the key's records come out in the order of their places.
// Their order thus follows from their first places and the places of the lower keys' records,
// taken one by one in ascending order.
template <class Key>
std::vector<std::size_t> exchange_order(const std::vector<Key>& keys) {
  std::vector<Keyed<Key>> sorted;
  sorted.reserve(keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k) sorted.push_back({keys[k], k});
  std::sort(sorted.begin(), sorted.end(), [](const Keyed<Key>& a, const Keyed<Key>& b) {
    return a.key < b.key || (a.key == b.key && a.slot < b.slot);
  });
  std::vector<std::size_t> order;
  order.reserve(keys.size());
  std::vector<bool> lower(keys.size());
  for (std::size_t first = 0; first < sorted.size();) {
    std::size_t end = first + 1;
    while (end < sorted.size() && sorted[end].key == sorted[first].key) ++end;
    if (end - first == 1) {
      order.push_back(sorted[first].slot);
    } else {
      std::vector<Placed> still;
      for (std::size_t k = first; k < end; ++k) still.push_back({sorted[k].slot, sorted[k].slot});
      append_equal_keys(order, still, lower);
    }
    for (std::size_t k = first; k < end; ++k) lower[sorted[k].slot] = true;
    first = end;
  }
  return order;
}

// The order is worked out on keys made once a record, and the records moved into it once at
// the end, without reading two names nor moving 138-byte records at each step.
template <class KeyOf>
void exchange_sort(UpdaterRun& run, RecordList& list, int count, std::string_view heading,
                   KeyOf key_of) {
  print_progress(run, heading, count);
  using Key = decltype(key_of(list[0]));
  std::vector<Key> keys;
  for (std::size_t slot = 0; slot < static_cast<std::size_t>(std::max(count, 0)); ++slot)
    keys.push_back(key_of(list.at(slot)));
  // Each cycle of the order is followed with one record held aside: no copy of the list.
  const std::vector<std::size_t> order = exchange_order(keys);
  std::vector<bool> placed(order.size());
  for (std::size_t first = 0; first < order.size(); ++first) {
    if (placed[first]) continue;
    const SatRecord held = list.at(first);
    std::size_t to = first;
    for (std::size_t from = order[to]; from != first; to = from, from = order[to]) {
      list.at(to) = list.at(from);
      placed[to] = true;
    }
    list.at(to) = held;
    placed[to] = true;
  }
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
  print_progress(run, run.texts.duplicate_search, count);
  // Of all the pairs of records, only those of one catalog number mark one of the two: the
  // pairs are taken within each catalog number's group of slots, in their order.
  std::vector<Keyed<std::int32_t>> by_catalog;
  for (std::size_t slot = 0; slot < static_cast<std::size_t>(std::max(count, 0)); ++slot)
    by_catalog.push_back({list.at(slot).catalog_number, slot});
  std::sort(by_catalog.begin(), by_catalog.end(), [](const auto& a, const auto& b) {
    return a.key != b.key ? a.key < b.key : a.slot < b.slot;
  });
  for (std::size_t first = 0; first < by_catalog.size();) {
    std::size_t end = first + 1;
    while (end < by_catalog.size() && by_catalog[end].key == by_catalog[first].key) ++end;
    for (std::size_t i = first; i + 1 < end; ++i) {
      for (std::size_t j = i + 1; j < end; ++j) {
        SatRecord& a = list[by_catalog[i].slot];
        SatRecord& b = list[by_catalog[j].slot];
        (is_newer(a, b) ? b : a).drop_mark = DROPPED_MARK;
      }
    }
    first = end;
  }
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const SatRecord& record = list.at(static_cast<std::size_t>(i));
    if (record.drop_mark != DROPPED_MARK) store_record(list, kept++, record);
  }
  return kept;
}
