#!/usr/bin/env python3
"""Runs trafsum --history --json --html on the sample week with a large valid history
(about 56 MB: 4,400 years of weeks) and checks that the run records the week and that
its peak memory stays within 3 times the history's size.

usage: history_memory.py <trafsum> <sample folder> <work folder>
"""
import os
import pathlib
import resource
import shutil
import subprocess
import sys

HEADER = ("from,to,log,port,name,connections,minutes,users,messages_read,messages_killed,"
          "forwarded,received,note\r\n")


def write_history(path, weeks):
    with open(path, "w", encoding="ascii", newline="") as out:
        out.write(HEADER)
        for week in range(weeks):
            # Digits that read as dates; the sample's week (1991) comes after them all.
            day = f"{1000 + week // 52:04d}-{1 + week % 52 // 5:02d}-{1 + week % 5:02d}"
            rows = []
            for port, name in (("@", "Console"), ("A", "VHF"), ("B", "UHF"), ("T", "")):
                rows.append(f"{day},{day},VOKLOG.{week % 53:02d},{port},{name},"
                            f"{week % 9000},{week % 70000},{week % 40},{week % 7},1,2,3,\r\n")
            out.write("".join(rows))


def main():
    program, sample, work = sys.argv[1:4]
    work = pathlib.Path(work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    for name in ("LOGVOK.CNF", "VOKLOG.51"):
        shutil.copy(pathlib.Path(sample, name), work)
    history = work / "TRAFHIST.CSV"
    write_history(history, 4400 * 52)
    size = history.stat().st_size
    env = dict(os.environ, LANG="C", TZ="UTC", VOK_NOW="677326530")
    run = subprocess.run([program, "voklog.51", "--history", "--json", "--html"], cwd=work,
                         env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss * 1024
    failures = []
    if run.returncode != 0:
        failures.append(f"status {run.returncode}: {run.stderr.decode(errors='replace')}")
    with open(history, "rb") as recorded:
        recorded.seek(-200, os.SEEK_END)
        if b",VOKLOG.51,T," not in recorded.read():
            failures.append("the week is not the history's last")
    if peak > 3 * size:
        failures.append(f"peak memory {peak / 2**20:.0f} MiB for a history of "
                        f"{size / 2**20:.0f} MiB: more than 3 times")
    print(f"history of {size} bytes, peak memory {peak} bytes ({peak / size:.2f} times)")
    for failure in failures:
        print(failure)
    shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
