/*
 * Checks the statistics store: entering and finding users, days and partners, the overflow entries
 * used once a list is full, sorting, and resetting. Tests that need a store build their own
 * through one helper, so no state passes between them. Entries count from 1, which lets the tests
 * read 0 as "not in the list". The user lookup goes through a hash index that must stay in step
 * with the name list through entry, sort and reset, so several tests look names up again after
 * each such change.
 */
#include "statistics/engine/stat_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::unique_ptr<StatStore> fresh_store() {
  auto store = std::make_unique<StatStore>();
  reset_store(*store);
  return store;
}

TEST(StatStore, ResetStoreClearsEverything) {
  auto store = fresh_store();
  StatStore& s = *store;
  for (ScopeTables* t : {&s.ports[8], &s.total}) {
    t->connections_per_day_hour[3][7] = 10;
    t->forwards_per_day_hour[37][23] = 20;
    t->user_function_counts[300][FN_YC] = 30;
    t->messages_killed = 50;
    t->partner_message_counts[40][DIR_SENT] = 60;
    t->efficiency_seconds[2] = 90;
  }
  s.home_messages = 1;
  // The first user entered gets entry 1, which is the one checked for an empty name after the
  // reset.
  enter_user(s, "F6ABC", "Others");
  enter_day(s, "0101");
  enter_partner(s, "F6BBS", 1, 5, "Others");
  s.user_names[OTHERS_USER_INDEX] = "Others";
  s.users_overflow = 3;
  s.port_count = 2;
  reset_store(s);

  for (const ScopeTables* t : {&s.ports[8], &s.total}) {
    EXPECT_EQ(t->connections_per_day_hour[3][7], 0u);
    EXPECT_EQ(t->forwards_per_day_hour[37][23], 0u);
    EXPECT_EQ(t->user_function_counts[300][FN_YC], 0u);
    EXPECT_EQ(t->messages_killed, 0u);
    EXPECT_EQ(t->partner_message_counts[40][DIR_SENT], 0u);
    EXPECT_EQ(t->efficiency_seconds[2], 0);
  }
  EXPECT_EQ(s.home_messages, 0u);
  // One sum covers the four counts: none goes below zero, so a total of 0 means that each is 0.
  EXPECT_EQ(s.user_count + s.day_count + s.partner_count + s.port_count, 0);
  EXPECT_TRUE(s.user_names[1].empty());
  EXPECT_TRUE(s.user_names[OTHERS_USER_INDEX].empty());
  EXPECT_FALSE(s.users_overflow);
  EXPECT_FALSE(find_user(s, "F6ABC")) << "the index goes with the list";
}

TEST(StatStore, StoredTextsAreCutToTheirWidth) {
  ShortText<6> name("F6ABCDEF");
  EXPECT_EQ(name.view(), "F6ABCD");
  name.assign("");
  EXPECT_TRUE(name.empty());
}

TEST(StatStore, FindUserComparesExactlyAndNeverSearchesTheOverflowEntry) {
  auto store = fresh_store();
  StatStore& s = *store;
  for (const std::string_view name : {"F6ABC", "f6abc", "F6AB", ""}) enter_user(s, name, "Others");
  // The overflow entry is filled by hand while the list holds only four names, so a lookup that
  // strayed into it would find "Others" instead of giving 0.
  s.user_names[OTHERS_USER_INDEX] = "Others";

  const struct {
    std::string_view name;
    std::uint16_t slot;
  } cases[] = {{"F6ABC", 1}, {"f6abc", 2},  {"F6AB", 3},   {"", 4},
               {"F6A", 0},   {"Others", 0}, {"F6ABCD", 0}, {"F6ABCDE", 0}};
  // An empty result becomes 0, which no real entry uses. The empty name was entered fourth and is
  // found at 4 like any other.
  for (const auto& c : cases) EXPECT_EQ(find_user(s, c.name).value_or(0), c.slot) << c.name;
}

// The hash index must find the very entry a scan finds, before and after the sort: names
// that start with another, zero and high bytes, a full list.
TEST(StatStore, FindUserFindsWhatTheScanFinds) {
  // The length is given because the first byte is zero: without it the view would end there and be
  // empty.
  const std::string_view alphabet("\0A\x80\xff", 4);
  std::mt19937 random(7);
  auto random_name = [&] {
    std::string name(random() % (USER_NAME_LENGTH + 1), ' ');
    for (char& c : name) c = alphabet[random() % alphabet.size()];
    return name;
  };
  // The scan covers entries 1 to user_count only, so a name held just in the overflow entry counts
  // as not found.
  auto scanned = [](const StatStore& s, std::string_view name) {
    std::uint16_t found = 0;
    for (int i = 1; i <= s.user_count; ++i)
      if (s.user_names[i].view() == name) found = static_cast<std::uint16_t>(i);
    return found;
  };
  // 1000 draws, some of them repeats, aim well past the 299 users at which the list is full.
  for (const int count : {0, 1, 2, 40, 1000}) {
    auto store = fresh_store();
    StatStore& s = *store;
    for (int i = 0; i < count; ++i) enter_user(s, random_name(), "Others");
    // The unsorted pass must come first, as both passes use the same store and the sort changes it
    // for good.
    for (const bool sorted : {false, true}) {
      if (sorted) sort_user_names(s);
      for (int probe = 0; probe < 400; ++probe) {
        // The random names cannot spell "Others", so the first probe asks for the overflow text
        // itself, which must not be found even when the list has overflowed.
        const std::string name = probe == 0 ? "Others" : random_name();
        EXPECT_EQ(find_user(s, name).value_or(0), scanned(s, name))
            << count << " names, probe " << probe << (sorted ? " sorted" : "");
      }
    }
  }
}

TEST(StatStore, SortUserNamesOnlyFromFourOnByTheirBytes) {
  const struct {
    std::vector<std::string_view> entered, sorted;
  } cases[] = {
      {{"B", "A", "C"}, {"B", "A", "C"}},
      {{"B", "A", "D", "C"}, {"A", "B", "C", "D"}},
      {{"F6B", "F6", "\x80", "F6A"}, {"F6", "F6A", "F6B", "\x80"}},
  };
  for (const auto& c : cases) {
    auto store = fresh_store();
    for (const std::string_view name : c.entered) enter_user(*store, name, "Others");
    sort_user_names(*store);
    for (std::size_t i = 0; i < c.sorted.size(); ++i) {
      EXPECT_EQ(store->user_names[i + 1], c.sorted[i]) << i;
      // The sort moves names to other entries, so the index must give the new places: "A", entered
      // second among four, is found at 1 afterwards.
      EXPECT_EQ(find_user(*store, c.sorted[i]), i + 1) << c.sorted[i];
    }
  }
  // Names of every length with the bytes whose order is easiest to get wrong.
  const std::string_view alphabet("\0A\x7f\x80\xff", 5);
  std::mt19937 random(11);
  auto store = fresh_store();
  std::vector<std::string> names;
  while (store->user_count < MAX_USERS) {
    std::string name(random() % (USER_NAME_LENGTH + 1), ' ');
    for (char& c : name) c = alphabet[random() % alphabet.size()];
    // Asked before the name is entered, so that a repeated draw is listed once, just as the store
    // keeps it once.
    if (!find_user(*store, name)) names.push_back(name);
    enter_user(*store, name, "Others");
  }
  sort_user_names(*store);
  // std::string compares bytes as unsigned and puts a prefix before the longer name, which makes
  // it the reference for the store's order.
  std::sort(names.begin(), names.end());
  for (std::size_t i = 0; i < names.size(); ++i)
    ASSERT_EQ(store->user_names[i + 1].view(), names[i]) << i;
}

TEST(StatStore, OverflowEntriesAreTakenOnlyWhenTheListIsFull) {
  const struct {
    int user_count;
    std::uint16_t expected_row;
  } user_cases[] = {{298, 0}, {299, OTHERS_USER_INDEX}};
  for (const auto& c : user_cases) {
    auto store = fresh_store();
    StatStore& s = *store;
    for (int i = 1; i <= c.user_count; ++i) enter_user(s, "U" + std::to_string(i), "Autres");
    EXPECT_EQ(user_row(s, "NEWCOM", 4, "Autres"), c.expected_row) << c.user_count << " users";
    EXPECT_EQ(s.user_names[OTHERS_USER_INDEX], c.expected_row ? "Autres" : "");
    EXPECT_EQ(s.users_overflow, c.expected_row ? NamedFromPort{4} : std::nullopt);
    // With 298 users this also shows that user_row enters nobody: had NEWCOM taken the last place,
    // NEWONE would now overflow. With 299, port 2 replaces the 4 noted before.
    user_row(s, "NEWONE", 2, "Autres");
    EXPECT_EQ(s.users_overflow, c.expected_row ? NamedFromPort{2} : std::nullopt)
        << "the earliest port that named it";
    EXPECT_EQ(user_row(s, "U5", 1, "Autres"), 5) << "a user in the list keeps its entry";
  }

  const struct {
    int day_count;
    std::uint8_t expected_row;
  } day_cases[] = {{35, 0}, {36, OVERFLOW_DAY_INDEX}};
  for (const auto& c : day_cases) {
    auto store = fresh_store();
    StatStore& s = *store;
    // Day i gets the key 1000 + i, so "0101" is never among them and "1002" belongs to row 2.
    for (int i = 1; i <= c.day_count; ++i) enter_day(s, std::to_string(1000 + i));
    EXPECT_EQ(day_row(s, "0101", 3), c.expected_row) << c.day_count << " days";
    EXPECT_EQ(s.day_keys[OVERFLOW_DAY_INDEX], c.expected_row ? "9999" : "");
    EXPECT_EQ(day_row(s, "1002", 3), 2);
  }
}

TEST(StatStore, PartnersAreEnteredInOrderAndBeyondTheLimitShareTheOverflowEntry) {
  auto store = fresh_store();
  StatStore& s = *store;
  for (int i = 1; i <= MAX_PARTNERS; ++i)
    EXPECT_EQ(enter_partner(s, "BBS" + std::to_string(i), 1, i, "Others"), i);
  EXPECT_EQ(enter_partner(s, "BBS7", 2, 100, "Others"), 7);
  EXPECT_EQ(s.partner_first_port[7], 1);
  EXPECT_EQ(s.partner_first_line[7], 7) << "the first meeting counts";
  EXPECT_EQ(s.partner_count, MAX_PARTNERS);
  // Filling the last place is not yet an overflow; only the next new name is.
  EXPECT_FALSE(s.partners_overflow);

  for (const std::string_view late : {"LATE1", "LATE2", "LATE1"}) {
    EXPECT_EQ(enter_partner(s, late, 3, 1, "Others"), OTHERS_PARTNER_INDEX) << late;
    EXPECT_FALSE(find_partner(s, late)) << "entry 40 is never found by name";
  }
  EXPECT_EQ(s.partner_names[OTHERS_PARTNER_INDEX], "Others");
  EXPECT_EQ(s.partners_overflow, NamedFromPort{3});
  EXPECT_FALSE(find_partner(s, "Others"));
}

TEST(StatStore, PartnerOrderFollowsTheReportsPortAndSortsFromFourOn) {
  auto store = fresh_store();
  StatStore& s = *store;
  // First met in reverse alphabetical order, the fourth on a later port.
  enter_partner(s, "F6C", 1, 10, "Others");
  enter_partner(s, "F6B", 1, 20, "Others");
  enter_partner(s, "F6A", 2, 5, "Others");
  enter_partner(s, "F5Z", 3, 1, "Others");
  const struct {
    std::optional<std::uint8_t> port;
    std::vector<std::string_view> names;
  } cases[] = {
      {0, {}},
      {1, {"F6C", "F6B"}},
      {2, {"F6C", "F6B", "F6A"}},
      {3, {"F5Z", "F6A", "F6B", "F6C"}},
      {std::nullopt, {"F5Z", "F6A", "F6B", "F6C"}},
  };
  // A port's report takes the partners first met on that port or an earlier one. Port 2 has three,
  // left in order of entry; port 3 brings the fourth, so all are sorted and F5Z moves from last to
  // first. Without a port, all partners are taken.
  for (const auto& c : cases) {
    std::array<std::uint8_t, PARTNER_ROWS> order{};
    // The order array receives entry numbers, not names, and only its first `rows` places count.
    const int rows = partner_order(s, c.port, order);
    std::vector<std::string_view> names;
    for (int i = 0; i < rows; ++i) names.push_back(s.partner_names[order[i]].view());
    EXPECT_EQ(names, c.names) << (c.port ? *c.port : -1);
  }
}

}  // namespace
