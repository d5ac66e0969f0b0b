#!/bin/sh
# Takes the format in as an operator does (lnav -i, in a scratch home), has lnav parse the
# sample log with it, and checks its counts of lines, connections and users against the report
# over all ports that trafsum writes for the same log (a line the format does not parse is
# missing from vok_log, so the line count also checks that every line parsed).
#   check_format.sh TRAFSUM FORMAT SAMPLES SCRATCH
set -eu
trafsum=$1 format=$2 samples=$3 scratch=$4
rm -rf "$scratch"
mkdir -p "$scratch/home" "$scratch/work"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config"
lnav -i "$format" >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log" >&2; exit 1; }

cp "$samples"/* "$scratch/work"
cd "$scratch/work"
LANG=C "$trafsum" VOKLOG.51 >/dev/null
report_lines=$(sed -n 's/^ Number of log lines *: *\([0-9]*\).*/\1/p' LOG.T | head -n 1)
# The grand total ends the line after the hour totals ("Tt") of the connections table.
report_connections=$(awk '/^Tt /{getline; print $NF; exit}' LOG.T | tr -d '\r')
report_users=$(sed -n 's/^ Number of users *: *\([0-9]*\).*/\1/p' LOG.T | head -n 1)

query="SELECT count(*) AS lines,
               sum(substr(code, 1, 1) = 'C' AND coalesce(port, '@') BETWEEN '@' AND 'H')
                 AS connections,
               count(DISTINCT CASE WHEN port = '@' THEN 'SYSOP' ELSE substr(user, 1, 6) END)
                 AS users,
               sum(instr(code || coalesce(user, '') || coalesce(details, ''), char(13)) > 0)
                 AS line_ends_in_fields
        FROM vok_log"
lnav -n -c ";$query" -c ':write-csv-to -' VOKLOG.51 >lnav.csv 2>lnav.err ||
  { cat lnav.err >&2; exit 1; }
counts=$(sed -n 2p lnav.csv)
expected="$report_lines,$report_connections,$report_users,0"
if [ -z "$report_lines" ] || [ -z "$report_connections" ] || [ -z "$report_users" ] ||
   [ "$counts" != "$expected" ]; then
  echo "lnav counted lines,connections,users,line_ends_in_fields = '$counts'; the report says '$expected'" >&2
  cat lnav.csv lnav.err >&2
  exit 1
fi
echo "lnav: $report_lines lines, $report_connections connections, $report_users users, as in LOG.T"
