#!/usr/bin/python3
"""Every real two-line file merged into a fresh database (/n /s), then written out by the
lister, must be read by Debian's python3-sgp4 as the published sets are:

- --tle gives back every stored set's two lines byte for byte;
- --tle, --omm-csv and --omm-json are read without a refusal, one set per record, and
  propagate to within 1 m of the published set at the epoch, 1 and 7 days later; where the
  published set stops (a decayed orbit), the export stops with the same error;
- without SATEL.OMM, --omm-csv and --omm-json are still read without a refusal, with the
  published epoch to the microsecond.

  check_exports_sgp4.py ELMERGE ELLIST FIXTURES_DIR
"""
import csv
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from sgp4 import omm
from sgp4.api import Satrec

ENV = dict(os.environ, VOK_NOW="1790000000", TZ="UTC", LANG="C", LC_ALL="")
DAYS = (0.0, 1.0, 7.0)
TOLERANCE_KM = 0.001


def run(program, folder, *args):
    done = subprocess.run([program, *args], cwd=folder, env=ENV, capture_output=True)
    if done.returncode != 0:
        raise SystemExit("%s %s: status %d\n%s%s" % (program, args, done.returncode,
                                                      done.stdout.decode("latin-1"),
                                                      done.stderr.decode("latin-1")))
    return done.stdout


def published_pairs(bulletin):
    """Each line 1 followed by its line 2, as the file holds them: the set's 69 columns."""
    lines = [line.rstrip(b"\r\n")[:69] for line in bulletin.read_bytes().split(b"\n")]
    return {(a, b) for a, b in zip(lines, lines[1:]) if a[:2] == b"1 " and b[:2] == b"2 "}


def tle_sets(text):
    lines = text.split(b"\n")[:-1]
    return [(lines[i + 1], lines[i + 2]) for i in range(0, len(lines), 3)]


def positions(sat):
    out = []
    for days in DAYS:
        error, r, _ = sat.sgp4(sat.jdsatepoch, sat.jdsatepochF + days)
        out.append((error, r))
    return out


def from_fields(fields):
    sat = Satrec()
    omm.initialize(sat, fields)
    return sat


def compare(label, got, want, failures):
    for days, (got_error, got_r), (want_error, want_r) in zip(DAYS, positions(got), positions(want)):
        if got_error != want_error:
            failures.append("%s +%gd: error %d, the published set gives %d" % (label, days, got_error, want_error))
        elif want_error == 0:
            off = sum((a - b) ** 2 for a, b in zip(got_r, want_r)) ** 0.5
            if off > TOLERANCE_KM:
                failures.append("%s +%gd: %.3f m from the published set" % (label, days, off * 1000))


def check_file(elmerge, ellist, bulletin, failures):
    with tempfile.TemporaryDirectory() as scratch:
        shutil.copy(bulletin, Path(scratch) / "BULLETIN.TXT")
        run(elmerge, scratch, "BULLETIN.TXT", "/n", "/s")
        records = (Path(scratch) / "SATEL.DAT").stat().st_size // 138
        pairs = published_pairs(bulletin)
        tle = tle_sets(run(ellist, scratch, "--tle"))
        rows = list(omm.parse_csv(io.StringIO(run(ellist, scratch, "--omm-csv").decode("utf-8"))))
        objects = json.loads(run(ellist, scratch, "--omm-json").decode("utf-8"))
        (Path(scratch) / "SATEL.OMM").unlink()
        bare = list(omm.parse_csv(io.StringIO(run(ellist, scratch, "--omm-csv").decode("utf-8"))))
        bare += json.loads(run(ellist, scratch, "--omm-json").decode("utf-8"))
    name = bulletin.name
    for form, count in (("--tle", len(tle)), ("--omm-csv", len(rows)), ("--omm-json", len(objects))):
        if count != records:
            failures.append("%s %s: %d sets for %d records" % (name, form, count, records))
    published = {}
    for line_1, line_2 in tle:
        if (line_1, line_2) not in pairs:
            failures.append("%s --tle: lines not as published:\n  %s\n  %s" % (name, line_1, line_2))
            continue
        sat = Satrec.twoline2rv(line_1.decode(), line_2.decode())
        published[(sat.satnum, round(sat.jdsatepoch + sat.jdsatepochF, 8))] = sat
    for form, sets in (("--omm-csv", rows), ("--omm-json", objects)):
        for fields in sets:
            label = "%s %s %s" % (name, form, fields.get("NORAD_CAT_ID"))
            try:
                sat = from_fields(fields)
            except Exception as error:  # a refusal is a failure of the export
                failures.append("%s: refused (%s)" % (label, error))
                continue
            want = published.get((sat.satnum, round(sat.jdsatepoch + sat.jdsatepochF, 8)))
            if want is None:
                failures.append("%s: no published set of that number and epoch" % label)
                continue
            compare(label, sat, want, failures)
    epochs = {number: epoch for number, epoch in published}
    for fields in bare:
        label = "%s without SATEL.OMM %s" % (name, fields.get("NORAD_CAT_ID"))
        try:
            sat = from_fields(fields)
        except Exception as error:
            failures.append("%s: refused (%s)" % (label, error))
            continue
        epoch = sat.jdsatepoch + sat.jdsatepochF
        if sat.satnum in epochs and abs(epoch - epochs[sat.satnum]) > 1e-6 / 86400 + 1e-9:
            failures.append("%s: epoch %.9f, published %.9f" % (label, epoch, epochs[sat.satnum]))
    return records


def main(elmerge, ellist, fixtures):
    failures = []
    checked = 0
    for bulletin in sorted(Path(fixtures).glob("tle-*.txt")):
        checked += check_file(elmerge, ellist, bulletin, failures)
    for failure in failures[:40]:
        print(failure)
    if failures:
        print("FAIL: %d faults in the exports of %d records" % (len(failures), checked))
        return 1
    print("ok: %d records of the real two-line files exported, read by python3-sgp4 as published" % checked)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
