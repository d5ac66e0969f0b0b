"""What the sky tests share: a data base made from a real file, its sets as Skyfield
satellites, and ellist's JSON."""
import contextlib
import datetime
import json
import math
import os
import re
import shutil
import subprocess
import tempfile
from pathlib import Path

from sgp4.api import Satrec, WGS72
from skyfield.api import EarthSatellite, load, wgs84  # noqa: F401 (wgs84 for the callers)

TS = load.timescale(builtin=True)
ENV = dict(os.environ, TZ="UTC", LANG="C")
UNIX_EPOCH = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)


def iso(unix_seconds):
    t = UNIX_EPOCH + datetime.timedelta(seconds=unix_seconds)
    return t.strftime("%Y-%m-%dT%H:%M:%S") + "Z"


def skyfield_time(unix_seconds):
    """The instant on Skyfield's built-in timescale (its leap seconds), with UT1 taken as UTC
    as the lister takes it: it has no earth orientation data, and the built-in table's UT1
    beyond its last measured day is a guess (0.43 s off in 2026)."""
    whole = math.floor(unix_seconds)
    t = UNIX_EPOCH + datetime.timedelta(seconds=whole)
    second = t.second + (unix_seconds - whole)
    builtin = TS.utc(t.year, t.month, t.day, t.hour, t.minute, second)
    same_ut1 = load.timescale(delta_t=builtin.delta_t + builtin.dut1)
    return same_ut1.utc(t.year, t.month, t.day, t.hour, t.minute, second)


def angle_gap(a, b):
    return (a - b + 180.0) % 360.0 - 180.0


@contextlib.contextmanager
def database_of(elmerge, bulletin):
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(bulletin, Path(folder) / "BULLETIN.TXT")
        done = subprocess.run([elmerge, "BULLETIN.TXT", "/n"], cwd=folder, env=ENV, capture_output=True)
        if done.returncode != 0:
            raise SystemExit("%s on %s: status %d" % (elmerge, bulletin, done.returncode))
        yield folder


def ellist_json(ellist, folder, *args):
    done = subprocess.run([ellist, *args], cwd=folder, env=ENV, capture_output=True)
    if done.returncode != 0:
        raise SystemExit("ellist %s: status %d\n%s" % (" ".join(args), done.returncode, done.stderr.decode()))
    return json.loads(done.stdout)


def epoch_unix(text):
    date, clock = text.split("T")
    year, month, day = (int(x) for x in date.split("-"))
    hour, minute, second = clock.rstrip("Z").split(":")
    midnight = datetime.datetime(year, month, day, tzinfo=datetime.timezone.utc)
    return (midnight - UNIX_EPOCH).total_seconds() + int(hour) * 3600 + int(minute) * 60 + float(second)


def skyfield_sets(ellist, folder):
    """The data base's sets as ellist --omm-json gives them, as Skyfield satellites by catalog
    number, and the newest epoch (seconds since 1970)."""
    sats = {}
    newest = None
    for s in ellist_json(ellist, folder, "--omm-json"):
        epoch = epoch_unix(s["EPOCH"])
        newest = epoch if newest is None else max(newest, epoch)
        satrec = Satrec()
        satrec.sgp4init(WGS72, "i", int(s["NORAD_CAT_ID"]) % 100000,
                        (epoch - (datetime.datetime(1949, 12, 31, tzinfo=datetime.timezone.utc) - UNIX_EPOCH).total_seconds()) / 86400.0,
                        float(s["BSTAR"]), float(s["MEAN_MOTION_DOT"]) / (1440.0 * 1440.0 / (2 * math.pi)),
                        float(s["MEAN_MOTION_DDOT"]) / (1440.0 ** 3 / (2 * math.pi)),
                        float(s["ECCENTRICITY"]), math.radians(float(s["ARG_OF_PERICENTER"])),
                        math.radians(float(s["INCLINATION"])), math.radians(float(s["MEAN_ANOMALY"])),
                        float(s["MEAN_MOTION"]) / (1440.0 / (2 * math.pi)), math.radians(float(s["RA_OF_ASC_NODE"])))
        sats[int(s["NORAD_CAT_ID"])] = EarthSatellite.from_satrec(satrec, TS)
    return sats, newest


def propagates(geocentric):
    return geocentric.message is None and not any(math.isnan(x) for x in geocentric.position.km)
