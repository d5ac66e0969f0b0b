#pragma once

#include <cstdint>

#include "statistics/engine/stat_store.h"

class ReportWriter;
struct ReportContext;

// Messages received from and sent to one partner in a report's tables: a partner with none
// gets no row.
std::int64_t messages_with(const ScopeTables& tables, int partner);

// The forwarded messages per day and hour, only when there were any.
void write_forwards_table(ReportWriter& out, const ReportContext& report);
// The four forwarding counters.
void write_forwarding_counters(ReportWriter& out, const ReportContext& report);
// Home and foreign origins of the received messages; only in the report over all ports.
void write_received_detail(ReportWriter& out, const ReportContext& report);
// The per-BBS table, in the prepared order, when any partner exchanged messages; then a
// blank line.
void write_partner_table(ReportWriter& out, const ReportContext& report);
// A port's report warns that partners beyond the table's limit were lumped together.
void write_partners_overflow_notice(ReportWriter& out, const ReportContext& report);
