#!/usr/bin/env python3
"""Writes the element updater's end-to-end cases under tests/e2e/cases/.

The bulletins, the databases and the expected bytes are built here independently of the
program: checksums by their published rules, records with struct.pack, and console texts
written out by hand. Run it again after changing a case; the output is committed.
"""
import os
import shutil
import struct

import fold_cases

CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cases")
EPOCH = 1766188800  # 2025-12-20 00:00:00 UTC, pinned through VOK_NOW
DATE_EN = "\n20/12/2025  at 0:0:0\n"
DATE_FR = "\nle 20/12/2025  a 0:0:0\n"
BANNER_EN = ("Automatic update of satellites orbital parameters for VOKHQ's bbs\n"
             "Version 1.77e - June 1991\n")
BANNER_FR = ("Mise \x85 jour automatique des param\x8atres orbitaux des satellites (serveur VOKHQ)\n"
             "Version 1.77 - Mai 1991\n")


def record(name, catalog, year, day, incl=0.0, raan=0.0, ecc=0.0, argp=0.0, ma=0.0, mm=0.0,
           decay=0.0, rev=0, aux1=0.0, aux2=0.0, aux_word=5, update_time=EPOCH,
           reserved_words=(0, 0, 0, 0), reserved_real=0.0, drop_mark=0, tail=bytes(6)):
    raw = name.encode("latin-1")[:18].ljust(18, b"\0")
    out = raw + struct.pack("<hd4hdddddddd", year, day, *reserved_words, incl, raan, ecc, argp, ma,
                            reserved_real, mm, decay)
    out += struct.pack("<iddhiih", rev, aux1, aux2, aux_word, update_time, catalog, drop_mark) + tail
    assert len(out) == 138
    return out


def amsat_sum(text):
    return sum(1 if c == "-" else 2 if c == "+" else int(c) if c.isdigit() else 0 for c in text)


def amsat_set(name, catalog, year, day, elset, incl, raan, ecc, argp, ma, mm, decay, rev, checksum_delta=0):
    summed = [name, str(catalog), str(year), "%.8f" % day, str(elset), "%.8f" % incl, "%.8f" % raan,
              "%.8f" % ecc, "%.8f" % argp, "%.8f" % ma, "%.8f" % mm, "%.7e" % decay, "rev/day^2", str(rev)]
    checksum = sum(amsat_sum(t) for t in summed) + checksum_delta
    return ("Satellite: %s\r\nCatalog number: %d\r\nEpoch time:      %02d%012.8f\r\nElement set:     %d\r\n"
            "Inclination:       %.4f deg\r\nRA of node:      %.4f deg\r\nEccentricity:    %.7f\r\n"
            "Arg of perigee:  %.4f deg\r\nMean anomaly:    %.4f deg\r\nMean motion:   %.8f rev/day\r\n"
            "Decay rate:      %.2e rev/day^2\r\nEpoch rev:           %d\r\nChecksum:              %d\r\n\r\n"
            % (name, catalog, year, day, elset, incl, raan, ecc, argp, ma, mm, decay, rev, checksum))


def tle_check(line):
    total = 0
    for c in line[:68]:
        if c.isdigit():
            total += int(c)
        elif c == "-":
            total += 1
    return str(total % 10)


def tle_pair(catalog_text, year, day, decay_text, incl, raan, ecc_digits, argp, ma, mm, rev, bad_line2=False):
    line1 = "1 %5sU 98067A   %02d%012.8f %10s  00000-0  40000-4 0  9990" % (catalog_text, year, day, decay_text)
    line1 = line1[:68]
    line1 += tle_check(line1)
    line2 = "2 %5s %8.4f %8.4f %7s %8.4f %8.4f %11.8f%5d" % (catalog_text, incl, raan, ecc_digits, argp, ma, mm, rev)
    line2 = line2[:68]
    digit = tle_check(line2)
    if bad_line2:
        digit = str((int(digit) + 1) % 10)
    line2 += digit
    assert len(line1) == 69 and len(line2) == 69, (line1, line2)
    return line1, line2


WRITTEN = []  # the cases this run wrote, folded at its end


def write_case(name, program, args, inputs, expected, stdout, status=0):
    WRITTEN.append(name)
    folder = os.path.join(CASES, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "input"))
    os.makedirs(os.path.join(folder, "expected"))
    with open(os.path.join(folder, "program"), "w") as f:
        f.write(program + "\n")
    with open(os.path.join(folder, "args"), "w") as f:
        f.write("".join(a + "\n" for a in args))
    with open(os.path.join(folder, "epoch"), "w") as f:
        f.write("%d\n" % EPOCH)
    with open(os.path.join(folder, "expected_status"), "w") as f:
        f.write("%d\n" % status)
    with open(os.path.join(folder, "expected_stdout"), "wb") as f:
        f.write(stdout.encode("latin-1"))
    for file_name, data in inputs.items():
        with open(os.path.join(folder, "input", file_name), "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode("latin-1"))
    for file_name, data in expected.items():
        with open(os.path.join(folder, "expected", file_name), "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode("latin-1"))


def amsat_merge_case():
    # The database as the BBS keeps it, sorted by name. Its last record's reserved bytes are
    # what every set read from the bulletin inherits.
    old_ao10 = record("AO-10", 14129, 91, 100.0, incl=26.0, mm=2.05, aux1=7.5, aux2=8.5, aux_word=3,
                      update_time=1000, reserved_words=(1, 2, 3, 4), tail=b"\1\2\3\4\5\6")
    old_uo11 = record("UO-11", 14781, 91, 150.0, incl=98.0, mm=14.6, aux1=1.25, aux_word=4, update_time=2000)
    old_zz = record("ZZ-OLD", 99, 90, 1.0, update_time=3000, reserved_words=(-1, 7, 0, 9),
                    tail=b"ABCDEF")
    database = old_ao10 + old_uo11 + old_zz

    bulletin = "AMSAT ORBITAL ELEMENTS FOR THE MANNED SPACECRAFT\r\nRaw header line, skipped.\r\n\r\n"
    bulletin += amsat_set("AO-10", 14129, 91, 120.5, 123, 26.1234, 200.5, 0.6009622, 10.5, 350.25,
                          2.05881, -8.7e-07, 5678)
    bulletin += amsat_set("UO-11", 14781, 91, 140.0, 77, 97.8, 12.25, 0.0012, 45.0, 315.0, 14.69, 1.2e-05, 39000)
    bulletin += amsat_set("NEW-1", 20000, 91, 130.25, 5, 51.6, 1.0, 0.0005, 2.0, 3.0, 15.5, 0.0, 12)
    bulletin += amsat_set("BAD", 20001, 91, 131.0, 1, 10.0, 1.0, 0.1, 1.0, 1.0, 1.0, 0.0, 1, checksum_delta=1)
    bulletin += amsat_set("AO-10", 14129, 91, 110.0, 120, 26.0, 1.0, 0.5, 1.0, 1.0, 2.0, 0.0, 1)
    bulletin += "/EX\r\n\x1a"

    inherited = dict(reserved_words=(-1, 7, 0, 9), tail=b"ABCDEF")
    new_ao10 = record("AO-10", 14129, 91, 120.5, incl=26.1234, raan=200.5, ecc=0.6009622, argp=10.5, ma=350.25,
                      mm=2.05881, decay=-8.7e-07, rev=5678, aux1=7.5, aux2=0.0, aux_word=3, update_time=EPOCH,
                      **inherited)
    new_1 = record("NEW-1", 20000, 91, 130.25, incl=51.6, raan=1.0, ecc=0.0005, argp=2.0, ma=3.0, mm=15.5,
                   decay=0.0, rev=12, update_time=EPOCH, **inherited)
    expected_db = new_ao10 + new_1 + old_uo11 + old_zz

    stdout = (BANNER_EN + "Reading AMSAT format\nUpdate merging new list with old list\n"
              "\nreading file SATEL.dat\nSorting by catalog number.."
              "\nreading file: KEPS.txt\n"
              "\nn\xf81 AO-10\t ok\nn\xf82 UO-11\t ok\nn\xf83 NEW-1\t ok\nn\xf83 BAD\t bad CRC !"
              "\nn\xf84 AO-10\t ok"
              "\nSorting by catalog number...\nsearching for duplicate...\nsorting by name..."
              "\nData from 2 satellites over 4 have been updated" + DATE_EN)
    write_case("elmerge-amsat-merge", "elmerge", ["KEPS"],
               {"keps.txt": bulletin, "SATEL.DAT": database},
               {"keps.txt": bulletin, "SATEL.DAT": expected_db, "SATEL.BAK": database}, stdout)


def nasa_keep_bulletin_case():
    # A two-line file with names, one wrong check digit, an Alpha-5 catalog number, and a
    # database in lower case that is replaced under its own name; mode S drops ZZ-OLD.
    old_iss = record("ISS", 25544, 99, 300.0, aux1=2.5, aux_word=8, update_time=1000)
    old_zz = record("ZZ-OLD", 99, 90, 1.0, update_time=3000)
    database = old_iss + old_zz

    l1, l2 = tle_pair("25544", 26, 279.52713315, " .00012345", 51.6312, 120.1234, "0004567", 88.8, 271.3,
                      15.50123456, 12345)
    b1, b2 = tle_pair("43017", 26, 200.0, "-.00000045", 97.5, 10.0, "0010000", 1.0, 2.0, 14.9, 4321,
                      bad_line2=True)
    a1, a2 = tle_pair("A0001", 26, 100.5, " .00000001", 45.0, 90.0, "1234567", 180.0, 359.9, 1.00271234, 7)
    text = "ISS (ZARYA)\n%s\n%s\nFOX-1A (AO-85)\n%s\n%s\nA VERY LONG SATELLITE NAME\n%s\n%s\n" % (
        l1, l2, b1, b2, a1, a2)

    new_iss = record("ISS (ZARYA)", 25544, 26, 279.52713315, incl=51.6312, raan=120.1234, ecc=0.0004567,
                     argp=88.8, ma=271.3, mm=15.50123456, decay=0.00012345, rev=12345, aux1=2.5, aux_word=8,
                     update_time=EPOCH)
    new_alpha = record("A VERY LONG SATE", 100001, 26, 100.5, incl=45.0, raan=90.0, ecc=0.1234567, argp=180.0,
                       ma=359.9, mm=1.00271234, decay=0.00000001, rev=7, update_time=EPOCH)
    expected_db = new_alpha + new_iss

    stdout = (BANNER_FR + "Lecture format NASA avec CRC-10\nMise a jour en gardant seulement les satellites de la "
              "nouvelle liste\n\nlecture fichier SATEL.dat\ntri par num\x82ro catalogue."
              "\nlecture du fichier: nasa.tle\n"
              "n\xf81 ISS (ZARYA)\t ok\nn\xf82 FOX-1A (AO-85)\t erreur de CRC !\nn\xf82 A VERY LONG SATE\t ok\n"
              "\ntri par num\x82ro catalogue.\nrecherche de doublons.\ntri alphab\x82tique."
              "\nLes donn\x82" "es de 2 satellites sur 2 ont \x82t\x82 actualis\x82" "es" + DATE_FR)
    write_case("elfusion-nasa-keep-bulletin", "elfusion", ["nasa.tle", "/n", "/s"],
               {"nasa.tle": text, "satel.dat": database},
               {"nasa.tle": text, "satel.dat": expected_db, "SATEL.BAK": database}, stdout)


def usage_and_errors_cases():
    usage = ("Usage: ELMERGE [file name<.txt>] </option> </option>\n"
             "\nReading option:\t/a AMSAT format (default)\n\t\t\t/n NASA format"
             "\nUpdate option:\t/f merging new and old data (default)"
             "\n\t\t\t/u update only satellites present in the data base"
             "\n\t\t\t/s keep only satellites present in the input file\n\n<<767 satellites maximum>>\n")
    write_case("elmerge-usage", "elmerge", [], {}, {}, BANNER_EN + usage)
    write_case("elmerge-no-valid-mode", "elmerge", ["KEPS", "/x"], {"SATEL.DAT": b"x" * 138},
               {"SATEL.DAT": b"x" * 138},
               BANNER_EN + "Reading AMSAT format\nUpdate \nUpdate option not valid\n", status=1)
    too_many = record("X", 1, 91, 1.0) * 769
    write_case("elmerge-database-too-large", "elmerge", ["KEPS"], {"SATEL.DAT": too_many, "KEPS.TXT": "x"},
               {"SATEL.DAT": too_many, "KEPS.TXT": "x"},
               BANNER_EN + "Reading AMSAT format\nUpdate merging new list with old list\n\nreading file SATEL.dat"
               "\n To much satellites on file !\n or not enough memory fo the program.\n", status=1)


if __name__ == "__main__":
    amsat_merge_case()
    nasa_keep_bulletin_case()
    usage_and_errors_cases()
    fold_cases.fold(WRITTEN)
