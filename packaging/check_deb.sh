#!/bin/sh
# Builds the .deb of a build folder, lists it, unpacks it into a scratch folder and runs the
# packaged elmerge and trafsum on the samples.
set -eu
build=$1 source=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch/work"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; exit 1; }
deb=$(ls "$scratch"/vok-tools_*.deb)
dpkg-deb -c "$deb" >"$scratch/contents"
for path in ./usr/bin/elmerge ./usr/bin/elfusion ./usr/bin/trafsum ./usr/bin/trafsum-fr \
            ./usr/bin/ellist ./usr/bin/elliste \
            ./usr/share/man/man1/elmerge.1.gz ./usr/share/man/man1/elfusion.1.gz \
            ./usr/share/man/man1/ellist.1.gz ./usr/share/man/man1/elliste.1.gz \
            ./usr/share/man/man1/trafsum.1.gz ./usr/share/man/man1/trafsum-fr.1.gz \
            ./usr/share/vok-tools/lnav/vok_log.json \
            ./usr/share/doc/vok-tools/copyright ./usr/share/doc/vok-tools/changelog.gz \
            ./usr/share/doc/vok-tools/operating.md ./usr/share/doc/vok-tools/differences.md \
            ./usr/lib/systemd/system/vok-elements.service ./usr/lib/systemd/system/vok-elements.timer \
            ./usr/lib/systemd/system/vok-trafsum.service ./usr/lib/systemd/system/vok-trafsum.timer; do
  grep -q " $path\$" "$scratch/contents" || { echo "$deb lacks $path" >&2; exit 1; }
done
if grep -v ' root/root ' "$scratch/contents"; then echo "files not owned by root" >&2; exit 1; fi
for field in Package Version Maintainer Description Section Depends; do
  dpkg-deb -f "$deb" "$field" | grep -q . || { echo "$deb has no $field" >&2; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || { echo "Depends lacks libc6" >&2; exit 1; }
[ "$(dpkg-deb -f "$deb" Version)" = "$(sed -n 's/^project(vok_tools VERSION \([0-9.]*\) .*/\1/p' "$source/CMakeLists.txt")" ]

dpkg-deb -x "$deb" "$scratch/root"
bin=$scratch/root/usr/bin
"$bin/elmerge" --version | grep -q '^elmerge (VOK BBS tools) [0-9]'
# The installed pages and units name the package's paths, not the build's prefix.
grep -q '^ExecStart=/usr/bin/elmerge ' "$scratch/root/usr/lib/systemd/system/vok-elements.service" ||
  { echo "vok-elements.service does not run /usr/bin/elmerge" >&2; exit 1; }
gzip -dc "$scratch/root/usr/share/man/man1/elmerge.1.gz" | grep -q '/usr/share/doc/vok-tools/differences' ||
  { echo "elmerge(1) does not name /usr/share/doc/vok-tools/differences.md" >&2; exit 1; }

cd "$scratch/work"
cp "$source"/samples/updater/* .
cp SATEL.DAT SATEL.before
LANG=C "$bin/elmerge" amsat.txt >elmerge.out
grep -q 'have been updated' elmerge.out
cmp -s SATEL.before SATEL.BAK || { echo "SATEL.BAK is not the previous database" >&2; exit 1; }
cmp -s SATEL.before SATEL.DAT && { echo "SATEL.DAT unchanged" >&2; exit 1; }
"$bin/ellist" >ellist.out
[ "$(wc -l <ellist.out)" -eq $(( $(wc -c <SATEL.DAT) / 138 + 1 )) ] ||
  { echo "ellist does not list every record" >&2; exit 1; }

cp "$source"/samples/statistics/* .
LANG=C "$bin/trafsum" voklog.51 >trafsum.out
grep -q 'Process successfull' trafsum.out
for report in LOG.@ LOG.A LOG.B LOG.T; do [ -s "$report" ] || { echo "no $report" >&2; exit 1; }; done
grep -q 'Log book of N0CALL BBS for all available ports' LOG.T
