#!/usr/bin/python3
"""ellist --passes --json against Debian's python3-skyfield (built-in timescale, UT1 taken as
UTC as the lister does) for every real two-line file and the sample database, over 3 days at
three places.

  check_passes.py ELMERGE ELLIST FIXTURES_DIR SAMPLE_DATABASE

Skyfield's own event times are good only to seconds, so the reference is found on its
altitudes: sampled every 60 s (120 s above 225-minute orbits) to the window's end plus 24 hours, each horizon crossing by
bisection, each highest point by a golden-section search, all to a millisecond. Every
reference pass must be listed and no other (grazing passes, highest below 0.1 degree, are
exempt either way); AOS, highest point and LOS within 1 s (for a highest point so flat that
its time means little, the reference altitude at our time within 0.01 degree of its own
highest instead), elevations and azimuths within 0.1 degree (an azimuth times the cosine of
its elevation). Sets that either side stops on are compared no further.
"""
import concurrent.futures
import math
import shutil
import sys
import tempfile
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).parent))
import sky_reference as ref  # noqa: E402

PLACES = [("JN18du", 48.854167, 2.291667, 0.0),                # mid latitude
          ("78.2232,15.6267,450", 78.2232, 15.6267, 450.0),    # near a pole
          ("-0.2,-78.5,2800", -0.2, -78.5, 2800.0)]            # near the equator
DAYS = 3
HOURS = DAYS * 24
OVERRUN = 24 * 3600.0
STEP = 60.0       # seconds between samples of a low orbit; a pass rising 0.1 degree lasts longer
SLOW_STEP = 120.0  # for orbits of 225 minutes or more
GRAZING = 0.1


class Grid:
    """The sampling times of a window, made once: Skyfield keeps a time's earth rotation and
    nutation with it, so every set of the window shares their cost."""
    def __init__(self, start, window, step):
        self.scale = ref.same_ut1_timescale(start)
        self.seconds = np.arange(0.0, window + OVERRUN + step / 2, step)
        self.times = ref.unix_times(self.scale, start + self.seconds)


def altitude_function(sat, topos, start, grid):
    """Skyfield's altitudes and azimuths (degrees) at seconds after `start`, for an array of
    them (the grid's own times when given none)."""
    def altitudes(seconds=None):
        if seconds is None:
            t = grid.times
        else:
            seconds = np.atleast_1d(np.asarray(seconds, dtype=float))
            t = ref.unix_times(grid.scale, start + seconds)
        alt, az, _ = (sat - topos).at(t).altaz()
        return alt.degrees, az.degrees
    return altitudes


def bisect(altitudes, low, high):
    """Crossings between arrays of times low (one side) and high (the other), to 1 ms."""
    low, high = np.array(low, dtype=float), np.array(high, dtype=float)
    up_low = altitudes(low)[0] > 0
    while np.any(high - low > 0.001):
        mid = 0.5 * (low + high)
        up_mid = altitudes(mid)[0] > 0
        same = up_mid == up_low
        low = np.where(same, mid, low)
        high = np.where(same, high, mid)
    return 0.5 * (low + high)


def golden(altitudes, low, high):
    g = (math.sqrt(5) - 1) / 2
    low, high = np.array(low, dtype=float), np.array(high, dtype=float)
    while np.any(high - low > 0.001):
        a = high - g * (high - low)
        b = low + g * (high - low)
        higher_a = altitudes(a)[0] > altitudes(b)[0]
        high = np.where(higher_a, b, high)
        low = np.where(higher_a, low, a)
    return 0.5 * (low + high)


def reference_passes(altitudes, window, grid):
    seconds = grid.seconds
    step = seconds[1] - seconds[0]
    alt, _ = altitudes()
    if np.any(np.isnan(alt)):
        return None
    up = alt > 0
    rises = np.nonzero(~up[:-1] & up[1:])[0]
    sets = np.nonzero(up[:-1] & ~up[1:])[0]
    aos = list(bisect(altitudes, seconds[rises], seconds[rises + 1])) if len(rises) else []
    los = list(bisect(altitudes, seconds[sets], seconds[sets + 1])) if len(sets) else []
    starts = ([0.0] if up[0] else []) + [t for t in aos if t < window]
    passes = []
    for start in starts:
        end = next((t for t in los if t > start), None)
        passes.append({"aos": start, "los": end, "in_progress": start == 0.0 and up[0]})
    lows, highs = [], []
    for p in passes:
        last = p["los"] if p["los"] is not None else seconds[-1]
        inside = (seconds >= p["aos"]) & (seconds <= last)
        index = np.nonzero(inside)[0]
        best = index[np.argmax(alt[index])] if len(index) else int(p["aos"] // step)
        lows.append(max(p["aos"], seconds[max(best - 1, 0)]))
        highs.append(min(last, seconds[min(best + 1, len(seconds) - 1)]))
    if passes:
        for p, highest in zip(passes, golden(altitudes, lows, highs)):
            p["highest"] = float(highest)
    return passes, up


def close_azimuth(mine, theirs, elevation):
    return abs(ref.angle_gap(mine, theirs)) * math.cos(math.radians(elevation)) <= 0.1


def compare_set(catalog, sat, topos, start, window, listed, lists, label, grids):
    slow = sat.model.no_kozai * 1440.0 / (2 * math.pi) < 6.4
    grid = grids[slow]
    step = grid.seconds[1] - grid.seconds[0]
    altitudes = altitude_function(sat, topos, start, grid)
    found = reference_passes(altitudes, window, grid)
    if found is None:
        return []
    passes, up = found
    faults = []
    window_samples = up[: int(window // step) + 1]
    if window_samples.all():
        if catalog not in lists["always_up"]:
            faults.append("%s %d: always up, not listed so" % (label, catalog))
        return faults
    mine = [p for p in listed if p["catalog"] == catalog]
    if not passes and not any(p["highest"]["elevation"] >= GRAZING for p in mine):
        if mine or catalog in lists["never_up"]:
            return faults
    used = set()
    pairs = []
    for p in passes:
        match = None
        for i, m in enumerate(mine):
            if i not in used and abs(ref.unix_of(m["aos"]["time"]) - (start + p["aos"])) <= 1.0:
                match = i
                break
        if match is not None:
            used.add(match)
        pairs.append((p, match))
    # Every altitude needed, in one call: the reference's highest points, and ours.
    queries = []
    for p, match in pairs:
        queries.append(p["highest"])
        if match is not None:
            m = mine[match]
            queries += [ref.unix_of(m[key]["time"]) - start for key in ("aos", "los", "highest")]
    alts, azs = altitudes(queries) if queries else ([], [])
    at = 0
    for p, match in pairs:
        alt_high, az_high = float(alts[at]), float(azs[at])
        at += 1
        if match is None:
            if alt_high >= GRAZING:
                faults.append("%s %d: reference pass at %s (highest %.2f) not listed" %
                              (label, catalog, ref.iso(start + p["aos"]), alt_high))
            continue
        m = mine[match]
        there = {key: (float(alts[at + k]), float(azs[at + k])) for k, key in enumerate(("aos", "los", "highest"))}
        at += 3
        if bool(m["in_progress"]) != bool(p["in_progress"]):
            faults.append("%s %d: in_progress %s, reference %s" % (label, catalog, m["in_progress"], p["in_progress"]))
        for name in ("aos", "los"):
            point, expected = m[name], p[name]
            if expected is None:
                if not m.get("still_up"):
                    faults.append("%s %d: still up by the reference, not marked" % (label, catalog))
                continue
            if abs(ref.unix_of(point["time"]) - (start + expected)) > 1.0:
                faults.append("%s %d %s: %s, reference %s" % (label, catalog, name, point["time"], ref.iso(start + expected, True)))
            alt_there, az_there = there[name]
            if abs(point["elevation"] - alt_there) > 0.1 or not close_azimuth(point["azimuth"], az_there, alt_there):
                faults.append("%s %d %s: az %.3f el %.3f, reference az %.3f el %.3f" %
                              (label, catalog, name, point["azimuth"], point["elevation"], az_there, alt_there))
        high = m["highest"]
        ours = ref.unix_of(high["time"]) - start
        alt_ours = there["highest"][0]
        if abs(ours - p["highest"]) > 1.0 and abs(alt_ours - alt_high) > 0.01:
            faults.append("%s %d highest: %s, reference %s" % (label, catalog, high["time"], ref.iso(start + p["highest"], True)))
        if abs(high["elevation"] - alt_high) > 0.1 or not close_azimuth(high["azimuth"], az_high, alt_high):
            faults.append("%s %d highest: az %.3f el %.3f, reference az %.3f el %.3f" %
                          (label, catalog, high["azimuth"], high["elevation"], az_high, alt_high))
    for i, m in enumerate(mine):
        if i not in used and m["highest"]["elevation"] >= GRAZING:
            faults.append("%s %d: listed pass at %s (highest %.2f) not in the reference" %
                          (label, catalog, m["aos"]["time"], m["highest"]["elevation"]))
    return faults


def check_database(ellist, folder, name, places):
    faults, counts = [], [0]
    sats, newest = ref.skyfield_sets(ellist, folder)
    start = float(round(newest + 3600))
    grids = {False: Grid(start, HOURS * 3600.0, STEP), True: Grid(start, HOURS * 3600.0, SLOW_STEP)}
    for place in places:
        label = "%s from %s at %s" % (name, place[0], ref.iso(start))
        result = ref.ellist_json(ellist, folder, "--passes", str(HOURS), "--at", place[0],
                                 "--from", ref.iso(start), "--json")
        stopped = {s["catalog"] for s in result["stopped"]}
        lists = {key: {s["catalog"] for s in result[key]} for key in ("always_up", "never_up")}
        topos = ref.wgs84.latlon(place[1], place[2], elevation_m=place[3])
        for catalog, sat in sats.items():
            if catalog in stopped:
                continue
            faults += compare_set(catalog, sat, topos, start, HOURS * 3600.0, result["passes"], lists,
                                  label, grids)
        counts[0] += len(result["passes"])
    return faults, counts[0]


def check_one(task):
    """One data base at one place, in a process of its own (the Python model is slow)."""
    elmerge, ellist, source, is_database, place = task
    if is_database:
        with tempfile.TemporaryDirectory() as folder:
            shutil.copy(source, Path(folder) / "SATEL.DAT")
            return check_database(ellist, folder, "the sample database", [place])
    with ref.database_of(elmerge, Path(source)) as folder:
        return check_database(ellist, folder, Path(source).name, [place])


def main(elmerge, ellist, fixtures, sample_database, only="tle-*.txt"):
    sources = [(str(b), False) for b in sorted(Path(fixtures).glob(only))] + [(sample_database, True)]
    tasks = [(elmerge, ellist, source, is_database, place)
             for source, is_database in sources for place in PLACES]
    faults, compared = [], 0
    with concurrent.futures.ProcessPoolExecutor(max_workers=4) as pool:
        for found, count in pool.map(check_one, tasks):
            faults += found
            compared += count
    for fault in faults[:40]:
        print(fault)
    print("%d passes compared, %d faults" % (compared, len(faults)))
    return 1 if faults or compared == 0 else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
