#!/usr/bin/python3
"""The real OMM samples, each read with /o into a fresh database, come back from
`ellist --omm-csv` with the values the files hold: the same texts for names and codes, the
same numbers, the same instant for the epoch (given in either ISO form).

  check_omm_samples.py ELMERGE ELLIST OMM_DIR
"""
import csv
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from datetime import datetime, timedelta
from pathlib import Path

ENV = dict(os.environ, VOK_NOW="1790000000", TZ="UTC", LANG="C", LC_ALL="")
TEXT_KEYS = {"OBJECT_NAME", "OBJECT_ID", "CLASSIFICATION_TYPE"}
KEYS = ["OBJECT_NAME", "OBJECT_ID", "EPOCH", "MEAN_MOTION", "ECCENTRICITY", "INCLINATION",
        "RA_OF_ASC_NODE", "ARG_OF_PERICENTER", "MEAN_ANOMALY", "EPHEMERIS_TYPE",
        "CLASSIFICATION_TYPE", "NORAD_CAT_ID", "ELEMENT_SET_NO", "REV_AT_EPOCH", "BSTAR",
        "MEAN_MOTION_DOT", "MEAN_MOTION_DDOT"]


def sample_sets(path):
    text = path.read_text(encoding="utf-8")
    if path.suffix == ".csv":
        return list(csv.DictReader(io.StringIO(text)))
    if path.suffix == ".json":
        return [{k: str(v) for k, v in fields.items()} for fields in json.loads(text)]
    if path.suffix == ".xml":
        sets = []
        for segment in ET.fromstring(text).iter("segment"):
            sets.append({e.tag: (e.text or "").strip() for e in segment.iter() if len(e) == 0})
        return sets
    fields = {}
    for line in text.splitlines():
        match = re.match(r"\s*([A-Z_]+)\s*=\s*(.*?)\s*$", line)
        if match:
            fields[match.group(1)] = re.sub(r"\s*\[.*\]$", "", match.group(2))
    return [fields]


def instant(text):
    text = text.rstrip("Z")
    day, _, time = text.partition("T")
    whole, _, decimals = time.partition(".")
    if re.fullmatch(r"\d{4}-\d{3}", day):
        start = datetime(int(day[:4]), 1, 1) + timedelta(days=int(day[5:]) - 1)
    else:
        start = datetime.strptime(day, "%Y-%m-%d")
    h, m, s = (int(x) for x in whole.split(":"))
    microseconds = round(float("0." + (decimals or "0")) * 1e6)
    return start + timedelta(hours=h, minutes=m, seconds=s, microseconds=microseconds)


def same(key, got, want):
    if key in TEXT_KEYS:
        return got == want
    if key == "EPOCH":
        return instant(got) == instant(want)
    return float(got) == float(want)


def main(elmerge, ellist, samples):
    failures = []
    checked = 0
    for sample in sorted(Path(samples).glob("omm-*")):
        if sample.suffix not in (".csv", ".json", ".xml", ".kvn"):
            continue
        with tempfile.TemporaryDirectory() as scratch:
            shutil.copy(sample, Path(scratch) / sample.name)
            subprocess.run([elmerge, sample.name, "/o"], cwd=scratch, env=ENV, check=True,
                           capture_output=True)
            out = subprocess.run([ellist, "--omm-csv"], cwd=scratch, env=ENV, check=True,
                                 capture_output=True).stdout.decode("utf-8")
        exported = {row["NORAD_CAT_ID"]: row for row in csv.DictReader(io.StringIO(out))}
        for fields in sample_sets(sample):
            number = str(int(fields["NORAD_CAT_ID"]))
            row = exported.get(number)
            if row is None:
                failures.append("%s %s: not exported" % (sample.name, number))
                continue
            checked += 1
            for key in KEYS:
                if key in fields and not same(key, row[key], fields[key]):
                    failures.append("%s %s %s: %r, the file holds %r" % (sample.name, number, key, row[key], fields[key]))
    for failure in failures:
        print(failure)
    if failures or checked == 0:
        print("FAIL: %d differences in %d sets" % (len(failures), checked))
        return 1
    print("ok: the %d sets of the OMM samples come back with their values" % checked)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
