#pragma once

struct StatisticsRun;

// Accounts run.state.line, the log line last read, into the store for the port pass of
// run.state.current_port_index: only the lines of that port count, the system ("S") lines
// count in every pass. Never fails; a line it cannot use counts for nothing.
void account_line(StatisticsRun& run);

// Credits the connections of the current port still open on a channel with their time up
// to the time stamp of the line last read. Frees no channel.
void close_open_connections(StatisticsRun& run);
