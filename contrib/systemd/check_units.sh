#!/bin/sh
# The units of the scheduled jobs, filled in to name the built programs: systemd-analyze
# verify accepts them (and refuses a copy that names programs that are not there), and their
# commands, run as systemd would run them in a copy of the samples, do what the jobs are for.
#   check_units.sh SOURCE BINDIR SCRATCH
set -eu
source=$1 bindir=$2 scratch=$3
units=$source/contrib/systemd
rm -rf "$scratch"
mkdir -p "$scratch/good" "$scratch/bad" "$scratch/bbs"
fill() {  # fill TEMPLATE OUTPUT BINDIR
  cmake -DTEMPLATE="$1" -DOUTPUT="$2" -DVOK_BINDIR="$3" -DVOK_DOCDIR="$source/docs" \
        -P "$source/cmake/install_filled.cmake"
}
for template in "$units"/*.service.in; do
  name=$(basename "$template" .in)
  fill "$template" "$scratch/good/$name" "$bindir"
  fill "$template" "$scratch/bad/$name" "$scratch/no-such-folder"
done
cp "$units"/*.timer "$scratch/good/"
cp "$units"/*.timer "$scratch/bad/"

# verify prints its warnings and still exits 0 for some: any output is a failure.
if ! out=$(systemd-analyze verify --man=no "$scratch"/good/* 2>&1) || [ -n "$out" ]; then
  printf 'systemd-analyze verify:\n%s\n' "$out" >&2
  exit 1
fi
if systemd-analyze verify --man=no "$scratch"/bad/* >/dev/null 2>&1; then
  echo "systemd-analyze verify accepts units that name missing programs" >&2
  exit 1
fi

# A command line of a unit as sh runs it: systemd's "$$" is one "$", its quotes are sh's.
run_line() {  # run_line UNIT KEY
  line=$(sed -n "s/^$2=//p" "$scratch/good/$1" | sed 's/\$\$/$/g')
  (cd "$scratch/bbs" && eval "$line")
}
fail() { echo "$*" >&2; exit 1; }
export LANG=C.UTF-8
cp "$source"/samples/updater/SATEL.DAT "$scratch/bbs/"
out=$(run_line vok-elements.service ExecStart) || fail "elmerge without a bulletin failed"
printf '%s\n' "$out" | grep -q 'No update' || fail "elmerge without a bulletin: $out"
out=$(run_line vok-elements.service ExecStartPost) || fail "the stale check failed on stale sets"
[ "$out" = "element sets older than 14 days: time to fetch new elements" ] ||
  fail "the stale check on stale sets said: $out"
printf 'short' >"$scratch/bbs/SATEL.DAT"
if run_line vok-elements.service ExecStartPost >/dev/null 2>&1; then
  fail "the stale check passed on a broken database"
fi

cp "$source"/samples/statistics/* "$scratch/bbs/"
touch -d '2026-12-14 00:20' "$scratch/bbs/VOKLOG.51"
printf '' >"$scratch/bbs/VOKLOG.52"
touch -d '2026-12-21 00:20' "$scratch/bbs/VOKLOG.52"
run_line vok-trafsum.service ExecStart >"$scratch/trafsum.out" ||
  fail "the weekly job failed: $(cat "$scratch/trafsum.out")"
for file in LOG.T LOG.HTML LOG.JSON TRAFHIST.CSV; do
  [ -s "$scratch/bbs/$file" ] || fail "the weekly job wrote no $file"
done
echo "units verified; their commands run as the jobs need"
