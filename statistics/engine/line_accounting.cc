#include "statistics/engine/line_accounting.h"

#include <algorithm>
#include <cstring>

#include "statistics/engine/byte_search.h"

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

// Duration of a connection begun at `connect_stamp`, up to `time_stamp`. Only the times of
// day are compared: a connection is taken to last less than a day.
std::int64_t connection_seconds(std::string_view connect_stamp, std::string_view time_stamp) {
  const std::int64_t start = stamp_seconds(connect_stamp);
  std::int64_t end = stamp_seconds(time_stamp);
  if (end < start) end += SECONDS_PER_DAY;
  return end - start;
}

// The size between the first "[" and the first "]" after it; 0 when there is none or it is
// not a number that fits in 32 bits signed.
std::int32_t message_size_of(std::string_view event_text) {
  const std::size_t open = find_in_field(event_text, '[');
  if (open == std::string_view::npos) return 0;
  const std::size_t close = find_in_field(event_text, ']', open + 1);
  if (close == std::string_view::npos) return 0;
  return log_number(event_text.substr(open + 1, close - open - 1));
}

// The column of a letter among `letters`, whose columns follow each other from `first`.
std::optional<UserFunction> column_of(char letter, std::string_view letters, UserFunction first) {
  const std::size_t at = find_in_field(letters, letter);
  if (letter == '\0' || at == std::string_view::npos) return std::nullopt;
  return static_cast<UserFunction>(first + at);
}
static_assert(FN_XI == FN_XB + 4 && FN_YC == FN_YE + 3);

// A text of three characters as one number.
constexpr std::uint32_t three_letters(std::string_view text) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
         static_cast<unsigned char>(text[2]);
}

// Adds to the entry `row` and to the sum row 0. An entry that was not found (row 0) is
// counted once, in the sum row only, so that row 0 stays the sum of the rows.
template <class Rows, class Amount>
void add_to_row_and_sum(Rows& rows, std::size_t row, Amount amount) {
  if (row != 0) rows[row] += amount;
  rows[0] += amount;
}

}  // namespace

LogAccounting::LogAccounting(StatStore& store, const StatConfig& config,
                             std::string_view others_name, std::uint8_t last_port_index)
    : store_(store),
      config_(config),
      others_name_(others_name),
      last_port_(std::min<std::uint8_t>(last_port_index, PORT_COUNT - 1)),
      port_mask_(static_cast<std::uint16_t>((2U << last_port_) - 1)) {
  // Each follow-up starts in its own state.
  for (auto& port : links_)
    for (PartnerLinks& partner : port) {
      partner[1].state = LinkState::FORWARDING;
      partner[2].state = LinkState::EXCLUDED;
    }
  const int users = std::min<int>(store_.user_count, MAX_USERS);
  for (int user = 1; user <= users; ++user)
    user_partner_[user] =
        static_cast<std::uint8_t>(find_partner(store_, store_.user_names[user].view()).value_or(0));
}

std::uint16_t LogAccounting::partner_named(std::string_view name, std::uint16_t user) const {
  if (user == 0 || user > MAX_USERS) return find_partner(store_, name).value_or(0);
  return user_partner_[user];
}

// The lines of one day follow each other: the day found last is tried first.
// The days' keys are four characters, compared at once.
std::uint8_t LogAccounting::line_day(const LogLine& line, std::uint8_t port) {
  const std::string_view key = day_key(line);
  std::uint32_t word = 0;
  if (key.size() == DAY_KEY_LENGTH) {
    std::memcpy(&word, key.data(), sizeof word);
    if (last_day_ != 0 && word == last_day_word_) return last_day_;
  }
  const std::uint8_t day = day_row(store_, key, port);
  // The overflow entry is named per port: it is looked up every time.
  last_day_ = day == OVERFLOW_DAY_INDEX || key.size() != DAY_KEY_LENGTH ? 0 : day;
  last_day_word_ = word;
  return day;
}

void LogAccounting::count_function(std::uint8_t port, std::uint16_t user, UserFunction function) {
  add_to_port_and_total(port, [&](ScopeTables& t) {
    if (user != 0) ++t.user_function_counts[user][function];
    ++t.user_function_counts[0][function];
  });
}

void LogAccounting::book_day_hour(std::uint8_t port, DayHourTable ScopeTables::*table,
                                  std::uint8_t day, std::string_view time_stamp) {
  const int hour = stamp_hour(time_stamp);
  if (hour < 0 || hour >= HOURS_PER_DAY) return;  // only an unchecked first line gets here
  add_to_port_and_total(port, [&](ScopeTables& t) {
    if (day != 0) ++(t.*table)[day][hour];
    ++(t.*table)[0][hour];
  });
}

// A partner is known to a port's pass once an earlier port's pass, or this one at an
// earlier line, entered it.
std::uint16_t LogAccounting::known_partner(std::string_view name, std::uint16_t user,
                                           std::uint8_t port, std::int32_t line_number) const {
  const std::uint16_t partner = partner_named(name, user);
  if (partner == 0) return 0;
  const std::uint8_t first_port = store_.partner_first_port[partner];
  if (first_port < port ||
      (first_port == port && store_.partner_first_line[partner] <= line_number))
    return partner;
  return 0;
}

// The entry a forward books into; the partner's first forward gives it a new entry, whose
// link starts idle. A partner the first pass did not foresee can only come from a log that
// changed since: it is entered now, if there is room.
std::uint16_t LogAccounting::forward_partner(std::string_view name, std::uint16_t user,
                                             std::uint8_t port, std::int32_t line_number) {
  std::uint16_t partner = partner_named(name, user);
  if (partner == 0) {
    partner = enter_partner(store_, name, port, line_number, others_name_);
    if (partner == OTHERS_PARTNER_INDEX) return OTHERS_PARTNER_INDEX;
    if (user != 0 && user <= MAX_USERS) user_partner_[user] = static_cast<std::uint8_t>(partner);
  } else if (known_partner(name, user, port, line_number) == 0) {
    store_.partner_first_port[partner] = port;
    store_.partner_first_line[partner] = line_number;
  }
  if (store_.partner_first_port[partner] == port &&
      store_.partner_first_line[partner] == line_number)
    links(port, partner).fill(Link{});
  return partner;
}

void LogAccounting::exclude_partner(std::string_view name, std::uint16_t user, std::uint8_t port,
                                    std::int32_t line_number) {
  if (const std::uint16_t partner = known_partner(name, user, port, line_number))
    for (Link& link : links(port, partner)) link.state = LinkState::EXCLUDED;
}

void LogAccounting::account_connection(const Line& line) {
  const std::string_view letter = connection_letter(line.text);
  const auto index = port_index_of(letter);
  if (!index || *index > last_port_) return;
  const std::uint8_t port = *index;
  const std::string_view user = connection_user(line.text);

  const std::uint8_t day = line_day(line.text, port);
  book_day_hour(port, &ScopeTables::connections_per_day_hour, day, line.text.time_stamp);
  const std::uint16_t row = user_row(store_, user, port, others_name_);
  // A connection the channel still held is replaced without being credited.
  channels_.open(port, line.text.channel_number, line.text.time_stamp, user, row);

  if (row != 0) count_function(port, row, FN_NBC);

  if (const std::uint16_t partner = known_partner(user, row, port, line.number)) {
    for (Link& link : links(port, partner)) {
      link.bytes = 0;
      link.state = link.state == LinkState::IDLE ? LinkState::FORWARDING : LinkState::EXCLUDED;
    }
  }
}

void LogAccounting::account_channel_line(const Line& line, std::uint8_t port) {
  // A disconnection frees the record only once it is done with it.
  const ChannelRecord& record = channels_.record(port, line.text.channel_number);
  const std::string_view callsign = record.callsign.view();
  const std::uint16_t user = record.user;
  switch (line_kind(line.text)) {
    case 'D': {
      exclude_partner(callsign, user, port, line.number);
      // The commands are three letters, compared at once.
      const std::string_view command = characters(line.text.event_code, 2, 4);
      if (command.size() != 3) break;
      switch (three_letters(command)) {
        case three_letters("DIR"):
          count_function(port, user, FN_DR);
          break;
        case three_letters("PUT"):
        case three_letters("YPU"):
        case three_letters("EDI"):
        case three_letters("XPU"):
          count_function(port, user, FN_DE);
          break;
        case three_letters("GET"):
        case three_letters("TYP"):
        case three_letters("YGE"):
        case three_letters("XGE"):
          count_function(port, user, FN_DL);
          break;
        default:
          break;
      }
      break;
    }
    case 'M':
      account_message(line, port, user, callsign);
      break;
    case 'X':
      account_disconnection(line, port, user, record.callsign.view());
      break;
    case 'Y': {
      exclude_partner(callsign, user, port, line.number);
      char letter = code_character(line.text, 2);
      if (letter == 'Y') letter = code_character(line.text, 3);
      // Upload, download, directory, comments.
      if (const auto column = column_of(letter, "UDWI", FN_YE)) count_function(port, user, *column);
      break;
    }
    default:
      break;
  }
}

void LogAccounting::account_message(const Line& line, std::uint8_t port, std::uint16_t user,
                                    std::string_view callsign) {
  const char letter = code_character(line.text, 2);
  const std::uint8_t day = line_day(line.text, port);
  switch (letter) {
    case 'L':
      exclude_partner(callsign, user, port, line.number);
      return;
    case 'S':
    case 'C':
      count_function(port, user, FN_ME);
      exclude_partner(callsign, user, port, line.number);
      count_message_origin(line.text.event_text);
      return;
    case 'R':
      count_function(port, user, FN_ML);
      exclude_partner(callsign, user, port, line.number);
      return;
    case 'K':
      add_to_port_and_total(port, [](ScopeTables& t) { ++t.messages_killed; });
      // The shared column counts killed messages over all ports only.
      if (user != 0) ++store_.total.user_function_counts[user][FN_XF_MK];
      ++store_.total.user_function_counts[0][FN_XF_MK];
      exclude_partner(callsign, user, port, line.number);
      return;
    default:
      break;
  }

  // Forwarding happens between BBSs, never on the console.
  if (port == 0) return;
  switch (letter) {
    case 'W':
      count_function(port, user, FN_ME);
      add_to_port_and_total(port, [](ScopeTables& t) { ++t.messages_received_forward; });
      account_forward(line, port, callsign, user, day, DIR_RECEIVED);
      count_message_origin(line.text.event_text);
      break;
    case 'N':
      add_to_port_and_total(port, [](ScopeTables& t) { ++t.messages_refused; });
      break;
    case '<':
      add_to_port_and_total(port, [](ScopeTables& t) { ++t.messages_received_reverse; });
      count_function(port, user, FN_ME);
      account_forward(line, port, callsign, user, day, DIR_RECEIVED);
      count_message_origin(line.text.event_text);
      break;
    case '>':
    case 'F':
      add_to_port_and_total(port, [](ScopeTables& t) { ++t.messages_forwarded; });
      account_forward(line, port, callsign, user, day, DIR_SENT);
      break;
    default:
      break;
  }
}

// The partner is the callsign of the line's channel.
void LogAccounting::account_forward(const Line& line, std::uint8_t port,
                                    std::string_view partner_name, std::uint16_t user,
                                    std::uint8_t day, Direction direction) {
  const std::uint16_t partner = forward_partner(partner_name, user, port, line.number);
  book_day_hour(port, &ScopeTables::forwards_per_day_hour, day, line.text.time_stamp);
  const std::int32_t size = message_size_of(line.text.event_text);
  add_to_port_and_total(port, [&](ScopeTables& t) {
    t.partner_message_bytes[partner][direction] += size;
    ++t.partner_message_counts[partner][direction];
  });
  // The overflow entry is never found by name, so its link never gives a rate.
  if (partner == OTHERS_PARTNER_INDEX) return;
  // A forward without an earlier connection line of the partner opens a link of its own.
  for (Link& link : links(port, partner)) {
    if (link.state == LinkState::IDLE) link.state = LinkState::FORWARDING;
    if (link.state == LinkState::FORWARDING) link.bytes += size;
  }
}

void LogAccounting::count_message_origin(std::string_view text) {
  if (config_.call_prefix_count == 0) return;
  const std::size_t from = find_pair(text, 'F', ':');
  if (from == std::string_view::npos) return;
  std::string_view origin = text.substr(from + 2, 6);
  origin = origin.substr(0, find_in_field(origin, ' '));

  bool home = false;
  const std::size_t prefix_count =
      std::min<std::size_t>(config_.call_prefix_count, config_.call_prefixes.size() - 1);
  for (std::size_t i = 1; i <= prefix_count && !home; ++i)
    home = origin.starts_with(config_.call_prefixes[i]);

  // The bulletin mark is the character before the first blank; a text that starts with a
  // blank has none, a text without a blank is all mark.
  const std::size_t blank = find_in_field(text, ' ');
  const bool bulletin =
      blank == std::string_view::npos ? text.starts_with('B') : blank > 0 && text[blank - 1] == 'B';
  if (home) {
    ++store_.home_messages;
    if (bulletin) ++store_.home_bulletins;
  } else {
    ++store_.foreign_messages;
    if (bulletin) ++store_.foreign_bulletins;
  }
}

void LogAccounting::account_disconnection(const Line& line, std::uint8_t port, std::uint16_t user,
                                          std::string_view callsign) {
  const unsigned channel = line.text.channel_number;
  const char letter = code_character(line.text, 2);
  // Bye, disconnect, time out, excluded, not allowed.
  if (const auto column = column_of(letter, "BDTEI", FN_XB)) {
    count_function(port, user, *column);
  } else if (letter == 'F') {
    // The shared column counts forced disconnections in a port's tables only.
    ScopeTables& tables = store_.ports[port];
    if (user != 0) ++tables.user_function_counts[user][FN_XF_MK];
    ++tables.user_function_counts[0][FN_XF_MK];
  }

  const std::int64_t seconds = connection_seconds(
      channels_.record(port, channel).connect_stamp.view(), line.text.time_stamp);
  add_to_port_and_total(
      port, [&](ScopeTables& t) { add_to_row_and_sum(t.user_connect_seconds, user, seconds); });

  if (const std::uint16_t partner = known_partner(callsign, user, port, line.number)) {
    for (Link& link : links(port, partner)) {
      if (link.state != LinkState::EXCLUDED && link.bytes > 0) {
        link.efficiency_seconds += seconds;
        link.efficiency_bytes += link.bytes;
      }
      link.bytes = 0;
      link.state = LinkState::IDLE;
    }
  }
  channels_.close(port, channel);
}

void LogAccounting::account_system_event(const Line& line) {
  if (characters(line.text.event_code, 1, 2) == "SQ")
    for (std::uint8_t port = 0; port <= last_port_; ++port)
      close_open_connections(port, line.text.time_stamp);
  channels_.close_all();
  for (std::uint8_t port = 0; port <= last_port_; ++port)
    for (PartnerLinks& partner : links_[port])
      for (Link& link : partner) {
        link.bytes = 0;
        link.state = LinkState::IDLE;
      }
}

void LogAccounting::close_open_connections(std::uint8_t port, std::string_view time_stamp) {
  for (unsigned channel = 0; channel < CHANNEL_COUNT; ++channel) {
    if (!(channels_.open_ports(channel) & 1U << port)) continue;
    const ChannelRecord& record = channels_.record(port, channel);
    // A user of the overflow entry, or none, is not credited here.
    const std::uint16_t user = record.user;
    if (user == 0 || user > MAX_USERS) continue;
    const std::int64_t seconds = connection_seconds(record.connect_stamp.view(), time_stamp);
    add_to_port_and_total(
        port, [&](ScopeTables& t) { add_to_row_and_sum(t.user_connect_seconds, user, seconds); });
  }
}

void LogAccounting::account_event(const LogLine& text, std::int32_t line_number) {
  const Line line{text, line_number};
  if (line_kind(text) == 'C') {
    account_connection(line);
  } else {
    account_system_event(line);
  }
}

void LogAccounting::account_channel_lines(const LogLine& text, std::int32_t line_number,
                                          std::uint16_t ports) {
  const Line line{text, line_number};
  for_each_port(ports, [&](std::uint8_t port) { account_channel_line(line, port); });
}

void LogAccounting::finish(std::string_view last_time_stamp) {
  for (std::uint8_t port = 0; port <= last_port_; ++port)
    close_open_connections(port, last_time_stamp);

  // Each port's pass starts each partner's link in the state the previous port's pass left
  // it in; a partner entered during a port's pass starts idle there.
  const int partners = std::min<int>(store_.partner_count, MAX_PARTNERS);
  for (int partner = 1; partner <= partners; ++partner) {
    LinkState state = LinkState::IDLE;
    for (std::uint8_t port = 0; port <= last_port_; ++port) {
      const std::uint8_t first_port = store_.partner_first_port[partner];
      if (first_port > port) continue;
      const Link& link =
          links_[port][partner][first_port == port ? 0 : static_cast<std::size_t>(state)];
      add_to_port_and_total(port, [&](ScopeTables& t) {
        t.efficiency_bytes[partner] += link.efficiency_bytes;
        t.efficiency_seconds[partner] += link.efficiency_seconds;
      });
      state = link.state;
    }
  }
}
