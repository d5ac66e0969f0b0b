#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "statistics/engine/stat_store.h"

inline constexpr int MAX_CHANNEL = 50;
inline constexpr int CHANNEL_COUNT = MAX_CHANNEL + 1;
inline constexpr std::size_t CHANNEL_FIELD_LENGTH = 10;

// Calls f(port) for each port of the mask, from port 0 up.
template <class F>
void for_each_port(std::uint16_t ports, F f) {
  for (unsigned left = ports; left != 0; left &= left - 1)
    f(static_cast<std::uint8_t>(std::countr_zero(left)));
}

// The connection open on one channel.
struct ChannelRecord {
  std::int64_t connect_seconds = 0;  // the time of day of the connection line's stamp
  ShortText<CHANNEL_FIELD_LENGTH> callsign;       // at most 6 characters, never empty
  // The callsign's row in the user list (user_row), its number among the callsigns whose
  // partner links are followed (0 for none) and where the accounting keeps its follow-ups
  // on this port (0 for none), found once for all the lines of the connection.
  std::uint16_t user = 0;
  std::uint16_t followed = 0;
  std::uint16_t follower = 0;
};

// The connections open on channels 0 to 50, one table per port: each port keeps only its
// own connections, so a line on a channel belongs to every port that holds the channel
// open. A channel beyond the table keeps no connection.
class ChannelTables {
 public:
  // A connection without a callsign leaves the channel free: its later lines count for
  // nothing.
  void open(std::uint8_t port, unsigned channel, std::int64_t connect_seconds, std::string_view callsign,
            std::uint16_t user, std::uint16_t followed = 0, std::uint16_t follower = 0) {
    if (channel > MAX_CHANNEL) return;
    if (callsign.empty()) {
      close(port, channel);
      return;
    }
    ChannelRecord& record = records_[port][channel];
    record.connect_seconds = connect_seconds;
    record.callsign.assign(callsign);
    record.user = user;
    record.followed = followed;
    record.follower = follower;
    open_ports_[channel] = static_cast<std::uint16_t>(open_ports_[channel] | 1U << port);
  }
  void close(std::uint8_t port, unsigned channel) {
    if (channel > MAX_CHANNEL) return;
    records_[port][channel] = ChannelRecord{};
    open_ports_[channel] = static_cast<std::uint16_t>(open_ports_[channel] & ~(1U << port));
  }
  // Frees the channel on every port.
  void close_channel(unsigned channel) {
    for_each_port(open_ports(channel), [&](std::uint8_t port) { close(port, channel); });
  }
  void close_all() {
    for (unsigned channel = 0; channel < CHANNEL_COUNT; ++channel)
      for (std::uint8_t port = 0; port < PORT_COUNT; ++port)
        if (open_ports_[channel] & 1U << port) close(port, channel);
  }
  // Bit p set when port p holds the channel open.
  std::uint16_t open_ports(unsigned channel) const {
    return channel > MAX_CHANNEL ? 0 : open_ports_[channel];
  }
  // The port's connection open on the channel, which must be open.
  const ChannelRecord& record(std::uint8_t port, unsigned channel) const {
    return records_[port][channel];
  }

 private:
  std::array<std::array<ChannelRecord, CHANNEL_COUNT>, PORT_COUNT> records_{};
  std::array<std::uint16_t, CHANNEL_COUNT> open_ports_{};
};

