#!/usr/bin/env python3
"""Every real two-line file, its stored sets turned into OMM CSV, JSON and XML by
tle_to_omm.py, must give with /o the records /n gives (names aside).

  check_tle_as_omm.py ELMERGE FIXTURES_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import tle_to_omm  # noqa: E402

RECORD = 138
ENV = dict(os.environ, SOURCE_DATE_EPOCH="677326530", VOK_NOW="677326530", TZ="UTC", LANG="C")


def run(elmerge, folder, *args):
    done = subprocess.run([elmerge, *args], cwd=folder, env=ENV, capture_output=True)
    if done.returncode != 0:
        raise SystemExit("%s %s in %s: status %d\n%s" % (elmerge, args, folder, done.returncode, done.stdout))
    database = Path(folder) / "SATEL.DAT"
    data = database.read_bytes() if database.exists() else b""
    return {int.from_bytes(data[i + 126 : i + 130], "little", signed=True): data[i : i + RECORD]
            for i in range(0, len(data), RECORD)}


def main(elmerge, fixtures):
    failures = 0
    checked = 0
    for bulletin in sorted(Path(fixtures).glob("*tle*.txt")):
        with tempfile.TemporaryDirectory() as scratch:
            scratch = Path(scratch)
            (scratch / "nasa").mkdir()
            shutil.copy(bulletin, scratch / "nasa" / "BULLETIN.TXT")
            expected = run(elmerge, scratch / "nasa", "BULLETIN.TXT", "/n")
            sets = tle_to_omm.stored_sets(bulletin.read_bytes())
            tle_to_omm.write_forms(sets, scratch)
            for form in ("csv", "json", "xml"):
                (scratch / form).mkdir()
                shutil.move(scratch / ("sets." + form), scratch / form / ("sets." + form))
                got = run(elmerge, scratch / form, "sets." + form, "/o")
                if got.keys() != expected.keys():
                    print("%s as %s: catalog numbers %s, expected %s" % (bulletin.name, form, sorted(got), sorted(expected)))
                    failures += 1
                    continue
                for number, record in expected.items():
                    if got[number][18:] != record[18:] or got[number][:18].rstrip(b"\0") != record[:18].rstrip(b"\0").rstrip(b" "):
                        print("%s as %s: record %d differs" % (bulletin.name, form, number))
                        failures += 1
            checked += len(expected)
            print("%s: %d records, %d sets" % (bulletin.name, len(expected), len(sets)))
    if checked == 0:
        raise SystemExit("no record was checked")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
