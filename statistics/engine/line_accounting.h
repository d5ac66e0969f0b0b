#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "statistics/engine/channel_tables.h"
#include "statistics/engine/log_line.h"
#include "statistics/stat_config.h"
#include "statistics/engine/stat_store.h"

// The connection's callsigns whose link to the partners is followed: the users of the list
// by their entry, and at most FOLLOWED_BEYOND_USERS more by name (users beyond the list's
// 299). A log that brings more to the ports above the console is read in two readings.
inline constexpr int FOLLOWED_BEYOND_USERS = 64;
inline constexpr int MAX_FOLLOWED_CALLSIGNS = MAX_USERS + FOLLOWED_BEYOND_USERS;

// What the first pass learns of a line: its row in the day list, and a connection's user
// and its row in the user list (0 on other lines).
struct ListedLine {
  std::uint8_t day = 0;
  std::uint16_t user = 0;
  std::string_view callsign;
};

// The ports' reading of the log. Each line, read once, is accounted for every port 0 to
// last_port_index side by side, as each port's own pass over the whole log would account
// it: a port counts the connection lines of its letter and the lines of the channels it
// holds open, and every port counts the system ("S") lines. What one port's pass would leave
// to the next one is settled at the end (finish):
// - which partners the ports enter in their list (the first 39 met, port after port, at
//   their first forward), and so which entry a partner's messages are booked in;
// - a partner's link state, which a port's pass hands on to the next port's, and which only
//   counts on a port from the line on which the partner is in the list: each port follows
//   each callsign from its first connection, as if the partner were known from the pass's
//   start (in each of the three states it may start in) and as if it were entered at its
//   first forward on that port; the follow-ups that hold are joined in port order;
// - the naming of an overflow entry, which only the reports of the port naming it and of
//   the later ports show (StatStore's *_overflow).
// The store receives every port's tables and the total; a line it cannot use counts for
// nothing.
class LogAccounting {
 public:
  // With the partners foreseen, the store holds the list a first pass foresaw (of at most
  // 39 names, all followed); else the list is settled at the end, from what this reading met.
  enum class Partners : std::uint8_t { SETTLED_AT_END, FORESEEN };
  LogAccounting(StatStore& store, const StatConfig& config, std::string_view others_name,
                Partners partners, std::uint8_t last_port_index = PORT_COUNT - 1);

  // `line_number` counts the lines of this reading from 1; `listed`, the line's rows in the
  // lists, as the first pass entered them. False when the line brings one callsign more
  // than are followed (never with the partners foreseen): the accounting cannot go on.
  // Most lines belong to a channel that one port holds open; a line of a free channel, or
  // of another kind, counts for nothing: those are passed over inline.
  bool account_line(const LogLine& line, std::int32_t line_number, ListedLine listed) {
    switch (line_kind(line)) {
      case 'C':
        return account_connection({line, line_number}, listed);
      case 'S':
        account_system_event(line);
        break;
      // Each kind goes to its own accounting: a second test of the kind would be a second
      // guess.
      case 'D':
        account_kind<'D'>(line, line_number, listed.day);
        break;
      case 'M':
        account_kind<'M'>(line, line_number, listed.day);
        break;
      case 'X':
        account_kind<'X'>(line, line_number, listed.day);
        break;
      case 'Y':
        account_kind<'Y'>(line, line_number, listed.day);
        break;
      default:
        break;
    }
    return true;
  }
  // The same, with the rows looked up in the lists a first pass made.
  bool account_line(const LogLine& line, std::int32_t line_number);

  // After the last line: credits each port's connections still open with their time up to
  // the last line's time stamp, settles the partner list, books the partners' messages and
  // their transfer rates.
  void finish(std::string_view last_time_stamp);

 private:
  // State of a partner's connection under way: only forwards seen so far (its bytes are
  // summed for the transfer rate), or something else seen too (no rate from it).
  enum class LinkState : std::uint8_t { IDLE, FORWARDING, EXCLUDED };
  static constexpr int START_STATES = 3;
  // A callsign's link is followed four ways: as if known from the pass's start, in each
  // start state, and as if entered at its first forward on the port.
  static constexpr int LINKS = START_STATES + 1;
  static constexpr std::size_t FROM_FIRST_FORWARD = START_STATES;
  // The forwarding-only connections a link has ended: their bytes and seconds.
  struct Ended {
    Sum bytes = 0;
    Sum seconds = 0;
  };
  // One follow-up of a link, as each_link hands it on: its state and the bytes of the
  // connection under way, and what it has ended.
  struct Link {
    LinkState& state;
    Sum& bytes;
    Ended& ended;
  };
  // A follow-up as the end settles it.
  struct LinkFigures {
    LinkState state;
    Sum bytes;
    Ended ended;
  };
  // One callsign on one port above the console. What most lines change fills one cache
  // line; what ended connections and messages sum up lies beside it, in FollowerSums.
  struct alignas(64) Follower {
    std::array<Sum, LINKS> bytes{};  // of the connection under way, by follow-up
    std::array<LinkState, LINKS> states{};
    std::array<Counter, DIRECTION_COUNT> message_counts{};
    std::int32_t first_forward = 0;  // that forward's line, 0 before it
    std::uint32_t system_lines = 0;  // "S" lines read when it was last brought up to date
    // Once the follow-ups from the start agree in state and bytes, they change alike for
    // good: only the first is kept up to date, and the others hold their transfer sums as
    // differences from its own (start_link gives each whole).
    bool starts_agree = false;
  };
  static_assert(sizeof(Follower) == 64);
  struct FollowerSums {
    std::array<Ended, LINKS> ended{};
    std::array<Sum, DIRECTION_COUNT> message_bytes{};
  };
  static constexpr int FOLLOWED_PORTS = PORT_COUNT - 1;  // forwarding never is on the console
  // The first partners each port meets, in order: only they can be entered by that port.
  struct PortPartners {
    std::array<std::uint16_t, MAX_PARTNERS> followed{};
    int count = 0;
    bool more = false;  // a partner beyond the first 39
  };

  struct Line {
    const LogLine& text;
    std::int32_t number;
  };

  bool account_connection(const Line& line, ListedLine listed);
  // A line of kind KIND ("D", "M", "X" or "Y"), for each port that holds its channel open.
  template <char KIND>
  void account_kind(const LogLine& line, std::int32_t line_number, std::uint8_t day) {
    if (const auto ports =
            static_cast<std::uint16_t>(channels_.open_ports(line.channel_number) & port_mask_))
      account_channel_lines<KIND>({line, line_number}, day, ports);
  }
  template <char KIND>
  void account_channel_lines(const Line& line, std::uint8_t day, std::uint16_t ports);
  template <char KIND>
  void account_channel_line(const Line& line, std::uint8_t day, std::uint8_t port);
  void account_message(const Line& line, std::uint8_t day, std::uint8_t port,
                       const ChannelRecord& record);
  void account_forward(const Line& line, std::uint8_t day, std::uint8_t port,
                       const ChannelRecord& record, Direction direction);
  void count_message_origin(std::string_view event_text);
  void account_disconnection(const Line& line, std::uint8_t port, const ChannelRecord& record);
  void account_system_event(const LogLine& line);
  void close_open_connections(std::uint8_t port, std::string_view time_stamp);

  void count_function(std::uint8_t port, std::uint16_t user, UserFunction function);
  void book_day_hour(std::uint8_t port, DayHourTable ScopeTables::*table, std::uint8_t day,
                     const LogLine& line);

  // The followed callsigns are numbered: a listed user by its entry, one beyond the list
  // after them; 0 for none.
  std::uint16_t followed_number(std::string_view callsign, std::uint16_t user) const;
  std::uint16_t follow(std::string_view callsign, std::uint16_t user);
  std::string_view followed_name(std::uint16_t number) const;
  // The callsign's follow-ups on the port (at follower_index), brought up to date with the
  // "S" lines since.
  Follower& follower(std::size_t index);
  Follower& follower(std::uint8_t port, std::uint16_t number) {
    return follower(follower_index(port, number));
  }
  // The sums beside a follower (of the same port and number).
  FollowerSums& sums(const Follower& follower) {
    return follower_sums_[static_cast<std::size_t>(&follower - followers_.data())];
  }
  template <class F>
  void each_link(Follower& follower, F change) {
    FollowerSums& sums = this->sums(follower);
    const auto link = [&](std::size_t k) {
      change(Link{follower.states[k], follower.bytes[k], sums.ended[k]});
    };
    link(0);
    if (!follower.starts_agree) {
      link(1);
      link(2);
    }
    if (follower.first_forward != 0) link(FROM_FIRST_FORWARD);
  }
  // After the follow-ups from the start were all made idle with no bytes.
  void starts_now_agree(Follower& follower);
  LinkFigures start_link(const Follower& follower, LinkState state);
  void exclude_partner(const ChannelRecord& record);

  void settle_partners();
  void book_partners();
  void sum_tables();

  StatStore& store_;
  const StatConfig& config_;
  std::string_view others_name_;
  Partners partners_;
  std::uint8_t last_port_;
  std::uint16_t port_mask_;  // ports 0 to last_port_
  ChannelTables channels_;
  DayCache days_;  // of the lines whose rows are looked up here
  std::uint32_t system_lines_ = 0;
  bool prefix_with_blank_ = false;  // a home prefix of the configuration holds a blank
  // The home prefixes as their bytes (first_bytes), each compared at once with an origin's.
  struct HomePrefix {
    std::uint64_t bytes = 0;
    std::uint64_t mask = 0;
    std::uint8_t length = 0;
  };
  std::array<HomePrefix, MAX_CALL_PREFIXES> home_prefixes_{};
  int home_prefix_count_ = 0;
  std::array<ShortText<USER_NAME_LENGTH>, FOLLOWED_BEYOND_USERS> beyond_users_{};
  int beyond_users_count_ = 0;
  std::array<PortPartners, PORT_COUNT> met_{};
  // By port from 1 and number (follower_index), and the sums beside them.
  static constexpr std::size_t FOLLOWERS = FOLLOWED_PORTS * (MAX_FOLLOWED_CALLSIGNS + 1);
  static std::size_t follower_index(std::uint8_t port, std::uint16_t number) {
    return static_cast<std::size_t>(port - 1) * (MAX_FOLLOWED_CALLSIGNS + 1) + number;
  }
  std::array<Follower, FOLLOWERS> followers_{};
  std::array<FollowerSums, FOLLOWERS> follower_sums_{};
};
