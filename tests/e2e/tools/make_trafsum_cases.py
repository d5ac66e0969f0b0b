#!/usr/bin/env python3
"""Writes the trafsum-* cases of tests/e2e/cases: every stop of the program in both builds,
an input/output failure, and a whole run on the sample log with its console.

The console is laid out here by hand, as the program writes it when its standard output is
not a terminal: one line per screen row that holds text, without trailing blanks. A stop
writes no report, so those cases expect the input files alone. The two whole-run cases also
need the report files; their bytes are checked by the report-* cases, so they are copied
from a run of the built program given as the first argument (for example
build/programs/trafsum); without it those two cases are left as they are.

Run from anywhere: python3 tests/e2e/tools/make_trafsum_cases.py [trafsum]
"""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

import fold_cases

ROOT = pathlib.Path(__file__).resolve().parents[3]
CASES = ROOT / "tests" / "e2e" / "cases"
SAMPLES = ROOT / "samples" / "statistics"

CONFIG = b"N0CALL BBS\r\nVHF,1200 bds\r\nUHF,9600 bds\r\n***\r\nYES\r\nF,TK,FR\r\nFrance\r\n"
GOOD_LOG = b"031109000001C@\r\n031109050001XB\r\n"

TEXTS = {
    "en": {
        "program": "trafsum",
        "banner": b"Logbook of N0CALL VOK type BBS, Version 2.10",
        "lines_read": b"Number of lines read : ",
        "ports": b"  Number of ports : ",
        "messages": {
            1: b"The LOG filename is missing.",
            2: b"The file VOKLOG.99 does no exist.",
            3: b"The file VOKLOG.12 is empty.",
            4: b"No connexions in your Log !",
            5: b"The LOGVOK.CNF file is not in the current directory.",
            6: b"The LOGVOK.CNF file is empty or incomplete.",
            7: b"The datas in the VOKLOG.12 file are incompatible. See line :",
            8: b"There are too much call prefixes in your LOGVOK.CNF file.",
        },
        "closing": [b" Program halted.", b" Correct what is wrong.",
                    b' To run again, type : "TRAFSUM VOKLOG.nn", nn being the week\'s number.'],
        "io": b" Input/output failure: cannot create LOG.@: Is a directory (error 21).",
        "pass": [b" Extracting port VHF", b" Processing : 2 / 2", b" Writing on disk..."],
        "recorded": b"Port %s recorded (%s.%s).",
        "total": b"Total Log recorded (%s.T).",
        "done": b" Process successfull. Program terminated.",
    },
    "fr": {
        "program": "trafsum-fr",
        "banner": b"Livre de bord du BBS N0CALL type VOK , Version 2.10",
        "lines_read": b"Nombre de lignes lues : ",
        "ports": b"  Nombre de ports : ",
        "messages": {
            1: b"Il manque le nom du fichier LOG.",
            2: b"Le Fichier VOKLOG.99 n'existe pas.",
            3: b"Le Fichier VOKLOG.12 est vide.",
            4: b"Il n'y a pas de connexions dans votre LOG !",
            5: b"Le fichier LOGVOK.CNF est absent du repertoire courant.",
            6: b"Le fichier LOGVOK.CNF est vide ou incomplet.",
            # the trailing blank of the message is not written as a plain line
            7: b"Les donnees du fichier VOKLOG.12 sont incorrectes. Voir ligne :",
            8: b"Il y a trop de prefixes dans votre fichier LOGVOK.CNF.",
        },
        "closing": [b" Programme stopp\x82.", b" Modifiez ce qui ne va pas.",
                    b' Pour relancer faire : "TRAFSUM VOKLOG.nn" avec nn le No de la semaine.'],
        "io": b" Erreur d'entr\x82e/sortie (cr\x82ation) sur LOG.@ : Is a directory (erreur 21).",
        "pass": [b" Extraction pour le port VHF", b" Traitement : 2 / 2", b" Enregistrement sur disque."],
        "recorded": b"Port %s enregistr\x82 (%s.%s).",
        "total": b"Total des LOGs enregistr\x82 (%s.T).",
        "done": b"Termin\x82.",
    },
}

BAD_LINE = b"031109000X01CA F6ABC-1"
PREFIXES_41 = b",".join(b"P%d" % i for i in range(1, 42))

# name, error code, arguments, input files, the console lines before the error report
STOPS = [
    ("no-log-name", 1, [], {"LOGVOK.CNF": CONFIG, "VOKLOG.12": GOOD_LOG}, ["banner"]),
    ("log-not-found", 2, ["voklog.99"], {"LOGVOK.CNF": CONFIG, "VOKLOG.12": GOOD_LOG}, ["banner"]),
    ("log-empty", 3, ["voklog.12"], {"LOGVOK.CNF": CONFIG, "voklog.12": b" \r\n\t\r\n\x1a031109000001C@\r\n"},
     ["banner"]),
    ("no-connections", 4, ["voklog.12"],
     {"LOGVOK.CNF": CONFIG, "VOKLOG.12": b"031109000001MS x\r\n031109050001CJ F6ABC-1\r\n"},
     ["banner", "count:2:0"]),
    ("config-missing", 5, [], {"VOKLOG.12": GOOD_LOG}, []),
    ("config-incomplete", 6, ["voklog.12"],
     {"logvok.cnf": b"N0CALL\r\nVHF,1200\r\n***\r\nyes\r\n", "VOKLOG.12": GOOD_LOG}, []),
    ("bad-log-line", 7, ["voklog.12"],
     {"LOGVOK.CNF": CONFIG, "VOKLOG.12": GOOD_LOG + BAD_LINE + b"\r\n" + GOOD_LOG},
     ["banner", "reading"]),
    ("too-many-prefixes", 8, ["voklog.12"],
     {"LOGVOK.CNF": b"N0CALL\r\n***\r\nNO\r\n" + PREFIXES_41 + b"\r\nHome\r\n", "VOKLOG.12": GOOD_LOG},
     []),
]


WRITTEN = []  # the cases this run wrote, folded at its end


def write_case(name, program, args, inputs, expected_files, stdout, status, dirs=()):
    WRITTEN.append(name)
    case = CASES / name
    if case.exists():
        shutil.rmtree(case)
    (case / "input").mkdir(parents=True)
    (case / "expected").mkdir()
    (case / "program").write_text(program + "\n")
    if args:
        (case / "args").write_text("".join(a + "\n" for a in args))
    for file_name, content in inputs.items():
        (case / "input" / file_name).parent.mkdir(parents=True, exist_ok=True)
        (case / "input" / file_name).write_bytes(content)
    for file_name, content in expected_files.items():
        (case / "expected" / file_name).parent.mkdir(parents=True, exist_ok=True)
        (case / "expected" / file_name).write_bytes(content)
    if not expected_files:
        (case / "expected" / ".keep").write_bytes(b"")
    (case / "expected_stdout").write_bytes(stdout)
    (case / "expected_status").write_text("%d\n" % status)


def stop_cases():
    for language, texts in TEXTS.items():
        for name, code, args, inputs, before in STOPS:
            lines = []
            for item in before:
                if item == "banner":
                    lines.append(texts["banner"])
                elif item == "reading":
                    lines.append(texts["lines_read"].rstrip(b" "))
                elif item.startswith("count:"):
                    _, count, ports = item.split(":")
                    lines.append(texts["lines_read"] + (b" " if language == "en" else b"")
                                 + count.encode() + texts["ports"] + ports.encode())
            lines.append(b" " + texts["messages"][code])
            if code == 7:
                lines.append(b" " + BAD_LINE)
            lines += texts["closing"]
            stdout = b"".join(line + b"\n" for line in lines)
            write_case("%s-%s" % (texts["program"], name), texts["program"], args, inputs,
                       inputs, stdout, 1)


def io_failure_cases():
    # A folder where the first report goes: the report cannot be created. The rows of the
    # pass still hold their text when the run stops.
    for language, texts in TEXTS.items():
        inputs = {"LOGVOK.CNF": CONFIG, "VOKLOG.12": GOOD_LOG, "LOG.@/keep": b""}
        count = texts["lines_read"] + (b" " if language == "en" else b"") + b"2" + texts["ports"] + b"1"
        stdout = b"".join(line + b"\n" for line in [texts["banner"], count] + texts["pass"] + [texts["io"]])
        write_case("%s-report-not-created" % texts["program"], texts["program"], ["voklog.12"],
                   inputs, inputs, stdout, 21)


def sample_run_cases(built):
    sample = {p.name: p.read_bytes() for p in SAMPLES.iterdir() if p.is_file()}
    for language, texts in TEXTS.items():
        program = texts["program"]
        binary = pathlib.Path(built).resolve().parent / program
        names = [(b"Console", b"@"), (b"VHF", b"A"), (b"UHF", b"B")]
        if language == "en":
            banner = b"Logbook of N0CALL VOK type BBS, Version 2.10"
            count = b"Number of lines read :  38  Number of ports : 3"
        else:
            banner = b"Livre de bord du BBS N0CALL type VOK , Version 2.10"
            count = b"Nombre de lignes lues : 38  Nombre de ports : 3"
        lines = [banner, count]
        lines += [texts["recorded"] % (n, b"VOKLOG", l) for n, l in names]
        lines += [texts["total"] % b"VOKLOG", texts["done"]]
        stdout = b"".join(line + b"\n" for line in lines)
        with tempfile.TemporaryDirectory() as work:
            for file_name, content in sample.items():
                (pathlib.Path(work) / file_name).write_bytes(content)
            env = dict(os.environ, LANG="C", LC_ALL="", LC_CTYPE="", TZ="UTC",
                       VOK_NOW="677326530")
            run = subprocess.run([str(binary), "voklog.51", "$NAME$"], cwd=work, env=env,
                                 stdout=subprocess.PIPE, check=False)
            if run.returncode != 0 or run.stdout != stdout:
                sys.exit("%s on the sample gave status %d and console:\n%s"
                         % (program, run.returncode, run.stdout.decode("latin-1")))
            produced = {p.name: p.read_bytes() for p in pathlib.Path(work).iterdir()}
        write_case("%s-sample-run" % program, program, ["voklog.51", "$NAME$"], sample, produced,
                   stdout, 0)


stop_cases()
io_failure_cases()
if len(sys.argv) > 1:
    sample_run_cases(sys.argv[1])
fold_cases.fold(WRITTEN)
