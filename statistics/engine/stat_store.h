#pragma once

// Everything TRAFSUM counts while it reads a log: one fixed-size instance per run, made
// once on the heap inside the run's state. Nothing here grows while the log is read; each
// name list ends in an overflow entry, so a full list never stops the run.
//
// The accumulators come as tables of one scope: one set per port (what that port's report
// prints) and one over all ports (the total report's). The accounting adds to a port's set
// and makes the total from them at the end; a report reads one set. The store holds statistics only: what
// the accounting needs to follow a line (open channels, partner links) is its own.
//
// Entry numbers are those of the log's lists, counted from 1, so every list and every
// table indexed by user, day or partner has one slot more than its last entry: row 0 of
// the user and day tables is the sum row, entry 0 of the partner tables is unused.
//
// Counters are 32-bit unsigned and sums 64-bit signed, so that a busy week cannot wrap
// a count past 65535 or a byte sum past 2^31.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

// Copies `count` bytes (fewer than 256) between two separate buffers with a few moves of
// a fixed size, overlapping where the count is not a multiple of one: every field of
// every line is stored this way, and for a few bytes a call to memcpy costs far more.
inline void copy_few_bytes(char* to, const char* from, std::size_t count) {
  if (count >= 16) {
    for (std::size_t at = 0; at + 16 < count; at += 16) std::memcpy(to + at, from + at, 16);
    std::memcpy(to + count - 16, from + count - 16, 16);
  } else if (count >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else if (count > 0) {
    to[0] = from[0];
    to[count / 2] = from[count / 2];
    to[count - 1] = from[count - 1];
  }
}

// A text of at most N bytes kept in place, so that storing a name never allocates.
// A longer value is cut to N bytes when it is stored.
template <std::size_t N>
class ShortText {
 public:
  static_assert(N < 256);
  constexpr ShortText() = default;
  // Implicit, so that a stored text can be set like any text.
  ShortText(std::string_view text) { assign(text); }
  ShortText(const char* text) { assign(text); }

  void assign(std::string_view text) {  // text is not part of this one
    length_ = static_cast<std::uint8_t>(std::min(text.size(), N));
    copy_few_bytes(chars_.data(), text.data(), length_);
  }
  void clear() { length_ = 0; }

  std::string_view view() const { return {chars_.data(), length_}; }
  // Implicit, so that a stored text reads like any text.
  operator std::string_view() const { return view(); }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  char operator[](std::size_t at) const { return view()[at]; }

  // Same length and same bytes: letter case counts.
  friend bool operator==(const ShortText& a, const ShortText& b) { return a.view() == b.view(); }
  friend bool operator==(const ShortText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const ShortText& a, const char* b) { return a.view() == b; }

 private:
  std::array<char, N> chars_{};
  std::uint8_t length_ = 0;
};

// Port index i is the letter at position i + 1; "@" (index 0) is the BBS's own console.
// Only the nine ports "@" to "H" are supported.
inline constexpr std::string_view PORT_LETTERS = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr int PORT_COUNT = 9;

inline constexpr int MAX_USERS = 299;
inline constexpr int OTHERS_USER_INDEX = 300;
inline constexpr int MAX_DAYS = 36;
inline constexpr int OVERFLOW_DAY_INDEX = 37;
inline constexpr std::string_view OVERFLOW_DAY_KEY = "9999";
inline constexpr int MAX_PARTNERS = 39;
inline constexpr int OTHERS_PARTNER_INDEX = 40;
inline constexpr int HOURS_PER_DAY = 24;

inline constexpr std::size_t USER_NAME_LENGTH = 6;
inline constexpr std::size_t USER_INDEX_SIZE = 1024;  // a power of two, over 3 per user
inline constexpr std::size_t DAY_KEY_LENGTH = 4;

// The columns of user_function_counts, in the order of the report's main functions table.
enum UserFunction : std::uint8_t {
  FN_NBC = 0,  // connections
  FN_XB = 1,   // disconnections "XB", "XD", "XT", "XE", "XI"
  FN_XD = 2,
  FN_XT = 3,
  FN_XE = 4,
  FN_XI = 5,
  // One column carrying two counts: a port's tables count disconnections forced by the
  // SYSOP ("XF"), the tables over all ports count messages killed ("MK").
  FN_XF_MK = 6,
  FN_ME = 7,  // messages written
  FN_ML = 8,  // messages read
  FN_DR = 9,  // file area: directory, put, get
  FN_DE = 10,
  FN_DL = 11,
  FN_YE = 12,  // YAPP: upload, download, write, index
  FN_YL = 13,
  FN_YR = 14,
  FN_YC = 15,
};
inline constexpr int USER_FUNCTION_COUNT = 16;

enum Direction : std::uint8_t { DIR_RECEIVED = 0, DIR_SENT = 1 };
inline constexpr int DIRECTION_COUNT = 2;

using Counter = std::uint32_t;
using Sum = std::int64_t;

inline constexpr int USER_ROWS = OTHERS_USER_INDEX + 1;
inline constexpr int DAY_ROWS = OVERFLOW_DAY_INDEX + 1;
inline constexpr int PARTNER_ROWS = OTHERS_PARTNER_INDEX + 1;

// [day 0..37][hour 0..23]; day 0 is the sum of all days.
using DayHourTable = std::array<std::array<Counter, HOURS_PER_DAY>, DAY_ROWS>;

// What one report prints: the accumulators of one port, or of all ports. The accounting
// fills the ports' and makes the total's and the sum rows at the end (a new field is summed
// there too: LogAccounting::sum_tables).
struct ScopeTables {
  DayHourTable connections_per_day_hour{};
  DayHourTable forwards_per_day_hour{};
  // [user 0..300][function]; user 0 is the sum of all users.
  std::array<std::array<Counter, USER_FUNCTION_COUNT>, USER_ROWS> user_function_counts{};
  std::array<Sum, USER_ROWS> user_connect_seconds{};

  Counter messages_killed = 0;
  Counter messages_forwarded = 0;
  Counter messages_received_forward = 0;
  Counter messages_received_reverse = 0;
  Counter messages_refused = 0;

  // [partner 1..40][direction]
  std::array<std::array<Counter, DIRECTION_COUNT>, PARTNER_ROWS> partner_message_counts{};
  std::array<std::array<Sum, DIRECTION_COUNT>, PARTNER_ROWS> partner_message_bytes{};
  // [partner 1..40]: bytes and seconds of completed forwarding-only connections.
  std::array<Sum, PARTNER_ROWS> efficiency_bytes{};
  std::array<Sum, PARTNER_ROWS> efficiency_seconds{};
};

// The pass of a port from which on an overflow entry is named: the reports of that port and
// of the later ones show it, the earlier ones do not. Port 0 when the first pass named it.
using NamedFromPort = std::optional<std::uint8_t>;

struct StatStore {
  // Name lists. Users and days are filled by the first pass; partners too, from what the
  // first pass foresees of the port passes.
  std::array<ShortText<USER_NAME_LENGTH>, USER_ROWS> user_names{};  // 1 to 300
  std::uint16_t user_count = 0;                                     // 0 to MAX_USERS
  // Every connection line of the first pass and every line of the ports' reading looks a
  // name up: the entries are also kept in a fixed hash table, entry numbers by their name's
  // search key (0: no entry), rebuilt when the list is sorted.
  std::array<std::uint64_t, USER_ROWS> user_keys{};
  std::array<std::uint16_t, USER_INDEX_SIZE> user_index{};
  std::array<ShortText<DAY_KEY_LENGTH>, DAY_ROWS> day_keys{};  // 1 to 37, MMDD
  std::uint8_t day_count = 0;                                  // 0 to MAX_DAYS
  // Entries 1 to partner_count in the order in which the ports, one after the other, first
  // exchange a message with them: the order the reports list them in while they are three
  // or fewer. The first exchange of each: the port and its line of that port's reading.
  std::array<ShortText<USER_NAME_LENGTH>, PARTNER_ROWS> partner_names{};  // 1 to 40
  std::uint16_t partner_count = 0;                                        // 0 to MAX_PARTNERS
  std::array<std::uint8_t, PARTNER_ROWS> partner_first_port{};
  std::array<std::int32_t, PARTNER_ROWS> partner_first_line{};
  // Highest port position (1 to 27) met on a connection line of the first pass.
  std::uint8_t port_count = 0;

  NamedFromPort users_overflow;
  NamedFromPort days_overflow;
  NamedFromPort partners_overflow;

  std::array<ScopeTables, PORT_COUNT> ports{};
  ScopeTables total{};

  // Origins of received or written messages, over all ports.
  Counter home_messages = 0;
  Counter home_bulletins = 0;
  Counter foreign_messages = 0;
  Counter foreign_bulletins = 0;
};

// Every port's tables and the total.
inline std::array<ScopeTables*, PORT_COUNT + 1> scopes(StatStore& store) {
  std::array<ScopeTables*, PORT_COUNT + 1> all{};
  for (int port = 0; port < PORT_COUNT; ++port) all[port] = &store.ports[port];
  all[PORT_COUNT] = &store.total;
  return all;
}

// Clears the whole store; once per run, before the first pass.
void reset_store(StatStore& store);

// Length and last byte first, then byte by byte: callsigns of one area share their first
// characters, and a library compare per entry would dominate a pass, where every line
// looks a name up.
inline bool same_text(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  if (a.back() != b.back()) return false;
  for (std::size_t k = 0; k + 1 < a.size(); ++k)
    if (a[k] != b[k]) return false;
  return true;
}

// The last matching entry among 1 to count; the names are distinct in practice, and
// taking the last one keeps the result of a plain scan from first to last.
template <class List>
std::optional<std::uint16_t> entry_of(const List& list, int count, std::string_view text) {
  for (int i = count; i >= 1; --i)
    if (same_text(list[i].view(), text)) return static_cast<std::uint16_t>(i);
  return std::nullopt;
}

// The entry whose text equals the one looked for; overflow entries are never searched.
std::optional<std::uint16_t> find_user(const StatStore& store, std::string_view name);
std::optional<std::uint8_t> find_day(const StatStore& store, std::string_view day_key);
std::optional<std::uint16_t> find_partner(const StatStore& store, std::string_view name);

// Enters a name or a day key in its list, in the order of first occurrence; a full list
// names its overflow entry instead (others_name: the build's "Others" / "Autres"). Gives
// the entry the name or key counts in: its own, or the overflow entry.
std::uint16_t enter_user(StatStore& store, std::string_view name, std::string_view others_name);
std::uint8_t enter_day(StatStore& store, std::string_view key);
// Enters a partner first met at `line` of port `port`'s reading; a full list gives the
// overflow entry and names it. Gives the partner's entry.
std::uint16_t enter_partner(StatStore& store, std::string_view name, std::uint8_t port,
                            std::int32_t line, std::string_view others_name);

// A partner a port's pass met, and the line of its first forward there.
struct MetPartner {
  ShortText<USER_NAME_LENGTH> name;
  std::int32_t line = 0;
};
// Enters the first partners a port's pass meets, in that order, as many as fit; `more`: the
// pass met a 40th, which overflows the list if nothing did before.
void enter_met_partners(StatStore& store, std::uint8_t port, std::span<const MetPartner> met,
                        bool more, std::string_view others_name);

// The earlier of a port already noted and this one.
inline void name_from(NamedFromPort& noted, std::uint8_t port) {
  if (!noted || *noted > port) noted = port;
}

// The row a port's line counts in: the entry found, else the overflow entry when the list
// is full (named from that port on), else 0, the sum row alone.
std::uint16_t user_row(StatStore& store, std::string_view name, std::uint8_t port,
                       std::string_view others_name);
std::uint8_t day_row(StatStore& store, std::string_view day_key, std::uint8_t port);

// Repeated passes over neighbouring pairs until none is exchanged, only for more than three
// entries: fewer stay in the order in which they first occurred.
template <class T, class After>
void exchange_sort_beyond_three(std::span<T> entries, After after) {
  if (entries.size() <= 3) return;
  for (bool exchanged = true; exchanged;) {
    exchanged = false;
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
      if (after(entries[i], entries[i + 1])) {
        std::swap(entries[i], entries[i + 1]);
        exchanged = true;
      }
    }
  }
}

// Byte by byte as unsigned codes (code page 437 order); a name that begins the other sorts
// first.
inline bool sorts_after(std::string_view a, std::string_view b) { return a > b; }

// Sorts entries 1 to user_count by their bytes (more than 3 only); entry 300 stays. The rows
// of the tables counted so far move with their names.
void sort_user_names(StatStore& store);

// The partners that the report of `port` (none: over all ports) lists, in its order: those
// met up to that port's pass, by name once there are more than three. Gives their count.
int partner_order(const StatStore& store, std::optional<std::uint8_t> port,
                  std::array<std::uint8_t, PARTNER_ROWS>& order);
