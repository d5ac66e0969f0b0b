#pragma once

class ReportLines;
struct TextReport;

// The main functions table: a row per user who connected in the report's half (and the
// overflow row over all ports), then the totals staggered over two lines.
void write_functions_table(ReportLines& out, const TextReport& report);
// A port's report warns that users beyond the list's limit were lumped together.
void write_users_overflow_notice(ReportLines& out, const TextReport& report);
// The meaning of every column heading.
void write_legend(ReportLines& out, const TextReport& report);
