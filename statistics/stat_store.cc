/*
 * Clears the run's counts and turns names into entry numbers. Lookups leave their result in the
 * store's slot fields, 0 for no match, so a lookup has to run before the overflow step that tests
 * its slot. User lookups search by halves once index_user_names has found the list in order, and
 * otherwise scan from the end with the same result. Partners need one call only, since add_partner
 * does its own lookup.
 */
#include "statistics/stat_store.h"

void reset_store(StatStore& store) {
  store.day_count = 0;
  reset_scope(store, TOTAL_SCOPE);
  reset_scope(store, PORT_SCOPE);
  store.port_minutes.fill(0);
  for (auto& key : store.day_keys) key.clear();
  for (int partner = 1; partner < PARTNER_ROWS; ++partner) {
    store.partner_names[partner].clear();
    store.partner_link_state[partner] = LINK_IDLE;
  }
  for (auto& name : store.user_names) name.clear();
  store.user_count = 0;
  store.user_key_count = 0;
  store.partner_count = 0;
  store.port_count = 0;
  store.connection_seconds = 0;
  store.forward_direction = DIR_RECEIVED;
  store.home_messages = 0;
  store.foreign_messages = 0;
  store.home_bulletins = 0;
  store.foreign_bulletins = 0;
}

void reset_scope(StatStore& store, Scope scope) {
  for (auto& day : store.connections_per_day_hour)
    for (auto& hour : day) hour[scope] = 0;
  for (auto& day : store.forwards_per_day_hour)
    for (auto& hour : day) hour[scope] = 0;
  // Row 0 (the sums) and row 300 (the overflow user) are cleared too, in this half only.
  for (int user = 0; user < USER_ROWS; ++user) {
    for (auto& column : store.user_function_counts[user]) column[scope] = 0;
    store.user_connect_seconds[user][scope] = 0;
  }
  store.messages_killed[scope] = 0;
  store.messages_forwarded[scope] = 0;
  store.messages_received_forward[scope] = 0;
  store.messages_received_reverse[scope] = 0;
  store.messages_refused[scope] = 0;
  for (int partner = 1; partner < PARTNER_ROWS; ++partner) {
    for (int direction = 0; direction < DIRECTION_COUNT; ++direction) {
      store.partner_message_bytes[partner][direction][scope] = 0;
      store.partner_message_counts[partner][direction][scope] = 0;
    }
    store.efficiency_bytes[partner][scope] = 0;
    store.efficiency_seconds[partner][scope] = 0;
    // This sum has no halves, so clearing either scope drops the bytes of a connection under way.
    store.partner_link_bytes[partner] = 0;
  }
  // An empty callsign marks a channel free, so a connection left open at the end of one pass is
  // not taken up by the next.
  for (auto& channel : store.channels) {
    channel.port_letter.clear();
    channel.connect_stamp.clear();
    channel.callsign.clear();
  }
}

namespace {

// A name of at most USER_NAME_LENGTH bytes as one number: its bytes from the top, zeros
// after them, its length in the lowest byte. Two names compare as their keys do, in the
// byte order of string_view (a name before every longer name that starts with it), and
// are equal only when their keys are.
static_assert(USER_NAME_LENGTH <= 7);
std::uint64_t search_key(std::string_view name) {
  std::uint64_t key = 0;
  for (std::size_t k = 0; k < USER_NAME_LENGTH; ++k)
    key = key << 8 | (k < name.size() ? static_cast<unsigned char>(name[k]) : 0U);
  // Six name bytes and the length fill 56 of the 64 bits, so nothing is shifted out: "AB" gives
  // 0x41420000000002.
  return key << 8 | name.size();
}

// The entries a lookup searches, 1 to this.
int user_entries(const StatStore& store) { return std::min<int>(store.user_count, MAX_USERS); }

}  // namespace

void index_user_names(StatStore& store) {
  const int count = user_entries(store);
  // Stays 0 until the whole list has passed, so the early return below leaves find_user scanning
  // instead of searching a partly built index.
  store.user_key_count = 0;
  for (int i = 1; i <= count; ++i) {
    std::uint64_t& key = store.user_keys[static_cast<std::size_t>(i)];
    key = search_key(store.user_names[static_cast<std::size_t>(i)].view());
    if (i > 1 && key < store.user_keys[static_cast<std::size_t>(i - 1)]) return;  // unsorted
  }
  store.user_key_count = static_cast<std::uint16_t>(count);
}

void find_user(StatStore& store) {
  const int count = user_entries(store);
  const std::string_view name = store.current_user.view();
  // A count that differs from the indexed one means the list has changed since, and the keys no
  // longer cover it.
  if (store.user_key_count == 0 || store.user_key_count != count ||
      name.size() > USER_NAME_LENGTH) {
    store.user_slot = entry_of(store.user_names, count, name);
    return;
  }
  // The last entry whose key is not above the name's: among equal entries the last one,
  // which is also what the scan from the last entry down finds.
  const std::uint64_t key = search_key(name);
  const auto first = store.user_keys.begin() + 1;
  // With keys for A, B, B, D in entries 1 to 4, looking for B stops at entry 4, and the one before
  // it, 3, is the match. When the name sorts before them all, after equals first, and that test
  // keeps the unused key 0 from being read.
  const auto after = std::upper_bound(first, first + count, key);
  store.user_slot = after != first && *(after - 1) == key
                        ? static_cast<std::uint16_t>(after - store.user_keys.begin() - 1)
                        : 0;
}

void find_day(StatStore& store, std::string_view day_key) {
  store.day_slot = static_cast<std::uint8_t>(
      entry_of(store.day_keys, std::min<int>(store.day_count, MAX_DAYS), day_key));
}

void find_partner(StatStore& store) {
  store.partner_slot =
      entry_of(store.partner_names, std::min<int>(store.partner_count, MAX_PARTNERS),
               store.current_user.view());
}

void use_overflow_user(StatStore& store, std::string_view others_name) {
  // The count stays at MAX_USERS, so entry 300 remains outside the searched range and each further
  // unlisted user comes through here again.
  if (store.user_slot == 0 && store.user_count == MAX_USERS) {
    store.user_slot = OTHERS_USER_INDEX;
    store.user_names[OTHERS_USER_INDEX].assign(others_name);
  }
}

void use_overflow_day(StatStore& store) {
  if (store.day_slot == 0 && store.day_count == MAX_DAYS) {
    store.day_slot = OVERFLOW_DAY_INDEX;
    store.day_keys[OVERFLOW_DAY_INDEX].assign(OVERFLOW_DAY_KEY);
  }
}

void add_partner(StatStore& store, std::string_view others_name) {
  // Other lines may have left partner_slot set, so an empty list has to reset it to 0 before the
  // test below.
  if (store.partner_count > 0)
    find_partner(store);
  else
    store.partner_slot = 0;
  if (store.partner_slot != 0) return;
  if (store.partner_count < MAX_PARTNERS) {
    ++store.partner_count;
    // Entries count from 1, so the raised count is itself the new entry's number: the first
    // partner gets 1, the last 39.
    store.partner_slot = store.partner_count;
    store.partner_names[store.partner_slot] = store.current_user;
  } else {
    store.partner_slot = OTHERS_PARTNER_INDEX;
    store.partner_names[OTHERS_PARTNER_INDEX].assign(others_name);
  }
}
