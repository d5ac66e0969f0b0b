#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "statistics/engine/channel_tables.h"
#include "statistics/engine/log_line.h"
#include "statistics/engine/stat_store.h"

// Forwarding happens between BBSs, never on the console.
inline bool is_forward_letter(char letter) {
  return letter == 'W' || letter == '<' || letter == '>' || letter == 'F';
}

// Foresees, during the first pass, which partners the ports' reading will enter and in
// which order: the ports, one after the other, enter each partner at its first forward
// event, and the first 39 get an entry. Whether a partner is in the list at a given line
// decides how its links are followed, so the list is known before that reading starts.
//
// A forward event is a message line "W", "<", ">" or "F" on a channel that a port other
// than the console holds open; its partner is the channel's callsign. Only the first 39
// partners of each port can be among the first 39 of all: every partner a port meets before
// one it enters is in the list already.
class PartnerSurvey {
 public:
  // `line_number` counts the lines as the ports' reading does; `user` is the entry of a
  // connection line's user in the user list, 0 when it has none.
  // Most lines are neither connections, forwards, disconnections nor system lines: they
  // are passed over inline.
  void account(const LogLine& line, std::int32_t line_number, std::uint16_t user = 0) {
    const char kind = line_kind(line);
    if (kind == 'C' || kind == 'X' || kind == 'S' ||
        (kind == 'M' && is_forward_letter(code_character(line, 2))))
      account_event(line, line_number, user);
  }
  // Enters the partners in the store in the order the ports would, as many as fit.
  void enter_partners(StatStore& store, std::string_view others_name) const;

 private:
  struct PortPartners {
    std::array<MetPartner, MAX_PARTNERS> met{};
    int count = 0;
    bool more = false;                       // a partner beyond the first 39
    std::array<bool, USER_ROWS> met_user{};  // [user 1..299] met already
  };
  void meet(std::uint8_t port, const ChannelRecord& partner, std::int32_t line_number);
  void account_event(const LogLine& line, std::int32_t line_number, std::uint16_t user);

  // The connections open on each channel, as the ports' reading holds them: whom a forward
  // on the channel is with.
  ChannelTables channels_;
  std::array<PortPartners, PORT_COUNT> ports_{};
};
