#!/bin/sh
# cmake --install under another prefix: the installed units and pages name that prefix's
# programs and docs, which are there (the build's own copies name the configured prefix).
#   check_install_prefix.sh BUILD SCRATCH
set -eu
build=$1 scratch=$2
prefix=/opt/vok-test
rm -rf "$scratch"
DESTDIR="$scratch" cmake --install "$build" --prefix "$prefix" >"$scratch.log" 2>&1 ||
  { cat "$scratch.log" >&2; exit 1; }
root=$scratch$prefix
fail() { echo "$*" >&2; exit 1; }
for unit in "$root"/lib/systemd/system/*.service; do
  programs=$(sed -n 's/^Exec[A-Za-z]*=//p' "$unit" | grep -o '/[^ ]*/bin/[a-z-]*' | sort -u)
  [ -n "$programs" ] || fail "$unit runs no program of the tools"
  for program in $programs; do
    case $program in "$prefix"/bin/*) ;; *) fail "$unit runs $program, not one under $prefix" ;; esac
    [ -x "$scratch$program" ] || fail "$unit runs $program, which is not installed"
  done
done
for page in "$root"/share/man/man1/*.1.gz; do
  docs=$(gzip -dc "$page" | sed 's/\\&//g' | grep -o '/[A-Za-z0-9_/.-]*/doc/vok-tools/[a-z.-]*[a-z]' | sort -u)
  [ -n "$docs" ] || fail "$page names no installed doc"
  for doc in $docs; do
    case $doc in "$prefix"/*) ;; *) fail "$page names $doc, not one under $prefix" ;; esac
    [ -f "$scratch$doc" ] || fail "$page names $doc, which is not installed"
  done
done
echo "installed under $prefix: units and pages name its programs and docs"
