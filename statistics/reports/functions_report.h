#pragma once

class ReportWriter;
struct ReportContext;

// The main functions table: a row per user who connected in the report's half (and the
// overflow row over all ports), then the totals staggered over two lines.
void write_functions_table(ReportWriter& out, const ReportContext& report);
// A port's report warns that users beyond the list's limit were lumped together.
void write_users_overflow_notice(ReportWriter& out, const ReportContext& report);
// The meaning of every column heading.
void write_legend(ReportWriter& out, const ReportContext& report);
