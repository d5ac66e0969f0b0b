#include "statistics/engine/partner_survey.h"

void PartnerSurvey::meet(std::uint8_t port, const OpenChannel& partner, std::int32_t line_number) {
  PortPartners& partners = ports_[port];
  if (partners.more) return;
  const std::string_view name = partner.callsign.view();
  const bool listed = partner.user != 0 && partner.user <= MAX_USERS;
  if (listed && partners.met_user[partner.user]) return;
  for (int i = partners.count - 1; i >= 0; --i) {
    if (same_text(partners.met[i].name.view(), name)) {
      if (listed) partners.met_user[partner.user] = true;
      return;
    }
  }
  if (partners.count == MAX_PARTNERS) {
    partners.more = true;
    return;
  }
  if (listed) partners.met_user[partner.user] = true;
  partners.met[partners.count++] = {name, line_number};
}

void PartnerSurvey::account_event(const LogLine& line, std::int32_t line_number,
                                  std::uint16_t user) {
  const unsigned channel = line.channel_number;
  switch (line_kind(line)) {
    case 'C': {
      const auto port = port_index_of(connection_letter(line));
      if (!port || *port >= PORT_COUNT || channel > MAX_CHANNEL) break;
      const std::uint16_t bit = static_cast<std::uint16_t>(1U << *port);
      // A connection without a callsign leaves the channel free.
      const std::string_view callsign = connection_user(line);
      if (callsign.empty()) {
        open_ports_[channel] = static_cast<std::uint16_t>(open_ports_[channel] & ~bit);
        break;
      }
      channels_[*port][channel] = {callsign, user};
      open_ports_[channel] = static_cast<std::uint16_t>(open_ports_[channel] | bit);
      break;
    }
    case 'M':
      if (channel > MAX_CHANNEL || !is_forward_letter(code_character(line, 2))) break;
      for_each_port(static_cast<std::uint16_t>(open_ports_[channel] & ~1U),
                    [&](std::uint8_t port) { meet(port, channels_[port][channel], line_number); });
      break;
    case 'X':
      if (channel <= MAX_CHANNEL) open_ports_[channel] = 0;
      break;
    case 'S':
      open_ports_.fill(0);
      break;
    default:
      break;
  }
}

void PartnerSurvey::enter_partners(StatStore& store, std::string_view others_name) const {
  for (std::uint8_t port = 1; port < PORT_COUNT; ++port) {
    const PortPartners& partners = ports_[port];
    for (int i = 0; i < partners.count; ++i)
      enter_partner(store, partners.met[i].name.view(), port, partners.met[i].line, others_name);
    // A 40th partner of one port overflows the list, if nothing did before.
    if (partners.more) {
      store.partner_names[OTHERS_PARTNER_INDEX].assign(others_name);
      if (!store.partners_overflow) store.partners_overflow = port;
    }
  }
}
