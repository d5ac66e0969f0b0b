#!/usr/bin/python3
"""Runs every lnav query of the given pages on a log holding connection lines of every form
(coded C alone, @ with a caller, no SSID, a text after the call, lower case, no port letter)
and checks that it counts what the reports of trafsum count: the connections of each port (the
port's report) and of each user (the NbC column of the report over all ports).

    check_queries.py TRAFSUM FORMAT LOG_FOLDER SCRATCH PAGE...
"""
import csv
import io
import os
import re
import shutil
import subprocess
import sys
from collections import Counter

PORT_LETTERS = "@ABCDEFGH"
QUERY = re.compile(r'lnav -n -c ";(.*?)" VOKLOG\.\d+', re.S)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def port_connections(folder):
    """Each port report's grand total of connections: the last figure under the hour totals."""
    totals = {}
    for letter in PORT_LETTERS:
        path = os.path.join(folder, "LOG." + letter)
        if not os.path.exists(path):
            continue
        lines = open(path, encoding="cp437", newline="").read().split("\r\n")
        at = next(i for i, line in enumerate(lines) if line.startswith("Tt "))
        totals[letter] = int(lines[at + 1].split()[-1])
    return totals


def user_connections(folder):
    """The NbC column of the table of functions of LOG.T, by user (6 columns, blank: no name)."""
    lines = open(os.path.join(folder, "LOG.T"), encoding="cp437", newline="").read().split("\r\n")
    at = next(i for i, line in enumerate(lines) if line.startswith("User    Time  NbC"))
    counts = {}
    for line in lines[at + 2:]:
        if line.startswith("------"):
            return counts
        counts[line[:6].strip()] = int(line[6:].split()[1])
    fail("no end to the table of functions")


def main():
    trafsum, log_format, log_folder, scratch = sys.argv[1:5]
    pages = sys.argv[5:]
    shutil.rmtree(scratch, ignore_errors=True)
    home, work = os.path.join(scratch, "home"), os.path.join(scratch, "work")
    os.makedirs(home)
    shutil.copytree(log_folder, work)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), LANG="C")
    subprocess.run(["lnav", "-i", log_format], env=env, check=True, capture_output=True)
    logs = [name for name in os.listdir(work) if re.fullmatch(r"VOKLOG\.\d+", name)]
    if len(logs) != 1:
        fail("the log folder must hold one VOKLOG.nn")
    subprocess.run([trafsum, logs[0]], cwd=work, env=env, check=True, capture_output=True)
    by_port, by_user = port_connections(work), user_connections(work)

    checked = Counter()
    for page in pages:
        for query in QUERY.findall(open(page, encoding="utf-8").read()):
            run = subprocess.run(["lnav", "-n", "-c", ";" + query, "-c", ":write-csv-to -",
                                  logs[0]], cwd=work, env=env, capture_output=True, text=True)
            rows = list(csv.DictReader(io.StringIO(run.stdout)))
            if run.returncode != 0 or not rows or "connections" not in rows[0]:
                fail(f"{page}: {query!r} gave no connections:\n{run.stdout}{run.stderr}")
            for column, expected in (("port", by_port), ("user", by_user)):
                if column not in rows[0]:
                    continue
                counted = Counter()
                for row in rows:
                    counted[row[column]] += int(row["connections"])
                if dict(counted) != expected:
                    fail(f"{page}: {query!r} counts per {column} {dict(counted)}, "
                         f"the reports {expected}")
                checked[column] += 1
    if not checked["port"] or not checked["user"]:
        fail(f"the pages hold no query per port and per user: {dict(checked)}")
    print(f"lnav queries: {sum(checked.values())} counts as the reports: "
          f"ports {by_port}, users {by_user}")


main()
