#!/bin/sh
# Debian's own checker on the package of a build: no error, no warning, no hardening tag, no
# override that does not match.
# Also what lintian cannot know: the changelog is this version's, the installed pages pass
# mandoc -T lint, and every installed file that a manual page or a unit names is in the package.
#   check_lintian.sh BUILD SOURCE SCRATCH
set -eu
build=$1 source=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; exit 1; }
deb=$(ls "$scratch"/vok-tools_*.deb)
status=0
lintian --allow-root --display-info "$deb" >"$scratch/lintian.txt" 2>&1 || status=$?
if [ "$status" -ne 0 ] || grep -E '^(E|W): |hardening|override' "$scratch/lintian.txt" >&2; then
  cat "$scratch/lintian.txt" >&2
  exit 1
fi

dpkg-deb -x "$deb" "$scratch/root"
version=$(dpkg-deb -f "$deb" Version)
gzip -dc "$scratch/root/usr/share/doc/vok-tools/changelog.gz" | head -n 1 |
  grep -q "^vok-tools ($version) " || { echo "the changelog's first entry is not $version" >&2; exit 1; }
cmp -s "$source/LICENSE" "$scratch/root/usr/share/doc/vok-tools/copyright" ||
  { echo "the copyright file is not LICENSE" >&2; exit 1; }
for page in "$scratch"/root/usr/share/man/man1/*.gz; do
  lint=$(mandoc -T lint -W warning "$page" 2>&1) || true
  [ -z "$lint" ] || { printf '%s\n' "$lint" >&2; exit 1; }
done
named=$( (for page in "$scratch"/root/usr/share/man/man1/*.gz; do gzip -dc "$page"; done
          cat "$scratch"/root/usr/lib/systemd/system/*) |
        sed 's/\\&//g' | grep -o '/usr/[A-Za-z0-9_./-]*[A-Za-z0-9_]' | sort -u)
[ -n "$named" ] || { echo "no installed path named in the pages and units" >&2; exit 1; }
for path in $named; do
  [ -e "$scratch/root$path" ] || { echo "$path is named but not installed" >&2; exit 1; }
done
echo "lintian: $(grep -c . "$scratch/lintian.txt" || true) informational tags; $(echo "$named" | wc -l) named paths installed"
