#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "statistics/engine/channel_tables.h"
#include "statistics/engine/log_line.h"
#include "statistics/stat_config.h"
#include "statistics/engine/stat_store.h"

// The ports' reading of the log. Each line, read once, is accounted for every port 0 to
// last_port_index side by side, as each port's own pass over the whole log would account
// it: a port counts the connection lines of its letter and the lines of the channels it
// holds open, and every port counts the system ("S") lines. What one port's pass would leave
// to the next one is settled at the end (finish):
// - a partner's link state, which a port's pass hands on to the next port's: each port
//   follows every partner's link from each of the three states it may start in, and the
//   passes are then joined in port order;
// - whether a partner is known at a given line: the list is foreseen by the first pass
//   (PartnerSurvey), with the port and line at which each partner enters it;
// - the naming of an overflow entry, which only the reports of the port naming it and of
//   the later ports show (StatStore's *_overflow).
// The store receives every port's tables and the total; a line it cannot use counts for
// nothing.
class LogAccounting {
 public:
  LogAccounting(StatStore& store, const StatConfig& config, std::string_view others_name,
                std::uint8_t last_port_index);

  // `line_number` counts the lines of this reading from 1. Most lines belong to a channel
  // that one port holds open; a line of a free channel, or of another kind, counts for
  // nothing: those are passed over inline.
  void account_line(const LogLine& line, std::int32_t line_number) {
    switch (line_kind(line)) {
      case 'C':
      case 'S':
        account_event(line, line_number);
        break;
      case 'D':
      case 'M':
      case 'X':
      case 'Y':
        if (const auto ports =
                static_cast<std::uint16_t>(channels_.open_ports(line.channel_number) & port_mask_))
          account_channel_lines(line, line_number, ports);
        break;
      default:
        break;
    }
  }
  // After the last line: credits each port's connections still open with their time up to
  // the last line's time stamp, and settles the partners' transfer rates.
  void finish(std::string_view last_time_stamp);

 private:
  // State of a partner's connection under way: only forwards seen so far (its bytes are
  // summed for the transfer rate), or something else seen too (no rate from it).
  enum class LinkState : std::uint8_t { IDLE, FORWARDING, EXCLUDED };
  static constexpr int START_STATES = 3;  // one follow-up per state a pass may start in
  struct Link {
    LinkState state = LinkState::IDLE;
    Sum bytes = 0;  // of the connection under way
    Sum efficiency_bytes = 0;
    Sum efficiency_seconds = 0;
  };
  using PartnerLinks = std::array<Link, START_STATES>;

  struct Line {
    const LogLine& text;
    std::int32_t number;
  };

  void account_event(const LogLine& line, std::int32_t line_number);
  void account_channel_lines(const LogLine& line, std::int32_t line_number, std::uint16_t ports);
  void account_connection(const Line& line);
  void account_channel_line(const Line& line, std::uint8_t port);
  void account_message(const Line& line, std::uint8_t port, std::uint16_t user,
                       std::string_view callsign);
  void account_forward(const Line& line, std::uint8_t port, std::string_view partner,
                       std::uint16_t user, std::uint8_t day, Direction direction);
  void count_message_origin(std::string_view event_text);
  void account_disconnection(const Line& line, std::uint8_t port, std::uint16_t user,
                             std::string_view callsign);
  void account_system_event(const Line& line);
  void close_open_connections(std::uint8_t port, std::string_view time_stamp);

  std::uint8_t line_day(const LogLine& line, std::uint8_t port);
  void count_function(std::uint8_t port, std::uint16_t user, UserFunction function);
  void book_day_hour(std::uint8_t port, DayHourTable ScopeTables::*table, std::uint8_t day,
                     std::string_view time_stamp);
  template <class F>
  void add_to_port_and_total(std::uint8_t port, F add) {
    add(store_.ports[port]);
    add(store_.total);
  }

  // The partners are looked up by name; `user` is the name's row in the user list, through
  // which most lookups go. Entry 0 for none: an optional, written in parts and read whole,
  // would stall each lookup.
  std::uint16_t partner_named(std::string_view name, std::uint16_t user) const;
  std::uint16_t known_partner(std::string_view name, std::uint16_t user, std::uint8_t port,
                              std::int32_t line_number) const;
  std::uint16_t forward_partner(std::string_view name, std::uint16_t user, std::uint8_t port,
                                std::int32_t line_number);
  PartnerLinks& links(std::uint8_t port, std::uint16_t partner) { return links_[port][partner]; }
  void exclude_partner(std::string_view name, std::uint16_t user, std::uint8_t port,
                       std::int32_t line_number);

  StatStore& store_;
  const StatConfig& config_;
  std::string_view others_name_;
  std::uint8_t last_port_;
  std::uint16_t port_mask_;  // ports 0 to last_port_
  ChannelTables channels_;
  std::uint8_t last_day_ = 0;                           // the day found last, 0 for none
  std::uint32_t last_day_word_ = 0;                     // its key's bytes
  std::array<std::uint8_t, USER_ROWS> user_partner_{};  // [user 1..299] its partner entry, or 0
  std::array<std::array<PartnerLinks, PARTNER_ROWS>, PORT_COUNT> links_{};
};
