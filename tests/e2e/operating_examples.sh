#!/bin/sh
# The crontab lines and the --stale example of docs/operating.md, taken from the page and run
# as cron and a shell would run them, with the built programs on PATH, in a copy of the
# samples standing for the BBS's folder.
#   operating_examples.sh SOURCE BINDIR SCRATCH
set -u
source=$1 bindir=$2 scratch=$3
page=$source/docs/operating.md
rm -rf "$scratch" && mkdir -p "$scratch" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
export PATH="$bindir:/usr/bin:/bin" LANG=C.UTF-8

# The block after "```LANGUAGE" that holds PATTERN.
block() {
  awk -v language="$1" -v pattern="$2" '
    $0 == "```" language || $0 ~ "^ *```" language "$" { inside = 1; text = ""; next }
    inside && $0 ~ /^ *```$/ { inside = 0; if (index(text, pattern)) { printf "%s", text; exit } next }
    inside { sub(/^  /, ""); text = text $0 "\n" }' "$page"
}
# A crontab line's command as cron hands it to sh: \% is %, the BBS's folder is the scratch's.
cron_job() {
  block crontab "$1" | grep -E '^[0-9*]' | grep -F "$1" |
    sed -E 's/^([^ ]+ +){5}//; s/\\%/%/g' | sed "s|/srv/vok-bbs|$scratch/bbs|g"
}
fresh_bbs() {
  rm -rf "$scratch/bbs" && mkdir "$scratch/bbs"
  cp "$source"/samples/updater/SATEL.DAT "$source"/samples/statistics/* "$scratch/bbs/"
}

update=$(cron_job elmerge)
weekly=$(cron_job trafsum)
[ -n "$update" ] && [ -n "$weekly" ] || fail "no crontab lines in $page"

fresh_bbs
out=$(sh -c "$update" 2>&1) || fail "the update line failed: $out"
[ "$out" = "SATEL.DAT: sets older than 14 days, time to fetch new elements" ] ||
  fail "the update line on old sets printed: $out"
ls "$scratch"/bbs/elmerge-*.log >/dev/null 2>&1 || fail "the update line left no log of the month"
grep -q 'No update' "$scratch"/bbs/elmerge-*.log || fail "no bulletin was not 'No update'"
printf 'short' >"$scratch/bbs/SATEL.DAT"
out=$(sh -c "$update" 2>&1) && fail "the update line on a broken database exited 0"
printf '%s\n' "$out" | grep -q 'missing or unreadable' || fail "a broken database: $out"

fresh_bbs
touch -d '2026-12-14 00:20' "$scratch/bbs/VOKLOG.51"
: >"$scratch/bbs/VOKLOG.52"
out=$(sh -c "$weekly" 2>&1) || fail "the weekly line failed: $out"
[ -z "$out" ] || fail "the weekly line printed on a good week: $out"
for file in LOG.T LOG.HTML LOG.JSON TRAFHIST.CSV; do
  [ -s "$scratch/bbs/$file" ] || fail "the weekly line wrote no $file"
done

stale=$(block sh 'case $? in')
[ -n "$stale" ] || fail "no --stale example in $page"
fresh_bbs
out=$(cd "$scratch/bbs" && sh -c "$stale" 2>&1) || fail "the --stale example failed on old sets"
[ "$out" = "time to fetch new elements" ] || fail "the --stale example on old sets: $out"
rm "$scratch/bbs/SATEL.DAT"
out=$(cd "$scratch/bbs" && sh -c "$stale" 2>/dev/null) && fail "the --stale example passed without a database"
[ -z "$out" ] || fail "the --stale example without a database said on standard output: $out"
echo "the guide's crontab lines and --stale example run as the page says"
