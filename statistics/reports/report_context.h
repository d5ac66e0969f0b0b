#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "statistics/engine/stat_store.h"

// What a report needs computed from the store before its figures are collected.
struct PreparedReport {
  // Entries of the partners the report lists, in its order (partner_rows of them).
  std::array<std::uint8_t, PARTNER_ROWS> partner_order{};
  int partner_rows = 0;
  // Whether a list had overflowed by the end of this report's port pass.
  bool users_overflowed = false;
  bool days_overflowed = false;
  bool partners_overflowed = false;
  // [port 0..8] connection minutes of each port, which the report over all ports shares out.
  std::array<Sum, PORT_COUNT> port_minutes{};
};

// `port`'s report, or with none the report over all ports.
PreparedReport prepare_report(const StatStore& store, std::optional<std::uint8_t> port);
