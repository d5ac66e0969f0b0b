#!/usr/bin/python3
"""ellist --where --json against Debian's python3-skyfield (built-in timescale, no download)
for every real two-line file, at three places and three times after the file's newest set.

  check_where.py ELMERGE ELLIST FIXTURES_DIR

The sets are given to Skyfield as ellist --omm-json writes them, so both sides start from the
same values. Tolerances: latitude and longitude 0.001 degree, altitude 0.1 km, azimuth and
elevation 0.01 degree (azimuth measured on the sky, times the cosine of the elevation, since
it means nothing at the zenith), range 0.1 km, range rate 0.001 km/s (Skyfield's, from the model's
velocity as ours).
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import sky_reference as ref  # noqa: E402

PLACES = [("JN18du", 48.854167, 2.291667, 0.0),          # mid latitude, as a locator
          ("78.2232,15.6267,450", 78.2232, 15.6267, 450.0),  # near a pole
          ("-0.2,-78.5,2800", -0.2, -78.5, 2800.0)]          # near the equator, high up
OFFSETS = [3600.0, 86400.0, 5 * 86400.0]  # seconds after the newest epoch


def compare(where, sats, place, when, label):
    faults = []
    _, lat0, lon0, alt0 = place
    topos = ref.wgs84.latlon(lat0, lon0, elevation_m=alt0)
    t = ref.skyfield_time(when)
    listed = {s["catalog"]: s for s in where["satellites"]}
    stopped = {s["catalog"] for s in where["stopped"]}
    for catalog, sat in sats.items():
        geo = sat.at(t)
        if not ref.propagates(geo):
            if catalog not in stopped:
                faults.append("%s %d: Skyfield stops, ellist does not" % (label, catalog))
            continue
        if catalog not in listed:
            faults.append("%s %d: Skyfield propagates, ellist does not list it" % (label, catalog))
            continue
        got = listed[catalog]
        lat, lon = ref.wgs84.latlon_of(geo)
        height = ref.wgs84.height_of(geo).km
        alt, az, dist = (sat - topos).at(t).altaz()
        _, _, _, _, _, range_rate = (sat - topos).at(t).frame_latlon_and_rates(topos)
        rate = range_rate.km_per_s
        checks = [("latitude", got["latitude"], lat.degrees, 0.001),
                  ("longitude", ref.angle_gap(got["longitude"], lon.degrees), 0.0, 0.001),
                  ("altitude", got["altitude"], height, 0.1),
                  ("elevation", got["elevation"], alt.degrees, 0.01),
                  ("azimuth", ref.angle_gap(got["azimuth"], az.degrees) *
                   ref.math.cos(ref.math.radians(alt.degrees)), 0.0, 0.01),
                  ("range", got["range"], dist.km, 0.1),
                  ("range_rate", got["range_rate"], rate, 0.001)]
        for name, mine, theirs, tolerance in checks:
            if not abs(mine - theirs) <= tolerance:
                faults.append("%s %d %s: ellist %.6f, Skyfield %.6f" % (label, catalog, name, mine, theirs))
    for catalog in listed:
        if catalog not in sats:
            faults.append("%s %d: listed by ellist, not in the data base" % (label, catalog))
    return faults


def main(elmerge, ellist, fixtures):
    faults = []
    compared = 0
    for bulletin in sorted(Path(fixtures).glob("tle-*.txt")):
        with ref.database_of(elmerge, bulletin) as folder:
            sats, newest = ref.skyfield_sets(ellist, folder)
            for place in PLACES:
                for offset in OFFSETS:
                    when = round(newest + offset)
                    label = "%s at %s from %s" % (bulletin.name, ref.iso(when), place[0])
                    where = ref.ellist_json(ellist, folder, "--where", "--at", place[0],
                                            "--from", ref.iso(when), "--json")
                    faults += compare(where, sats, place, when, label)
                    compared += len(where["satellites"])
    for fault in faults[:40]:
        print(fault)
    print("%d positions compared, %d faults" % (compared, len(faults)))
    return 1 if faults or compared == 0 else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
