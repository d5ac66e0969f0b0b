#!/bin/sh
# Renders one compressed manual page as man does (preconv, then groff), with every warning
# of the formatter on, and fails on any message: a page must render silently.
set -eu
page=$1
[ -s "$page" ] || { echo "no page $page" >&2; exit 1; }
gzip -t "$page"
render() { gzip -dc "$page" | preconv -e UTF-8 | groff -man -Tutf8 -ww -wall "$@"; }
messages=$(render -z 2>&1) || true
if [ -n "$messages" ]; then
  printf '%s\n' "$messages" >&2
  exit 1
fi
# mandoc's warnings and errors: none.
lint=$(mandoc -T lint -W warning "$page" 2>&1) || true
if [ -n "$lint" ]; then
  printf '%s\n' "$lint" >&2
  exit 1
fi
# No hyphenation: .nh after .TH, since .TH turns it back on.
gzip -dc "$page" | awk '/^\.TH /{th=1; next} th{exit ($0 == ".nh") ? 0 : 1}' ||
  { echo "$page: no .nh right after .TH" >&2; exit 1; }
# The name section, for whatis and apropos.
render 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g; s/.\x08//g' | grep -q -E '^(NAME|NOM)$' ||
  { echo "no name section in $page" >&2; exit 1; }
