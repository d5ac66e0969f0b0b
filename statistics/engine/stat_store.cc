#include "statistics/engine/stat_store.h"

#include <algorithm>
#include <bit>
#include <cstring>

void reset_store(StatStore& store) { store = StatStore{}; }

namespace {

// Four bytes as read, as a number whose top byte is the first one.
std::uint32_t byte_order_value(std::uint32_t word) {
  if constexpr (std::endian::native == std::endian::little) return __builtin_bswap32(word);
  return word;
}

// A name of at most USER_NAME_LENGTH bytes as one number: its bytes from the top, zeros
// after them, its length in the lowest byte. Two names compare as their keys do, in the
// byte order of string_view (a name before every longer name that starts with it), and
// are equal only when their keys are.
static_assert(USER_NAME_LENGTH <= 7);
// Built in registers from a few loads that may overlap (bytes kept on the stack and read
// back one by one would stall every lookup): the name is at most USER_NAME_LENGTH bytes.
std::uint64_t search_key(std::string_view name) {
  const std::size_t length = std::min(name.size(), USER_NAME_LENGTH);
  const unsigned char* const bytes = reinterpret_cast<const unsigned char*>(name.data());
  std::uint64_t value = 0;  // the name's bytes as a big-endian number
  if (length >= 4) {
    std::uint32_t first;
    std::uint32_t last;
    std::memcpy(&first, bytes, 4);
    std::memcpy(&last, bytes + length - 4, 4);
    const unsigned beyond = 8 * static_cast<unsigned>(length - 4);
    const std::uint64_t tail = beyond == 0 ? 0 : byte_order_value(last) & ((1ULL << beyond) - 1);
    value = std::uint64_t{byte_order_value(first)} << beyond | tail;
  } else if (length > 0) {
    // The middle byte is the first or the last one of a name of one or two bytes.
    const unsigned top = 8 * static_cast<unsigned>(length - 1);
    value = std::uint64_t{bytes[0]} << top | std::uint64_t{bytes[length / 2]} << (top - 8 * (length / 2)) |
            bytes[length - 1];
  }
  return value << 8 * (USER_NAME_LENGTH - length) << 8 | name.size();
}

// The slot of user_index where the entry of `key` is, or the free slot where it would go.
std::size_t index_slot(const StatStore& store, std::uint64_t key) {
  static_assert(USER_INDEX_SIZE == std::size_t{1} << 10);
  std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 54);
  while (store.user_index[slot] != 0 && store.user_keys[store.user_index[slot]] != key)
    slot = (slot + 1) & (USER_INDEX_SIZE - 1);
  return slot;
}

void index_user(StatStore& store, std::uint16_t entry) {
  const std::uint64_t key = search_key(store.user_names[entry].view());
  store.user_keys[entry] = key;
  store.user_index[index_slot(store, key)] = entry;
}

}  // namespace

// Names are entered only once, so at most one entry matches.
std::optional<std::uint16_t> find_user(const StatStore& store, std::string_view name) {
  if (name.size() > USER_NAME_LENGTH) return std::nullopt;
  const std::uint16_t entry = store.user_index[index_slot(store, search_key(name))];
  if (entry == 0) return std::nullopt;
  return entry;
}

std::optional<std::uint8_t> find_day(const StatStore& store, std::string_view day_key) {
  const auto found = entry_of(store.day_keys, std::min<int>(store.day_count, MAX_DAYS), day_key);
  if (!found) return std::nullopt;
  return static_cast<std::uint8_t>(*found);
}

std::optional<std::uint16_t> find_partner(const StatStore& store, std::string_view name) {
  return entry_of(store.partner_names, std::min<int>(store.partner_count, MAX_PARTNERS), name);
}

std::uint16_t enter_user(StatStore& store, std::string_view name, std::string_view others_name) {
  if (const auto found = find_user(store, name)) return *found;
  if (store.user_count < MAX_USERS) {
    ++store.user_count;
    store.user_names[store.user_count].assign(name);
    index_user(store, store.user_count);
    return store.user_count;
  }
  store.user_names[OTHERS_USER_INDEX].assign(others_name);
  store.users_overflow = 0;
  return OTHERS_USER_INDEX;
}

std::uint8_t enter_day(StatStore& store, std::string_view key) {
  if (const auto found = entry_of(store.day_keys, store.day_count, key))
    return static_cast<std::uint8_t>(*found);
  if (store.day_count < MAX_DAYS) {
    ++store.day_count;
    store.day_keys[store.day_count].assign(key);
    return store.day_count;
  }
  store.day_keys[OVERFLOW_DAY_INDEX].assign(OVERFLOW_DAY_KEY);
  store.days_overflow = 0;
  return OVERFLOW_DAY_INDEX;
}

std::uint16_t enter_partner(StatStore& store, std::string_view name, std::uint8_t port,
                            std::int32_t line, std::string_view others_name) {
  if (const auto found = find_partner(store, name)) return *found;
  if (store.partner_count < MAX_PARTNERS) {
    const std::uint16_t entry = ++store.partner_count;
    store.partner_names[entry].assign(name);
    store.partner_first_port[entry] = port;
    store.partner_first_line[entry] = line;
    return entry;
  }
  store.partner_names[OTHERS_PARTNER_INDEX].assign(others_name);
  if (!store.partners_overflow) store.partners_overflow = port;
  return OTHERS_PARTNER_INDEX;
}

void enter_met_partners(StatStore& store, std::uint8_t port, std::span<const MetPartner> met,
                        bool more, std::string_view others_name) {
  for (const MetPartner& partner : met)
    enter_partner(store, partner.name.view(), port, partner.line, others_name);
  if (more) {
    store.partner_names[OTHERS_PARTNER_INDEX].assign(others_name);
    if (!store.partners_overflow) store.partners_overflow = port;
  }
}

std::uint16_t user_row(StatStore& store, std::string_view name, std::uint8_t port,
                       std::string_view others_name) {
  if (const auto found = find_user(store, name)) return *found;
  if (store.user_count != MAX_USERS) return 0;
  store.user_names[OTHERS_USER_INDEX].assign(others_name);
  name_from(store.users_overflow, port);
  return OTHERS_USER_INDEX;
}

std::uint8_t day_row(StatStore& store, std::string_view day_key, std::uint8_t port) {
  if (const auto found = find_day(store, day_key)) return *found;
  if (store.day_count != MAX_DAYS) return 0;
  store.day_keys[OVERFLOW_DAY_INDEX].assign(OVERFLOW_DAY_KEY);
  name_from(store.days_overflow, port);
  return OVERFLOW_DAY_INDEX;
}

void sort_user_names(StatStore& store) {
  // The entries are sorted as their numbers, so that the rows counted under each can follow.
  // Their search keys compare as their names do; fewer than four keep their order.
  std::array<std::uint16_t, USER_ROWS> entries{};
  std::array<std::uint64_t, USER_ROWS> keys{};
  for (std::uint16_t entry = 1; entry <= store.user_count; ++entry) {
    entries[entry] = entry;
    keys[entry] = search_key(store.user_names[entry].view());
  }
  if (store.user_count > 3) {
    const std::span listed = std::span(entries).subspan(1, store.user_count);
    std::stable_sort(listed.begin(), listed.end(),
                     [&keys](std::uint16_t a, std::uint16_t b) { return keys[a] < keys[b]; });
  }
  const auto moved = [&](auto& rows) {
    const auto before = rows;
    for (std::uint16_t entry = 1; entry <= store.user_count; ++entry)
      rows[entry] = before[entries[entry]];
  };
  moved(store.user_names);
  for (ScopeTables* tables : scopes(store)) {
    moved(tables->user_function_counts);
    moved(tables->user_connect_seconds);
  }
  store.user_index.fill(0);
  for (std::uint16_t entry = 1; entry <= store.user_count; ++entry) index_user(store, entry);
}

int partner_order(const StatStore& store, std::optional<std::uint8_t> port,
                  std::array<std::uint8_t, PARTNER_ROWS>& order) {
  int count = 0;
  const int partners = std::min<int>(store.partner_count, MAX_PARTNERS);
  for (int b = 1; b <= partners; ++b)
    if (!port || store.partner_first_port[b] <= *port)
      order[count++] = static_cast<std::uint8_t>(b);
  exchange_sort_beyond_three(std::span(order).first(static_cast<std::size_t>(count)),
                             [&store](std::uint8_t a, std::uint8_t b) {
                               return sorts_after(store.partner_names[a].view(),
                                                  store.partner_names[b].view());
                             });
  return count;
}
