#!/usr/bin/env python3
"""Turns the sets of a two-line file that the updater's /n stores into OMM CSV, JSON and XML.

Independent of the program: it reads the file as the two-line reader does (79-character line
reads into a buffer that is never cleared, name line, check digits, matching catalog numbers)
and writes each stored set's values as the decimal texts the reader converted.

  tle_to_omm.py BULLETIN OUTDIR    writes OUTDIR/sets.csv, sets.json, sets.xml
"""
import json
import random
import sys
from decimal import Decimal
from pathlib import Path
from xml.sax.saxutils import escape

WHITE = b" \t\n\v\f\r"
ALPHA_5 = "ABCDEFGHJKLMNPQRSTUVWXYZ"


def text_lines(data):
    """The bytes as the updater reads text: CR LF is one line end, Ctrl-Z ends the file."""
    return data.split(b"\x1a")[0].replace(b"\r\n", b"\n")


class LineReader:
    def __init__(self, data):
        self.data, self.pos, self.end = data, 0, False
        self.buf = bytearray(82)

    def read(self):
        got = bytearray()
        while len(got) < 79:
            if self.pos >= len(self.data):
                self.end = True
                break
            c = self.data[self.pos]
            self.pos += 1
            got.append(c)
            if c == 10:
                break
        if got:
            self.buf[0:len(got)] = got
            self.buf[len(got)] = 0

    def text(self):
        return bytes(self.buf[: self.buf.index(0)]) if 0 in self.buf else bytes(self.buf)


def checksum_right(buf):
    total = 0
    for c in buf[:68]:
        if c == ord("-"):
            total += 1
        elif 48 <= c <= 57:
            total += c - 48
    check = buf[68] - 48 if 48 <= buf[68] <= 57 else 0
    return total % 10 == check


def number_text(field, integer=False):
    """The longest number at the start of the field after white space, as written."""
    s = field.lstrip(WHITE)
    i = 0
    if i < len(s) and s[i : i + 1] in (b"+", b"-"):
        i += 1
    start_digits = i
    while i < len(s) and 48 <= s[i] <= 57:
        i += 1
    digits = i - start_digits
    if integer:
        return s[:i].decode() if digits else "0"
    if i < len(s) and s[i : i + 1] == b".":
        j = i + 1
        while j < len(s) and 48 <= s[j] <= 57:
            j += 1
        if digits or j > i + 1:
            digits += j - i - 1
            i = j
    if not digits:
        return "0"
    if i < len(s) and s[i : i + 1] in (b"e", b"E"):
        j = i + 1
        if j < len(s) and s[j : j + 1] in (b"+", b"-"):
            j += 1
        k = j
        while k < len(s) and 48 <= s[k] <= 57:
            k += 1
        if k > j:
            i = k
    return s[:i].decode()


def catalog(buf):
    cols = bytes(buf[2:7])
    letter = chr(cols[0])
    if letter in ALPHA_5 and all(48 <= c <= 57 for c in cols[1:]):
        return (10 + ALPHA_5.index(letter)) * 10000 + int(cols[1:])
    return int(number_text(cols, integer=True))


def stored_sets(data):
    reader = LineReader(text_lines(data))
    buf = reader.buf
    sets = []
    while not reader.end:
        buf[0], buf[1] = 32, 0
        name = b""
        while not (reader.text().find(b"1") == 0 and reader.text().find(b"U") == 7):
            name = reader.text()[:17]
            reader.read()
            if reader.end:
                break
        name = name[:-1]
        right_1 = checksum_right(buf)
        if reader.end:
            continue
        number = catalog(buf)
        year = int(number_text(bytes(buf[18:20]), integer=True))
        line_1 = dict(day=number_text(bytes(buf[20:32])), decay=number_text(bytes(buf[33:43])))
        reader.read()
        right_2 = checksum_right(buf)
        if buf[0] != ord("2") or catalog(buf) != number:
            continue
        set_ = dict(line_1, name=name.decode("latin-1").rstrip(" "), catalog=number, year=year,
                    inclination=number_text(bytes(buf[8:16])), node=number_text(bytes(buf[17:25])),
                    eccentricity=number_text(bytes(buf[26:33])), perigee=number_text(bytes(buf[34:42])),
                    anomaly=number_text(bytes(buf[43:51])), motion=number_text(bytes(buf[52:63])),
                    rev=number_text(bytes(buf[63:68]), integer=True))
        if right_1 and right_2:
            sets.append(set_)
    return sets


def is_leap(year):
    return year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)


def epoch(set_, day_of_year_form):
    year = set_["year"] + (1900 if set_["year"] >= 57 else 2000)
    day = Decimal(set_["day"])
    whole = int(day)
    seconds = (day - whole) * 86400  # exact: the day has a finite number of decimals
    hour, rest = divmod(seconds, 3600)
    minute, second = divmod(rest, 60)
    whole_second = int(second)
    decimals = format(second - whole_second, "f")[2:].ljust(6, "0")
    time = "T%02d:%02d:%02d.%s" % (hour, minute, whole_second, decimals)
    if day_of_year_form:
        return "%04d-%03d%s" % (year, whole, time)
    month, day_left = 1, whole
    lengths = [31, 29 if is_leap(year) else 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
    while day_left > lengths[month - 1]:
        day_left -= lengths[month - 1]
        month += 1
    return "%04d-%02d-%02d%s" % (year, month, day_left, time)


def omm_values(set_, day_of_year_form=False):
    eccentricity = format(Decimal(set_["eccentricity"]).scaleb(-7), "f")
    return {
        "OBJECT_NAME": set_["name"], "NORAD_CAT_ID": str(set_["catalog"]),
        "EPOCH": epoch(set_, day_of_year_form), "MEAN_MOTION": set_["motion"],
        "ECCENTRICITY": eccentricity, "INCLINATION": set_["inclination"],
        "RA_OF_ASC_NODE": set_["node"], "ARG_OF_PERICENTER": set_["perigee"],
        "MEAN_ANOMALY": set_["anomaly"], "MEAN_MOTION_DOT": set_["decay"], "REV_AT_EPOCH": set_["rev"],
    }


def json_value(text):
    try:
        json.loads(text)
        return json.loads(text) if text[0] not in "+." and not text.endswith(".") else text
    except ValueError:
        return text


def write_forms(sets, out):
    keys = list(omm_values(sets[0]).keys()) + ["BSTAR", "OBJECT_ID"] if sets else ["NORAD_CAT_ID", "EPOCH"]
    random.Random(len(sets)).shuffle(keys)  # the reader must find the columns by name
    quote = lambda text: '"' + text.replace('"', '""') + '"'
    with open(out / "sets.csv", "w", encoding="utf-8", newline="") as f:
        f.write(",".join(keys) + "\r\n")
        for set_ in sets:
            values = dict(omm_values(set_), BSTAR="0", OBJECT_ID="")
            f.write(",".join(quote(values[k]) for k in keys) + "\r\n")
    with open(out / "sets.json", "w", encoding="utf-8") as f:
        objects = [{k: json_value(v) if k != "OBJECT_NAME" else v for k, v in omm_values(s).items()} for s in sets]
        json.dump(objects, f, indent=1)
    with open(out / "sets.xml", "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<ndm>\n')
        for set_ in sets:
            v = {k: escape(t) for k, t in omm_values(set_, day_of_year_form=True).items()}
            f.write("<omm><body><segment><metadata><OBJECT_NAME>%s</OBJECT_NAME></metadata><data><meanElements>"
                    % v.pop("OBJECT_NAME"))
            for key in ("EPOCH", "MEAN_MOTION", "ECCENTRICITY", "INCLINATION", "RA_OF_ASC_NODE",
                        "ARG_OF_PERICENTER", "MEAN_ANOMALY"):
                f.write("<%s>%s</%s>" % (key, v.pop(key), key))
            f.write("</meanElements><tleParameters>")
            for key, text in v.items():
                f.write("<%s>%s</%s>" % (key, text, key))
            f.write("</tleParameters></data></segment></body></omm>\n")
        f.write("</ndm>\n")


if __name__ == "__main__":
    sets = stored_sets(Path(sys.argv[1]).read_bytes())
    write_forms(sets, Path(sys.argv[2]))
    print(len(sets))
