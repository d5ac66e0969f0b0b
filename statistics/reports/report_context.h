#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "statistics/engine/stat_store.h"

struct ReportTexts;
struct StatisticsState;

// What a report needs computed from the store before its sections run.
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

// What every section of one report reads, none of which it changes.
struct ReportContext {
  const StatisticsState& state;
  const StatStore& store;
  const ScopeTables& tables;  // the report's port's, or those over all ports
  const PreparedReport& prepared;
  const ReportTexts& texts;
  std::optional<std::uint8_t> port;  // none: the report over all ports
  std::string year_text;             // the year of the date of writing

  bool per_port() const { return port.has_value(); }
};
