#!/usr/bin/env python3
"""Folds the cases that the make_*_cases.py generators write into the layout the runner reads.

The generators write one case a run, with every input copied again into expected/. This
drops the copies of inputs a run leaves as they were, lists in expected_gone the inputs it
removes, and makes one case of two runs out of an English case and its French twin when both
read the same input with the same arguments ("report-overflow" and "report-overflow-fr",
"trafsum-log-empty" and "trafsum-fr-log-empty"). What both runs expect alike stays in the
case folder, the rest goes to runs/en and runs/fr.

The generators call fold() on the cases they have just written; a folded case must not be
folded again (its expected/ no longer names the inputs it leaves). By hand:
python3 tests/e2e/tools/fold_cases.py CASE...
"""

import filecmp
import pathlib
import shutil
import sys

CASES = pathlib.Path(__file__).resolve().parents[1] / "cases"
SHARED = ("input", "args", "epoch")
PER_RUN = ("program", "expected", "expected_gone", "expected_status", "expected_stdout")


def files_below(folder):
    if not folder.is_dir():
        return []
    return sorted(str(p.relative_to(folder)) for p in folder.rglob("*") if p.is_file())


def same(a, b):
    if a.is_dir() or b.is_dir():
        if not (a.is_dir() and b.is_dir()):
            return False
        names = files_below(a)
        return names == files_below(b) and all(same(a / n, b / n) for n in names)
    if a.exists() != b.exists():
        return False
    return not a.exists() or filecmp.cmp(a, b, shallow=False)


def drop_empty_folders(folder):
    for path in sorted(folder.rglob("*"), key=lambda p: len(p.parts), reverse=True):
        if path.is_dir() and not any(path.iterdir()):
            path.rmdir()
    if folder.is_dir() and not any(folder.iterdir()):
        folder.rmdir()


def drop_copies(case):
    """Keeps in expected/ only what differs from the input; names the inputs that are gone."""
    expected = case / "expected"
    if expected.is_dir():
        (expected / ".keep").unlink(missing_ok=True)
    kept = set(files_below(expected))
    gone = [name for name in files_below(case / "input") if name not in kept]
    for name in kept:
        if (case / "input" / name).is_file() and same(case / "input" / name, expected / name):
            (expected / name).unlink()
    if expected.is_dir():
        drop_empty_folders(expected)
    if gone:
        (case / "expected_gone").write_text("".join(name + "\n" for name in gone))


def english_twin(name):
    if name.startswith("trafsum-fr-"):
        return "trafsum-" + name[len("trafsum-fr-"):]
    if name.endswith("-fr"):
        return name[: -len("-fr")]
    return None


def fold_twins(english, french):
    if not all(same(english / item, french / item) for item in SHARED):
        return
    merged = CASES / (english.name + ".folding")
    merged.mkdir()
    for item in SHARED:
        if (english / item).exists():
            shutil.move(str(english / item), merged / item)
    for run, source in (("en", english), ("fr", french)):
        for item in PER_RUN:
            if (source / item).exists():
                (merged / "runs" / run).mkdir(parents=True, exist_ok=True)
                shutil.move(str(source / item), merged / "runs" / run / item)
    for item in PER_RUN:
        en, fr = merged / "runs" / "en" / item, merged / "runs" / "fr" / item
        if en.exists() and same(en, fr):
            shutil.move(str(en), merged / item)
            shutil.rmtree(fr) if fr.is_dir() else fr.unlink()
    shutil.rmtree(english)
    shutil.rmtree(french)
    merged.rename(english)


def fold(names):
    for name in names:
        drop_copies(CASES / name)
    for name in names:
        if english_twin(name) in names:
            fold_twins(CASES / english_twin(name), CASES / name)


if __name__ == "__main__":
    fold(sys.argv[1:])
