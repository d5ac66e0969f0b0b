#pragma once

class ReportLines;
struct TextReport;

// The forwarded messages per day and hour, only when there were any.
void write_forwards_table(ReportLines& out, const TextReport& report);
// The four forwarding counters.
void write_forwarding_counters(ReportLines& out, const TextReport& report);
// Home and foreign origins of the received messages; only in the report over all ports.
void write_received_detail(ReportLines& out, const TextReport& report);
// The per-BBS table, in the report's order, when any partner exchanged messages; then a
// blank line.
void write_partner_table(ReportLines& out, const TextReport& report);
// A port's report warns that partners beyond the table's limit were lumped together.
void write_partners_overflow_notice(ReportLines& out, const TextReport& report);
