#!/bin/sh
# Reports that the system refuses for real (a file-size limit of one block, 1024 bytes in
# sh, with SIGXFSZ ignored so that the write fails instead of killing the program): the run
# must exit with the error number (27, EFBIG), name the report and the reason, stop before
# the next report, and leave the log and LOGVOK.CNF as they were.
set -eu
program=$1
case_dir=$2
expected=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/vok-limit.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$case_dir"/input/* "$work"/
mkdir "$work/before"
cp "$case_dir"/input/* "$work/before/"
log=$(head -n 1 "$case_dir/args")
cd "$work"
status=0
(trap '' XFSZ; ulimit -f 1; exec env LANG=C TZ=UTC "$program" "$log") > out.txt 2>&1 || status=$?
fail() { echo "FAIL: $*"; cat out.txt; exit 1; }
[ "$status" = 27 ] || fail "exit status $status, expected 27"
for file in before/*; do
  cmp -s "$file" "$(basename "$file")" || fail "$(basename "$file") changed"
done
grep -q "$expected" out.txt || fail "no message \"$expected\""
[ "$(wc -c < LOG.@)" -le 1024 ] || fail "LOG.@ beyond the limit"
[ ! -e LOG.T ] || fail "the run went on after the failure"
echo "ok: the refused report left the log and LOGVOK.CNF as they were"
