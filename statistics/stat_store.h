#pragma once

// Everything TRAFSUM counts while it reads a log: one fixed-size instance per run, made
// once on the heap inside the run's state. Nothing here grows while the log is read; each
// name list ends in an overflow entry, so a full list never stops the run.
//
// Most accumulators have two halves indexed by Scope: TOTAL_SCOPE (all ports, cleared once
// per run) and PORT_SCOPE (the current port pass). The accounting adds to both at once; a
// report reads one.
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
inline constexpr std::uint8_t NO_PORT_INDEX = 20;

enum Scope : std::uint8_t { TOTAL_SCOPE = 0, PORT_SCOPE = 1 };
inline constexpr int SCOPE_COUNT = 2;

inline constexpr int MAX_USERS = 299;
inline constexpr int OTHERS_USER_INDEX = 300;
inline constexpr int MAX_DAYS = 36;
inline constexpr int OVERFLOW_DAY_INDEX = 37;
inline constexpr std::string_view OVERFLOW_DAY_KEY = "9999";
inline constexpr int MAX_PARTNERS = 39;
inline constexpr int OTHERS_PARTNER_INDEX = 40;
inline constexpr int MAX_CHANNEL = 50;
inline constexpr int HOURS_PER_DAY = 24;

inline constexpr std::size_t USER_NAME_LENGTH = 6;
inline constexpr std::size_t DAY_KEY_LENGTH = 4;
inline constexpr std::size_t CHANNEL_FIELD_LENGTH = 10;

// The columns of user_function_counts, in the order of the report's main functions table.
enum UserFunction : std::uint8_t {
  FN_NBC = 0,  // connections
  FN_XB = 1,   // disconnections "XB", "XD", "XT", "XE", "XI"
  FN_XD = 2,
  FN_XT = 3,
  FN_XE = 4,
  FN_XI = 5,
  // One pair carrying two counts: PORT_SCOPE counts disconnections forced by the SYSOP
  // ("XF"), TOTAL_SCOPE counts messages killed ("MK").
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

// State of a partner's connection under way: only forwards seen so far (its bytes are
// summed for the transfer rate), or something else seen too (no rate from it).
enum LinkState : std::uint8_t { LINK_IDLE = 0, LINK_FORWARDING = 1, LINK_EXCLUDED = 255 };

using Counter = std::uint32_t;
using Sum = std::int64_t;
template <class T>
using Halves = std::array<T, SCOPE_COUNT>;

inline constexpr int USER_ROWS = OTHERS_USER_INDEX + 1;
inline constexpr int DAY_ROWS = OVERFLOW_DAY_INDEX + 1;
inline constexpr int PARTNER_ROWS = OTHERS_PARTNER_INDEX + 1;
inline constexpr int CHANNEL_COUNT = MAX_CHANNEL + 1;

// The connection open on one channel; the channel is free when callsign is empty.
struct ChannelRecord {
  ShortText<CHANNEL_FIELD_LENGTH> port_letter;    // one letter of PORT_LETTERS, or empty
  ShortText<CHANNEL_FIELD_LENGTH> connect_stamp;  // MMDDhhmmss of the connection line
  ShortText<CHANNEL_FIELD_LENGTH> callsign;       // at most 6 characters
};

struct StatStore {
  // Name lists. Users and days are filled by the first pass, partners by the port passes.
  std::array<ShortText<USER_NAME_LENGTH>, USER_ROWS> user_names{};        // 1 to 300
  std::uint16_t user_count = 0;                                           // 0 to MAX_USERS
  // Search keys of entries 1 to user_key_count, in the list's order, set by
  // index_user_names once those entries are in byte order, so that find_user can search by
  // halves: every line of a port pass looks its user up. 0 while the list may be out of
  // order, and find_user then scans it.
  std::array<std::uint64_t, USER_ROWS> user_keys{};
  std::uint16_t user_key_count = 0;
  std::array<ShortText<DAY_KEY_LENGTH>, DAY_ROWS> day_keys{};             // 1 to 37, MMDD
  std::uint8_t day_count = 0;                                             // 0 to MAX_DAYS
  std::array<ShortText<USER_NAME_LENGTH>, PARTNER_ROWS> partner_names{};  // 1 to 40
  std::uint16_t partner_count = 0;                                        // 0 to MAX_PARTNERS
  // Highest port position (1 to 27) met on a connection line of the first pass.
  std::uint8_t port_count = 0;

  // [day 0..37][hour 0..23][scope]; day 0 is the sum of all days.
  std::array<std::array<Halves<Counter>, HOURS_PER_DAY>, DAY_ROWS> connections_per_day_hour{};
  std::array<std::array<Halves<Counter>, HOURS_PER_DAY>, DAY_ROWS> forwards_per_day_hour{};
  // [user 0..300][function][scope]; user 0 is the sum of all users.
  std::array<std::array<Halves<Counter>, USER_FUNCTION_COUNT>, USER_ROWS> user_function_counts{};
  std::array<Halves<Sum>, USER_ROWS> user_connect_seconds{};

  Halves<Counter> messages_killed{};
  Halves<Counter> messages_forwarded{};
  Halves<Counter> messages_received_forward{};
  Halves<Counter> messages_received_reverse{};
  Halves<Counter> messages_refused{};

  // [partner 1..40][direction][scope]
  std::array<std::array<Halves<Counter>, DIRECTION_COUNT>, PARTNER_ROWS> partner_message_counts{};
  std::array<std::array<Halves<Sum>, DIRECTION_COUNT>, PARTNER_ROWS> partner_message_bytes{};
  // [partner 1..40][scope]: bytes and seconds of completed forwarding-only connections.
  std::array<Halves<Sum>, PARTNER_ROWS> efficiency_bytes{};
  std::array<Halves<Sum>, PARTNER_ROWS> efficiency_seconds{};
  // [partner 1..40], no scope: the partner's connection under way.
  std::array<LinkState, PARTNER_ROWS> partner_link_state{};
  std::array<Sum, PARTNER_ROWS> partner_link_bytes{};

  // Origins of received or written messages; no scope, cleared once per run.
  Counter home_messages = 0;
  Counter home_bulletins = 0;
  Counter foreign_messages = 0;
  Counter foreign_bulletins = 0;

  // [port 0..8] connection minutes, set by each port's own report.
  std::array<Sum, PORT_COUNT> port_minutes{};

  // [channel 0..50] the connection open on each channel.
  std::array<ChannelRecord, CHANNEL_COUNT> channels{};

  // Working values of one line's accounting; none carries anything to the next line.
  ShortText<USER_NAME_LENGTH> current_user;
  std::uint16_t user_slot = 0;     // entry of user_names, 0 when none
  std::uint16_t partner_slot = 0;  // entry of partner_names, 0 when none
  std::uint8_t day_slot = 0;       // entry of day_keys, 0 when none
  std::uint8_t event_hour = 0;
  std::uint8_t line_port_index = NO_PORT_INDEX;
  std::int32_t message_size = 0;
  Direction forward_direction = DIR_RECEIVED;
  Sum connection_seconds = 0;
};

// Clears the whole store; once per run, before the first pass.
void reset_store(StatStore& store);
// Clears one half of every split accumulator, and (whatever the half) the channel table and
// partner_link_bytes. Keeps the name lists, partner_link_state, the origin counters and
// port_minutes.
void reset_scope(StatStore& store, Scope scope);

// Sets user_keys for entries 1 to user_count (at most MAX_USERS) when they are in byte
// order, as sort_user_names leaves them; clears the index otherwise. The list must not
// change afterwards without a new index (reset_store and an entry added clear it).
void index_user_names(StatStore& store);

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

// The last matching entry among 1 to count, or 0; the names are distinct in practice, and
// taking the last one keeps the result of a plain scan from first to last.
// Searching from the last entry down gives that same entry, and stops there.
template <class List>
std::uint16_t entry_of(const List& list, int count, std::string_view text) {
  for (int i = count; i >= 1; --i)
    if (same_text(list[i].view(), text)) return static_cast<std::uint16_t>(i);
  return 0;
}

// The lookups set user_slot, day_slot or partner_slot to the entry whose text equals the
// one looked for, or 0; when several are equal, the last of them. Overflow entries are
// never searched.
void find_user(StatStore& store);  // looks for current_user
void find_day(StatStore& store, std::string_view day_key);
void find_partner(StatStore& store);  // looks for current_user

// A failed lookup in a full list takes the overflow entry and names it; others_name is the
// build's name for it ("Others" / "Autres").
void use_overflow_user(StatStore& store, std::string_view others_name);
void use_overflow_day(StatStore& store);
// Finds current_user among the partners or adds it; a full list gives the overflow entry.
void add_partner(StatStore& store, std::string_view others_name);
