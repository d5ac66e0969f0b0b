#!/bin/sh
# Runs trafsum with --html --json on a copy of an input folder, then checks the page in
# headless Chromium against the data of the same run (check_page.py).
#   page_in_browser.sh <trafsum> <input folder> <work folder> <chromium> <python3> <name> <args>...
set -eu
program=$1 input=$2 work=$3 chromium=$4 python=$5 name=$6
shift 6
if ! command -v "$chromium" >/dev/null 2>&1; then
  echo "Chromium not found ('$chromium'): install Debian's chromium (.ci/run does) or set VOK_CHROMIUM"
  exit 1
fi
rm -rf "$work"
mkdir -p "$work/run" "$work/screenshots"
cp "$input"/* "$work/run/"
(cd "$work/run" && env LANG=C TZ=UTC VOK_NOW=693302400 \
   "$program" "$@" --html --json >/dev/null)
set -- "$work"/run/*.HTML
page=$1
exec "$python" "$(dirname "$0")/check_page.py" "$chromium" "$page" "${page%.HTML}.JSON" \
  "$work/screenshots" "$name"
