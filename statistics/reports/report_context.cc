#include "statistics/reports/report_context.h"

#include "statistics/reports/report_fields.h"

namespace {

// The reports of the port that named an overflow entry, and of the later ones, show it.
bool named_by(const NamedFromPort& named, std::optional<std::uint8_t> port) {
  return named && (!port || *named <= *port);
}

}  // namespace

PreparedReport prepare_report(const StatStore& store, std::optional<std::uint8_t> port) {
  PreparedReport prepared;
  prepared.partner_rows = partner_order(store, port, prepared.partner_order);
  prepared.users_overflowed = store.user_count == MAX_USERS && named_by(store.users_overflow, port);
  prepared.days_overflowed = store.day_count == MAX_DAYS && named_by(store.days_overflow, port);
  prepared.partners_overflowed =
      store.partner_count == MAX_PARTNERS && named_by(store.partners_overflow, port);
  for (int p = 0; p < PORT_COUNT; ++p)
    prepared.port_minutes[p] = minutes_of(store.ports[p].user_connect_seconds[0]);
  return prepared;
}
