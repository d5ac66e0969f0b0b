#!/bin/sh
# --help and --version of the built programs: answered wherever they stand, whatever else the
# line holds, touching no file; a standard output that cannot be written ends non-zero with a
# message. Usage: info_requests.sh WORK PROGRAM...
set -u
work=$1
shift
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
rm -rf "$work" && mkdir -p "$work" || exit 1
cd "$work" || exit 1
export LANG=C.UTF-8
for program in "$@"; do
  name=$(basename "$program")
  "$program" --help >help.txt 2>err.txt || fail "$name --help: status $?"
  [ -s help.txt ] && [ ! -s err.txt ] || fail "$name --help: no help, or a message"
  "$program" --version >version.txt || fail "$name --version: status $?"
  grep -qx "$name (.*) [0-9][0-9.]*" version.txt || fail "$name --version: $(cat version.txt)"
  for args in "--bogus --help" "SATEL.DAT /s --help --version" "--stale --help" \
              "VOKLOG.12 \$NAME\$ --x --help"; do
    # shellcheck disable=SC2086 # one argument per word
    "$program" $args >out.txt 2>err.txt || fail "$name $args: status $?"
    cmp -s out.txt help.txt || fail "$name $args: not the help"
  done
  "$program" /n --version --help >out.txt || fail "$name /n --version --help: status $?"
  cmp -s out.txt version.txt || fail "$name /n --version --help: not the version"
  "$program" --help >/dev/full 2>err.txt && fail "$name --help >/dev/full: status 0"
  grep -q "^$name.*No space left on device" err.txt || fail "$name --help >/dev/full: $(cat err.txt)"
  "$program" --version >&- 2>err.txt && fail "$name --version >&-: status 0"
  grep -q "^$name" err.txt || fail "$name --version >&-: no message"
  left=$(ls -A | grep -v -x -e help.txt -e version.txt -e out.txt -e err.txt)
  [ -z "$left" ] || fail "$name left files: $left"
done
[ "$failures" -eq 0 ] && echo "help and version of $# programs as they should be"
exit "$failures"
