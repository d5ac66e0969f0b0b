/*
 * Exercises the statistics store directly: its two resets, the lookups of users, days and partners
 * by name, and the shared entries that take what no longer fits. Each test works on its own
 * freshly reset store, so none depends on another. The functions under test talk through fields of
 * the store: a test sets current_user, calls a lookup, then reads the slot it left, where 0 means
 * not found. The lists count from 1, which keeps 0 free for that meaning. One test compares the
 * indexed user search with a plain scan over random names.
 */
#include "statistics/stat_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "statistics/first_pass.h"

namespace {

// The caller owns the store, so a reference taken from it is good just as long as the returned
// pointer lives.
std::unique_ptr<StatStore> fresh_store() {
  auto store = std::make_unique<StatStore>();
  reset_store(*store);
  return store;
}

// Puts a distinct non-zero value in one entry of every table, both halves.
void fill_some(StatStore& s) {
  // Adding h gives the two halves different values, so a mix-up between them shows:
  // user_connect_seconds[0] gets 40 in one half and 41 in the other.
  for (int h = 0; h < SCOPE_COUNT; ++h) {
    s.connections_per_day_hour[3][7][h] = 10 + h;
    s.forwards_per_day_hour[37][23][h] = 20 + h;
    s.user_function_counts[300][FN_YC][h] = 30 + h;
    s.user_connect_seconds[0][h] = 40 + h;
    s.messages_killed[h] = 50 + h;
    s.messages_forwarded[h] = 51 + h;
    s.messages_received_forward[h] = 52 + h;
    s.messages_received_reverse[h] = 53 + h;
    s.messages_refused[h] = 54 + h;
    s.partner_message_counts[40][DIR_SENT][h] = 60 + h;
    s.partner_message_bytes[1][DIR_RECEIVED][h] = 70 + h;
    s.efficiency_bytes[2][h] = 80 + h;
    s.efficiency_seconds[2][h] = 90 + h;
  }
  s.partner_link_state[5] = LINK_EXCLUDED;
  s.partner_link_bytes[5] = 1234;
  // The four origin counters add up to 1 + 2 + 3 + 4 = 10, so the single sum checked after a reset
  // changes if one of them alone is cleared.
  s.home_messages = 1;
  s.home_bulletins = 2;
  s.foreign_messages = 3;
  s.foreign_bulletins = 4;
  s.port_minutes[8] = 99;
  s.channels[50] = {"A", "0101120000", "F6ABC"};
  s.user_names[1] = "F6ABC";
  s.user_count = 1;
  s.day_keys[1] = "0101";
  s.day_count = 1;
  s.partner_names[1] = "F6BBS";
  s.partner_count = 1;
  s.port_count = 3;
}

TEST(StatStore, ResetScopeClearsOneHalfChannelsAndLinkBytesOnly) {
  auto store = fresh_store();
  StatStore& s = *store;
  fill_some(s);
  reset_scope(s, PORT_SCOPE);

  const int t = TOTAL_SCOPE;
  const int p = PORT_SCOPE;
  EXPECT_EQ(s.connections_per_day_hour[3][7][t], 10u);
  EXPECT_EQ(s.connections_per_day_hour[3][7][p], 0u);
  EXPECT_EQ(s.forwards_per_day_hour[37][23][t], 20u);
  EXPECT_EQ(s.forwards_per_day_hour[37][23][p], 0u);
  EXPECT_EQ(s.user_function_counts[300][FN_YC][t], 30u);
  EXPECT_EQ(s.user_function_counts[300][FN_YC][p], 0u);
  EXPECT_EQ(s.user_connect_seconds[0][t], 40);
  EXPECT_EQ(s.user_connect_seconds[0][p], 0);
  EXPECT_EQ(s.messages_killed[t], 50u);
  EXPECT_EQ(s.messages_refused[t], 54u);
  // One sum covers five counters. They are unsigned and were filled with small values, so the sum
  // is 0 only if all five are 0.
  EXPECT_EQ(s.messages_killed[p] + s.messages_forwarded[p] + s.messages_received_forward[p] +
                s.messages_received_reverse[p] + s.messages_refused[p],
            0u);
  EXPECT_EQ(s.partner_message_counts[40][DIR_SENT][t], 60u);
  EXPECT_EQ(s.partner_message_counts[40][DIR_SENT][p], 0u);
  EXPECT_EQ(s.partner_message_bytes[1][DIR_RECEIVED][p], 0);
  EXPECT_EQ(s.efficiency_bytes[2][t], 80);
  EXPECT_EQ(s.efficiency_bytes[2][p], 0);
  EXPECT_EQ(s.efficiency_seconds[2][p], 0);

  // Cleared whatever the half: the channel table and the link bytes.
  EXPECT_TRUE(s.channels[50].callsign.empty());
  EXPECT_TRUE(s.channels[50].port_letter.empty());
  EXPECT_TRUE(s.channels[50].connect_stamp.empty());
  EXPECT_EQ(s.partner_link_bytes[5], 0);

  // Kept: link states, lists, origin counters, port minutes.
  EXPECT_EQ(s.partner_link_state[5], LINK_EXCLUDED);
  EXPECT_EQ(s.user_names[1], "F6ABC");
  EXPECT_EQ(s.user_count, 1);
  EXPECT_EQ(s.day_count, 1);
  EXPECT_EQ(s.partner_count, 1);
  EXPECT_EQ(s.home_messages + s.home_bulletins + s.foreign_messages + s.foreign_bulletins, 10u);
  EXPECT_EQ(s.port_minutes[8], 99);
}

TEST(StatStore, ResetStoreClearsEverything) {
  auto store = fresh_store();
  StatStore& s = *store;
  fill_some(s);
  // The overflow entries lie outside the counted part of their lists. A reset that stopped at
  // user_count, day_count or partner_count would leave these texts behind.
  s.user_names[OTHERS_USER_INDEX] = "Others";
  s.day_keys[OVERFLOW_DAY_INDEX] = "9999";
  s.partner_names[OTHERS_PARTNER_INDEX] = "Others";
  // Set to the direction that is not the starting one, since the reset must bring back
  // DIR_RECEIVED.
  s.forward_direction = DIR_SENT;
  s.connection_seconds = 77;
  reset_store(s);

  for (int h = 0; h < SCOPE_COUNT; ++h) {
    EXPECT_EQ(s.connections_per_day_hour[3][7][h], 0u);
    EXPECT_EQ(s.forwards_per_day_hour[37][23][h], 0u);
    EXPECT_EQ(s.user_function_counts[300][FN_YC][h], 0u);
    EXPECT_EQ(s.messages_killed[h], 0u);
    EXPECT_EQ(s.partner_message_counts[40][DIR_SENT][h], 0u);
    EXPECT_EQ(s.efficiency_seconds[2][h], 0);
  }
  EXPECT_EQ(s.partner_link_state[5], LINK_IDLE);
  EXPECT_EQ(s.home_messages + s.home_bulletins + s.foreign_messages + s.foreign_bulletins, 0u);
  EXPECT_EQ(s.port_minutes[8], 0);
  EXPECT_EQ(s.user_count + s.day_count + s.partner_count + s.port_count, 0);
  EXPECT_TRUE(s.user_names[1].empty());
  EXPECT_TRUE(s.user_names[OTHERS_USER_INDEX].empty());
  EXPECT_TRUE(s.day_keys[OVERFLOW_DAY_INDEX].empty());
  EXPECT_TRUE(s.partner_names[OTHERS_PARTNER_INDEX].empty());
  EXPECT_EQ(s.forward_direction, DIR_RECEIVED);
  EXPECT_EQ(s.connection_seconds, 0);
}

TEST(StatStore, StoredTextsAreCutToTheirWidth) {
  // Eight characters go into a width of six: the first six stay and "EF" is dropped without an
  // error.
  ShortText<6> name("F6ABCDEF");
  EXPECT_EQ(name.view(), "F6ABCD");
  name.assign("");
  EXPECT_TRUE(name.empty());
}

TEST(StatStore, FindUserComparesExactlyAndNeverSearchesTheOverflowEntry) {
  auto store = fresh_store();
  StatStore& s = *store;
  s.user_names[1] = "F6ABC";
  s.user_names[2] = "f6abc";
  s.user_names[3] = "F6AB";
  s.user_count = 3;
  s.user_names[OTHERS_USER_INDEX] = "Others";

  // "F6A" begins entry 3 but is not equal to it, and "Others" equals the overflow entry, which is
  // no part of the list. Both must give 0.
  const struct {
    std::string_view name;
    std::uint16_t slot;
  } cases[] = {{"F6ABC", 1}, {"f6abc", 2}, {"F6AB", 3}, {"F6A", 0}, {"Others", 0}, {"", 0}};
  for (const auto& c : cases) {
    s.current_user = c.name;
    // The result has to be written on a miss too: after "F6AB" leaves 3 in user_slot, "F6A" must
    // put it back to 0.
    find_user(s);
    EXPECT_EQ(s.user_slot, c.slot) << c.name;
  }
}

// The search by halves of a sorted list must find the very entry the scan finds: equal
// entries (the last one), names that start with another, zero and high bytes, the
// overflow entry, and a list changed or left unsorted after it was indexed.
TEST(StatStore, FindUserInAnIndexedListFindsWhatTheScanFinds) {
  // The length is given because the text begins with a zero byte, where a plain C string would
  // end. The bytes from 0x80 up catch a comparison that treats characters as signed, which would
  // order them before "A".
  const std::string_view alphabet("\0A\x80\xff", 4);
  // A fixed seed gives the same names on every run, so a failing probe can be repeated.
  std::mt19937 random(7);
  auto random_name = [&] {
    // Lengths run from 0 to USER_NAME_LENGTH inclusive, so no name is cut when stored. With four
    // possible characters, short names often repeat or begin one another.
    std::string name(random() % (USER_NAME_LENGTH + 1), ' ');
    for (char& c : name) c = alphabet[random() % alphabet.size()];
    return name;
  };
  // The reference answer. It does not stop at the first match, so among equal names the last slot
  // wins, and the bound at MAX_USERS keeps it off the overflow entry.
  auto scanned = [](const StatStore& s, std::string_view name) {
    std::uint16_t found = 0;
    for (int i = 1; i <= std::min<int>(s.user_count, MAX_USERS); ++i)
      if (s.user_names[i].view() == name) found = static_cast<std::uint16_t>(i);
    return found;
  };
  for (const int count : {0, 1, 2, 40, MAX_USERS}) {
    auto store = fresh_store();
    StatStore& s = *store;
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(random_name());
    // The index is built only over a list in order; std::string compares bytes as unsigned, so
    // 0x80 sorts after "A".
    std::sort(names.begin(), names.end());
    for (int i = 1; i <= count; ++i) s.user_names[i].assign(names[static_cast<std::size_t>(i - 1)]);
    s.user_count = static_cast<std::uint16_t>(count);
    s.user_names[OTHERS_USER_INDEX] = "Others";
    index_user_names(s);
    EXPECT_EQ(s.user_key_count, count);
    for (int probe = 0; probe < 400; ++probe) {
      // The first probe asks for the overflow entry's own text. No random name can contain those
      // letters, so the expected slot is 0.
      const std::string name = probe == 0 ? "Others" : random_name();
      s.current_user.assign(name);
      find_user(s);
      EXPECT_EQ(s.user_slot, scanned(s, name)) << count << " users, probe " << probe;
    }
  }

  auto store = fresh_store();
  StatStore& s = *store;
  // Entered in rising order, these take slots 1 to 4 and the list can be indexed.
  for (const std::string_view name : {"B", "C", "D", "E"}) enter_user(s, name, "Others");
  index_user_names(s);
  // Makes sure an index really exists; without it the next lookup would say nothing about a list
  // that grew after indexing.
  ASSERT_EQ(s.user_key_count, 4);
  enter_user(s, "A", "Others");  // added after the index: still found
  s.current_user = "A";
  find_user(s);
  EXPECT_EQ(s.user_slot, 5);
  index_user_names(s);  // "A" after "E" is out of order: no index, the scan finds it
  EXPECT_EQ(s.user_key_count, 0);
  find_user(s);
  EXPECT_EQ(s.user_slot, 5);
}

TEST(StatStore, OverflowEntriesAreTakenOnlyWhenTheListIsFull) {
  // With 298 users there is still room, so the slot stays 0 and the newcomer can get an entry of
  // its own. With 299 the list is full.
  const struct {
    int user_count;
    std::uint16_t expected_slot;
  } user_cases[] = {{298, 0}, {299, OTHERS_USER_INDEX}};
  for (const auto& c : user_cases) {
    auto store = fresh_store();
    StatStore& s = *store;
    for (int i = 1; i <= c.user_count; ++i) s.user_names[i].assign("U" + std::to_string(i));
    s.user_count = static_cast<std::uint16_t>(c.user_count);
    s.current_user = "NEWCOM";
    // The lookup must come first: use_overflow_user acts on the slot it leaves, and turns a miss
    // into the shared entry only when the list is full.
    find_user(s);
    use_overflow_user(s, "Autres");
    EXPECT_EQ(s.user_slot, c.expected_slot) << c.user_count << " users";
    EXPECT_EQ(s.user_names[OTHERS_USER_INDEX], c.expected_slot ? "Autres" : "");
    // A user that is in the list keeps its own entry.
    s.current_user = "U5";
    find_user(s);
    use_overflow_user(s, "Autres");
    EXPECT_EQ(s.user_slot, 5);
  }

  // The same boundary for days: 35 leaves room, 36 fills the list.
  const struct {
    int day_count;
    std::uint8_t expected_slot;
  } day_cases[] = {{35, 0}, {36, OVERFLOW_DAY_INDEX}};
  for (const auto& c : day_cases) {
    auto store = fresh_store();
    StatStore& s = *store;
    // Keys run from "1001" upwards, so "0101" is a sure miss and "1002" sits in slot 2.
    for (int i = 1; i <= c.day_count; ++i) s.day_keys[i].assign(std::to_string(1000 + i));
    s.day_count = static_cast<std::uint8_t>(c.day_count);
    find_day(s, "0101");
    use_overflow_day(s);
    EXPECT_EQ(s.day_slot, c.expected_slot) << c.day_count << " days";
    EXPECT_EQ(s.day_keys[OVERFLOW_DAY_INDEX], c.expected_slot ? "9999" : "");
    find_day(s, "1002");
    EXPECT_EQ(s.day_slot, 2);
  }
}

TEST(StatStore, PartnersAreAddedInOrderAndBeyondTheLimitShareTheOverflowEntry) {
  auto store = fresh_store();
  StatStore& s = *store;
  for (int i = 1; i <= MAX_PARTNERS; ++i) {
    s.current_user.assign("BBS" + std::to_string(i));
    add_partner(s, "Others");
    EXPECT_EQ(s.partner_slot, i);
  }
  // A known partner is found again even though the list is full, and adds nothing to the count.
  s.current_user = "BBS7";
  add_partner(s, "Others");
  EXPECT_EQ(s.partner_slot, 7);
  EXPECT_EQ(s.partner_count, MAX_PARTNERS);

  // "LATE1" comes twice on purpose: the shared entry holds the label and not the callsign, so the
  // second time is again a miss that ends in the same entry.
  for (const std::string_view late : {"LATE1", "LATE2", "LATE1"}) {
    s.current_user = late;
    add_partner(s, "Others");
    EXPECT_EQ(s.partner_slot, OTHERS_PARTNER_INDEX) << late;
    find_partner(s);
    EXPECT_EQ(s.partner_slot, 0) << "entry 40 is never found by name";
  }
  EXPECT_EQ(s.partner_names[OTHERS_PARTNER_INDEX], "Others");
  EXPECT_EQ(s.partner_count, MAX_PARTNERS);
  // Even the label itself is not found, so a station with that callsign could not be taken for the
  // shared entry.
  s.current_user = "Others";
  find_partner(s);
  EXPECT_EQ(s.partner_slot, 0);
}

}  // namespace
