#pragma once

struct StatisticsRun;

// The first pass over the open log: counts its lines, checks their time stamps (error 7),
// finds the highest port of a connection line (error 4 when none), fills the user and day
// lists, and enters the partners the ports' reading will meet. Shows its progress on row 4.
void scan_log(StatisticsRun& run);
