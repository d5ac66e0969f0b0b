/*
 * Notes, per port, the first partners met in forward events, then enters them in the store port by
 * port. account_event follows the open channels line by line, so lines must come in log order;
 * meet adds the channel's partner to the port's list, and enter_partners runs after the last line.
 */
#include "statistics/engine/partner_survey.h"

#include <span>

void PartnerSurvey::meet(std::uint8_t port, const ChannelRecord& partner,
                         std::int32_t line_number) {
  PortPartners& partners = ports_[port];
  if (partners.more) return;
  const std::string_view name = partner.callsign.view();
  // Entries 0 and 300 do not stand for a single name, so such a partner is recognised by its name
  // alone.
  const bool listed = partner.user != 0 && partner.user <= MAX_USERS;
  if (listed && partners.met_user[partner.user]) return;
  for (int i = partners.count - 1; i >= 0; --i) {
    if (same_text(partners.met[i].name.view(), name)) {
      if (listed) partners.met_user[partner.user] = true;
      return;
    }
  }
  // Checked after the search, so that with 39 listed only a new name sets the flag.
  if (partners.count == MAX_PARTNERS) {
    partners.more = true;
    return;
  }
  if (listed) partners.met_user[partner.user] = true;
  partners.met[static_cast<std::size_t>(partners.count++)] = {name, line_number};
}

void PartnerSurvey::account_event(const LogLine& line, std::int32_t line_number,
                                  std::uint16_t user) {
  const unsigned channel = line.channel_number;
  switch (line_kind(line)) {
    case 'C': {
      const auto port = port_index_of(connection_letter(line));
      if (port && *port < PORT_COUNT)
        channels_.open(*port, channel, 0, connection_user(line), user);
      break;
    }
    case 'M':
      if (!is_forward_letter(code_character(line, 2))) break;
      // Bit 0 is the console: ports 0 and 2 open give 0b101, which leaves port 2.
      for_each_port(static_cast<std::uint16_t>(channels_.open_ports(channel) & ~1U),
                    [&](std::uint8_t port) {
                      meet(port, channels_.record(port, channel), line_number);
                    });
      break;
    case 'X':
      channels_.close_channel(channel);
      break;
    case 'S':
      channels_.close_all();
      break;
    default:
      break;
  }
}

void PartnerSurvey::enter_partners(StatStore& store, std::string_view others_name) const {
  // Ascending order matters: a partner met on ports 1 and 3 keeps port 1 as its first.
  for (std::uint8_t port = 1; port < PORT_COUNT; ++port) {
    const PortPartners& partners = ports_[port];
    enter_met_partners(store, port,
                       std::span(partners.met).first(static_cast<std::size_t>(partners.count)),
                       partners.more, others_name);
  }
}
