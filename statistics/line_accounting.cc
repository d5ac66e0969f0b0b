#include "statistics/line_accounting.h"

#include <cstdint>
#include <string_view>

#include "statistics/log_line.h"
#include "statistics/stat_config.h"
#include "statistics/stat_store.h"
#include "statistics/statistics_state.h"
#include "texts/statistics_texts.h"

// A log line, after its time stamp and channel:
//   "C" + port letter   a user or station connects; event_text is "CALL-..."
//   "D" + command       a command of the file area ("DIR", "PUT", "GET", ...)
//   "M" + letter        a message event; event_text holds "[size]" and "F:origin"
//   "S" ...             a system event; "SQ" is the BBS shutting down
//   "X" + letter        a disconnection ("B", "D", "T", "E", "I", "F" forced by the SYSOP)
//   "Y" + letter        a YAPP transfer ("YY" + letter also occurs)
// Only the connection line names its port; every later line of the connection is found
// through the channel table, which the connection line filled.

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;

// What one line's accounting needs besides the store, gathered once.
struct Accounting {
  StatStore& store;
  const LogLine& line;
  const StatConfig& config;
  int current_port_index;
  std::string_view others_name;
};

char character_at(std::string_view text, std::size_t position) {  // 1-based; 0 past the end
  return position >= 1 && position <= text.size() ? text[position - 1] : '\0';
}

// The port letters are the codes from "@" to "Z" in a row, so a letter's position is its
// distance from "@": every line of a pass looks its channel's letter up.
constexpr bool port_letters_in_a_row() {
  for (std::size_t i = 0; i < PORT_LETTERS.size(); ++i)
    if (PORT_LETTERS[i] != static_cast<char>('@' + i)) return false;
  return PORT_LETTERS.back() == 'Z';
}
static_assert(port_letters_in_a_row());

// Port index of a port letter; an empty letter is the console's, index 0.
std::uint8_t port_index_of(std::string_view letter) {
  if (letter.empty()) return 0;
  const char c = letter.front();
  return c >= '@' && c <= 'Z' ? static_cast<std::uint8_t>(c - '@') : NO_PORT_INDEX;
}

// Characters 5-6 of a time stamp; a stamp read without the first pass's check may hold
// any two characters there, so the caller tests the range before it indexes a table.
int stamp_hour(std::string_view time_stamp) { return log_number(characters(time_stamp, 5, 6)); }

bool is_table_hour(int hour) { return hour >= 0 && hour < HOURS_PER_DAY; }

std::int64_t stamp_seconds(std::string_view time_stamp) {
  return std::int64_t{stamp_hour(time_stamp)} * 3600 +
         std::int64_t{log_number(characters(time_stamp, 7, 8))} * 60 +
         log_number(characters(time_stamp, 9, 10));
}

// Adds to both halves of the entry `row` and of the sum row 0. An entry that was not found
// (row 0) is counted once, in the sum row only, so that row 0 stays the sum of the rows.
template <class Rows, class Amount>
void add_to_row_and_sum(Rows& rows, std::size_t row, Amount amount) {
  for (int scope = 0; scope < SCOPE_COUNT; ++scope) {
    if (row != 0) rows[row][scope] += amount;
    rows[0][scope] += amount;
  }
}

void count_function(StatStore& store, UserFunction function) {
  for (int scope = 0; scope < SCOPE_COUNT; ++scope) {
    if (store.user_slot != 0) ++store.user_function_counts[store.user_slot][function][scope];
    ++store.user_function_counts[0][function][scope];
  }
}

// The shared column FN_XF_MK: one half only.
void count_function_in(StatStore& store, UserFunction function, Scope scope) {
  if (store.user_slot != 0) ++store.user_function_counts[store.user_slot][function][scope];
  ++store.user_function_counts[0][function][scope];
}

template <class Halves>
void count_both(Halves& halves) {
  for (auto& half : halves) ++half;
}

void book_day_hour(Accounting& a,
                   std::array<std::array<Halves<Counter>, HOURS_PER_DAY>, DAY_ROWS>& table) {
  const int hour = stamp_hour(a.line.time_stamp);
  a.store.event_hour = static_cast<std::uint8_t>(hour);
  if (!is_table_hour(hour)) return;  // only a pass's first line, never checked, gets here
  for (int scope = 0; scope < SCOPE_COUNT; ++scope) {
    if (a.store.day_slot != 0) ++table[a.store.day_slot][hour][scope];
    ++table[0][hour][scope];
  }
}

void find_line_day(Accounting& a) {
  find_day(a.store, day_key(a.line));
  use_overflow_day(a.store);
}

void exclude_partner(StatStore& store) {
  find_partner(store);
  if (store.partner_slot != 0) store.partner_link_state[store.partner_slot] = LINK_EXCLUDED;
}

void free_channel(ChannelRecord& channel) {
  channel.port_letter.clear();
  channel.connect_stamp.clear();
  channel.callsign.clear();
}

// Finds the port and the user of a line through its channel. False when the line belongs
// to another port, to a free channel, or to a channel beyond the table.
bool check_channel(StatStore& store, unsigned channel_number, int current_port_index) {
  if (channel_number > MAX_CHANNEL) {
    store.line_port_index = NO_PORT_INDEX;
    return false;
  }
  const ChannelRecord& channel = store.channels[channel_number];
  store.line_port_index =
      channel.callsign.empty() ? NO_PORT_INDEX : port_index_of(channel.port_letter.view());
  if (store.line_port_index != current_port_index) return false;
  store.current_user.assign(channel.callsign.view());
  find_user(store);
  return true;
}

bool check_line_channel(Accounting& a) {
  if (!check_channel(a.store, a.line.channel_number, a.current_port_index)) return false;
  use_overflow_user(a.store, a.others_name);
  return true;
}

// Duration of the connection open on the channel, up to `time_stamp`. Only the times of
// day are compared: a connection is taken to last less than a day.
void measure_connection(StatStore& store, const ChannelRecord& channel,
                        std::string_view time_stamp) {
  const std::int64_t start = stamp_seconds(channel.connect_stamp.view());
  std::int64_t end = stamp_seconds(time_stamp);
  if (end < start) end += SECONDS_PER_DAY;
  store.connection_seconds = end - start;
}

// The size between the first "[" and the first "]" after it; 0 when there is none or it is
// not a number that fits in 32 bits signed.
std::int32_t message_size_of(std::string_view event_text) {
  const std::size_t open = event_text.find('[');
  if (open == std::string_view::npos) return 0;
  const std::size_t close = event_text.find(']', open + 1);
  if (close == std::string_view::npos) return 0;
  return log_number(event_text.substr(open + 1, close - open - 1));
}

// The partner is the callsign of the line's channel, already in current_user.
void account_forward_message(Accounting& a) {
  StatStore& store = a.store;
  add_partner(store, a.others_name);
  const std::uint16_t partner = store.partner_slot;
  book_day_hour(a, store.forwards_per_day_hour);
  store.message_size = message_size_of(a.line.event_text);
  for (int scope = 0; scope < SCOPE_COUNT; ++scope) {
    store.partner_message_bytes[partner][store.forward_direction][scope] += store.message_size;
    ++store.partner_message_counts[partner][store.forward_direction][scope];
  }
  // A forward without an earlier connection line of the partner opens a link of its own.
  if (store.partner_link_state[partner] == LINK_IDLE)
    store.partner_link_state[partner] = LINK_FORWARDING;
  if (store.partner_link_state[partner] == LINK_FORWARDING)
    store.partner_link_bytes[partner] += store.message_size;
}

void count_message_origin(Accounting& a) {
  const std::string_view text = a.line.event_text;
  const std::size_t from = text.find("F:");
  if (from == std::string_view::npos || a.config.call_prefix_count == 0) return;
  std::string_view origin = text.substr(from + 2, 6);
  origin = origin.substr(0, origin.find(' '));

  bool home = false;
  const std::size_t prefix_count =
      std::min<std::size_t>(a.config.call_prefix_count, a.config.call_prefixes.size() - 1);
  for (std::size_t i = 1; i <= prefix_count; ++i)
    if (origin.starts_with(a.config.call_prefixes[i])) home = true;

  // The bulletin mark is the character before the first blank; a text that starts with a
  // blank has none, a text without a blank is all mark.
  const std::size_t blank = text.find(' ');
  const bool bulletin = blank == std::string_view::npos ? character_at(text, 1) == 'B'
                                                        : blank > 0 && text[blank - 1] == 'B';
  StatStore& store = a.store;
  if (home) {
    ++store.home_messages;
    if (bulletin) ++store.home_bulletins;
  } else {
    ++store.foreign_messages;
    if (bulletin) ++store.foreign_bulletins;
  }
}

void account_connection(Accounting& a) {
  StatStore& store = a.store;
  const std::string_view letter = characters(a.line.event_code, 2, 2);
  store.line_port_index = port_index_of(letter);
  if (store.line_port_index != a.current_port_index) return;

  if (letter == "@") {
    store.current_user.assign("SYSOP");
  } else {
    const std::string_view text = a.line.event_text;
    const std::size_t dash = text.find('-');
    store.current_user.assign(dash == std::string_view::npos ? std::string_view{}
                                                             : text.substr(0, dash));
  }

  find_line_day(a);
  book_day_hour(a, store.connections_per_day_hour);

  // A channel beyond the table keeps no connection: its later lines count for nothing.
  if (a.line.channel_number <= MAX_CHANNEL) {
    ChannelRecord& channel = store.channels[a.line.channel_number];
    channel.port_letter.assign(letter);
    channel.connect_stamp.assign(a.line.time_stamp);
    channel.callsign.assign(store.current_user.view());
  }

  find_user(store);
  use_overflow_user(store, a.others_name);
  if (store.user_slot != 0) count_function(store, FN_NBC);

  find_partner(store);
  if (store.partner_slot != 0) {
    store.partner_link_bytes[store.partner_slot] = 0;
    LinkState& state = store.partner_link_state[store.partner_slot];
    state = state == LINK_IDLE ? LINK_FORWARDING : LINK_EXCLUDED;
  }
}

void account_file_command(Accounting& a) {
  if (!check_line_channel(a)) return;
  exclude_partner(a.store);
  const std::string_view command = characters(a.line.event_code, 2, 4);
  if (command == "DIR") {
    count_function(a.store, FN_DR);
  } else if (command == "PUT" || command == "YPU" || command == "EDI" || command == "XPU") {
    count_function(a.store, FN_DE);
  } else if (command == "GET" || command == "TYP" || command == "YGE" || command == "XGE") {
    count_function(a.store, FN_DL);
  }
}

void account_message(Accounting& a) {
  if (!check_line_channel(a)) return;
  StatStore& store = a.store;
  const char letter = character_at(a.line.event_code, 2);
  find_line_day(a);
  store.event_hour = static_cast<std::uint8_t>(stamp_hour(a.line.time_stamp));

  switch (letter) {
    case 'L':
      exclude_partner(store);
      return;
    case 'S':
    case 'C':
      count_function(store, FN_ME);
      exclude_partner(store);
      count_message_origin(a);
      return;
    case 'R':
      count_function(store, FN_ML);
      exclude_partner(store);
      return;
    case 'K':
      count_both(store.messages_killed);
      count_function_in(store, FN_XF_MK, TOTAL_SCOPE);
      exclude_partner(store);
      return;
    default:
      break;
  }

  // Forwarding happens between BBSs, never on the console.
  if (a.current_port_index == 0) return;
  switch (letter) {
    case 'W':
      count_function(store, FN_ME);
      count_both(store.messages_received_forward);
      store.forward_direction = DIR_RECEIVED;
      account_forward_message(a);
      count_message_origin(a);
      break;
    case 'N':
      count_both(store.messages_refused);
      break;
    case '<':
      count_both(store.messages_received_reverse);
      count_function(store, FN_ME);
      store.forward_direction = DIR_RECEIVED;
      account_forward_message(a);
      count_message_origin(a);
      break;
    case '>':
    case 'F':
      count_both(store.messages_forwarded);
      store.forward_direction = DIR_SENT;
      account_forward_message(a);
      break;
    default:
      break;
  }
}

void account_system_event(Accounting& a, StatisticsRun& run) {
  StatStore& store = a.store;
  if (characters(a.line.event_code, 1, 2) == "SQ") close_open_connections(run);
  for (ChannelRecord& channel : store.channels) free_channel(channel);
  for (int partner = 1; partner < PARTNER_ROWS; ++partner) {
    store.partner_link_bytes[partner] = 0;
    store.partner_link_state[partner] = LINK_IDLE;
  }
}

void account_disconnection(Accounting& a) {
  if (!check_line_channel(a)) return;
  StatStore& store = a.store;
  switch (character_at(a.line.event_code, 2)) {
    case 'B':
      count_function(store, FN_XB);
      break;
    case 'D':
      count_function(store, FN_XD);
      break;
    case 'T':
      count_function(store, FN_XT);
      break;
    case 'E':
      count_function(store, FN_XE);
      break;
    case 'I':
      count_function(store, FN_XI);
      break;
    case 'F':
      count_function_in(store, FN_XF_MK, PORT_SCOPE);
      break;
    default:
      break;
  }

  ChannelRecord& channel = store.channels[a.line.channel_number];
  measure_connection(store, channel, a.line.time_stamp);
  add_to_row_and_sum(store.user_connect_seconds, store.user_slot, store.connection_seconds);

  find_partner(store);
  if (store.partner_slot != 0) {
    const std::uint16_t partner = store.partner_slot;
    if (store.partner_link_state[partner] != LINK_EXCLUDED &&
        store.partner_link_bytes[partner] > 0) {
      for (int scope = 0; scope < SCOPE_COUNT; ++scope) {
        store.efficiency_seconds[partner][scope] += store.connection_seconds;
        store.efficiency_bytes[partner][scope] += store.partner_link_bytes[partner];
      }
    }
    store.partner_link_bytes[partner] = 0;
    store.partner_link_state[partner] = LINK_IDLE;
  }
  free_channel(channel);
}

void account_yapp(Accounting& a) {
  if (!check_line_channel(a)) return;
  exclude_partner(a.store);
  char letter = character_at(a.line.event_code, 2);
  if (letter == 'Y') letter = character_at(a.line.event_code, 3);
  switch (letter) {
    case 'U':
      count_function(a.store, FN_YE);
      break;
    case 'D':
      count_function(a.store, FN_YL);
      break;
    case 'W':
      count_function(a.store, FN_YR);
      break;
    case 'I':
      count_function(a.store, FN_YC);
      break;
    default:
      break;
  }
}

}  // namespace

void account_line(StatisticsRun& run) {
  StatisticsState& state = run.state;
  Accounting a{state.store, state.line, state.config, state.current_port_index,
               run.texts.others_name};
  switch (character_at(state.line.event_code, 1)) {
    case 'C':
      account_connection(a);
      break;
    case 'D':
      account_file_command(a);
      break;
    case 'M':
      account_message(a);
      break;
    case 'S':
      account_system_event(a, run);
      break;
    case 'X':
      account_disconnection(a);
      break;
    case 'Y':
      account_yapp(a);
      break;
    default:
      break;
  }
}

void close_open_connections(StatisticsRun& run) {
  StatisticsState& state = run.state;
  StatStore& store = state.store;
  for (unsigned channel = 0; channel < CHANNEL_COUNT; ++channel) {
    if (!check_channel(store, channel, state.current_port_index)) continue;
    if (store.user_slot == 0) continue;  // the user went to the overflow entry
    measure_connection(store, store.channels[channel], state.line.time_stamp);
    add_to_row_and_sum(store.user_connect_seconds, store.user_slot, store.connection_seconds);
  }
}
