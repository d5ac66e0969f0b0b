#!/bin/sh
# A save that the system refuses for real (a file-size limit of 512 bytes, with SIGXFSZ
# ignored so that the write fails instead of killing the program): the updater must exit 1,
# name the file and the reason, and leave SATEL.DAT and SATEL.BAK as they were.
set -eu
program=$1
case_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vok-limit.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$case_dir"/input/* "$work"/
printf 'previous backup' > "$work/SATEL.BAK"
cp "$work/SATEL.DAT" "$work/before.dat"
cd "$work"
status=0
(trap '' XFSZ; ulimit -f 1; exec env LANG=C "$program" KEPS) > out.txt 2>&1 || status=$?
fail() { echo "FAIL: $*"; cat out.txt; exit 1; }
[ "$status" = 1 ] || fail "exit status $status, expected 1"
cmp -s SATEL.DAT before.dat || fail "SATEL.DAT changed"
[ "$(cat SATEL.BAK)" = "previous backup" ] || fail "SATEL.BAK changed"
[ ! -e 'SATEL.$$$' ] || fail 'SATEL.$$$ left behind'
grep -q 'Cannot write the new data base SATEL.\$\$\$: File too large' out.txt || fail "no clear message"
echo "ok: the refused save left the database and its backup as they were"
