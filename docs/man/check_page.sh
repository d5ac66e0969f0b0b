#!/bin/sh
# Renders one compressed manual page as man would, with every warning of the formatter on,
# and fails on any message: a page must render silently.
set -eu
page=$1
[ -s "$page" ] || { echo "no page $page" >&2; exit 1; }
gzip -t "$page"
messages=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=all -l "$page" 2>&1 >/dev/null) || true
if [ -n "$messages" ]; then
  printf '%s\n' "$messages" >&2
  exit 1
fi
# mandoc's own errors (it also names scdoc's harmless empty paragraphs as warnings).
mandoc -T lint -W error "$page"
# The page must have its name section, for whatis and apropos.
if ! LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q -E '^(NAME|NOM)$'; then
  echo "no name section in $page" >&2
  exit 1
fi
