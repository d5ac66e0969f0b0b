#!/usr/bin/env python3
"""Writes the report-* cases of tests/e2e/cases: their LOGVOK.CNF, logs and expected reports.

The expected reports are laid out here from the report format itself (column by column), and
filled with the counts that each case's log must give, worked out by hand for the small
logs and by rule for the generated ones. Nothing here runs the program.

Run from anywhere: python3 tests/e2e/tools/make_report_cases.py
"""

import calendar
import pathlib
import re
import shutil

import fold_cases

ROOT = pathlib.Path(__file__).resolve().parents[3]
CASES = ROOT / "tests" / "e2e" / "cases"

# ---------------------------------------------------------------------------------------
# Texts: read from the two tables the programs are built with, so the cases follow them.

def read_texts(language):
    source = (ROOT / "texts" / f"report_texts_{language}.cc").read_text(encoding="ascii")
    texts = {}
    for name, literal in re.findall(r'\.(\w+) = ("(?:[^"\\]|\\.)*")', source):
        texts[name] = bytes(literal[1:-1], "ascii").decode("unicode_escape")
    block = re.search(r"\.legend_functions = \{(.*?)\}", source, re.S).group(1)
    texts["legend_functions"] = [
        bytes(q[1:-1], "ascii").decode("unicode_escape")
        for q in re.findall(r'"(?:[^"\\]|\\.)*"', block)
    ]
    assert len(texts["legend_functions"]) == 16
    texts["others"] = "Others" if language == "en" else "Autres"
    return texts

# ---------------------------------------------------------------------------------------
# Formatting rules.

def number_field(value, width):
    text = str(value)
    return text.rjust(width) if len(text) < width else text[:width]

def right_text(text, width):
    return text.rjust(width) if len(text) < width else text[:width]

def padded_number(value, width):
    return str(value).rjust(width)

def text_field(text, width):
    return text.ljust(width)[:width]

def minutes_text(minutes):
    hours = minutes // 60
    return padded_number(hours, 3) + " H " + padded_number(minutes - 60 * hours, 2)

def cell(count, width):
    return right_text(".", width) if count == 0 else number_field(count, width)

def percentage(part, whole):
    return 0 if whole == 0 else 100 * part // whole

def mean(total, count):
    return 0 if count == 0 else total // count

def dd_mm(key):
    return key[2:4] + "/" + key[0:2]

DAY_RULER = "-- " * 25 + "----"
PARTNER_RULER = "----------+" + "-----------+" * 4 + "-----------"
FUNCTIONS_RULER = "------  ----- " + " ".join(["---"] * 16)
FN_NBC, FN_XB, FN_XD, FN_XT, FN_XE, FN_XI, FN_XF_MK, FN_ME, FN_ML = range(9)
FN_DR, FN_DE, FN_DL, FN_YE, FN_YL, FN_YR, FN_YC = range(9, 16)

# ---------------------------------------------------------------------------------------
# One report's data, in the report's half of the store.

class Report:
    def __init__(self, **fields):
        self.port = None            # port index of a port's report, None over all ports
        self.callsign = ""
        self.port_names = [""] + [str(i) for i in range(1, 9)]
        self.port_descriptions = [""] + [" "] * 8
        self.home_area = ""
        self.year = "1991"
        self.days = []              # day keys MMDD, in the order of the day list
        self.overflow_day = False   # day row 37 ("9999") in use
        self.connections = {}       # (day row 1..37, hour) -> count
        self.forwards = {}          # (day row 1..37, hour) -> count
        self.users = []             # the sorted user list: names
        self.user_overflow = False  # entry 300 named
        self.user_seconds = {}      # name (or "*" for entry 300) -> seconds
        self.user_counts = {}       # name (or "*") -> {function: count}
        self.killed = 0
        self.counters = [0, 0, 0, 0]  # forwarded, received forward, received reverse, refused
        self.origins = (0, 0, 0, 0)   # home, home bulletins, foreign, foreign bulletins
        self.partners = []          # in table order: (name, recv n, recv bytes, sent n, sent bytes, eff bytes, eff s)
        self.partner_overflow = None  # the data of entry 40 when the table overflowed
        self.port_minutes = {}      # port index -> minutes (report over all ports)
        self.last_port = 0
        self.line_count = 0
        self.__dict__.update(fields)

    @property
    def per_port(self):
        return self.port is not None

def day_hour_table(texts, report, table, out):
    out.append(texts["day_hour_header"])
    rows = [(key[2:4], i + 1) for i, key in enumerate(report.days)]
    if report.overflow_day:
        rows.append(("99", 37))
    totals = [0] * 24
    for label, row in rows:
        counts = [table.get((row, h), 0) for h in range(24)]
        out.append(label + "".join(cell(c, 3) for c in counts) + number_field(sum(counts), 5))
        totals = [a + b for a, b in zip(totals, counts)]
    out.append(DAY_RULER)
    out.append("Tt" + "".join(number_field(totals[h], 6) for h in range(1, 24, 2)))
    out.append(number_field(totals[0], 5) + "".join(number_field(totals[h], 6) for h in range(2, 23, 2))
               + number_field(sum(totals), 8))
    out.append(" ")

def render(texts, r):
    out = []
    t = texts
    # Title block.
    title = t["title_start"] + r.callsign + t["title_bbs_for"]
    if r.per_port:
        title += t["title_port"] + r.port_names[r.port] + " " + r.port_descriptions[r.port] + "."
    else:
        title += t["title_all_ports"]
    period = t["period_start"] + dd_mm(r.days[0]) + t["period_to"] + dd_mm(r.days[-1]) + "/" + r.year + "."
    out += [" ", title, " ", t["table_heading"], " ", period, " "]
    day_hour_table(t, r, r.connections, out)

    # Connection summary.
    minutes = sum(r.user_seconds.values()) // 60
    connections = sum(c.get(FN_NBC, 0) for c in r.user_counts.values())
    active = sum(1 for u in r.users if r.user_counts.get(u, {}).get(FN_NBC, 0) != 0)
    out.append(t["total_time_start"] + number_field(minutes, 6) + t["minutes_open"] + minutes_text(minutes)
               + t["total_time_end"])
    if not r.per_port:
        for p in range(r.last_port + 1):
            m = r.port_minutes.get(p, 0)
            if m > 0:
                out.append(t["port_time_start"] + text_field(r.port_descriptions[p], 22) + t["port_time_colon"]
                           + padded_number(m, 6) + t["minutes_open"] + minutes_text(m)
                           + t["port_time_hours_end"] + padded_number(percentage(m, minutes), 3)
                           + t["port_time_end"])
    out.append(t["mean_time_start"] + number_field(mean(minutes, connections), 6) + t["mean_time_end"])
    out.append(t["user_time_start"] + number_field(mean(minutes, active), 6) + t["user_time_end"])
    out.append(t["messages_killed_start"] + number_field(r.killed, 6))
    read = sum(c.get(FN_ML, 0) for c in r.user_counts.values())
    out.append(t["messages_read_start"] + number_field(read, 6))
    users_text = str(active)
    if not r.per_port and active == 299 and r.user_overflow:
        users_text = ">" + users_text
    out.append(t["users_start"] + right_text(users_text, 6))
    if not r.per_port:
        out.append(t["log_lines_start"] + number_field(r.line_count, 6))
    out.append(" ")

    # Forwarding.
    if sum(r.forwards.values()) > 0:
        out += [t["forwards_heading"], " "]
        day_hour_table(t, r, r.forwards, out)
    for name, value in zip(["forwarded_start", "received_forward_start", "received_reverse_start",
                            "refused_start"], r.counters):
        out.append(t[name] + number_field(value, 8))
    out.append(" ")
    if not r.per_port:
        home, home_b, foreign, foreign_b = r.origins
        ph = percentage(home, home + foreign)
        bh = percentage(home_b, home)
        bf = percentage(foreign_b, foreign)
        out += ["", padded_number(home + foreign, 5) + t["received_detail"], ""]
        out.append(padded_number(home, 5) + t["home_origin"] + r.home_area + " (" + padded_number(ph, 2) + "%) :")
        out.append(padded_number(home_b, 5) + " (" + padded_number(bh, 2) + "%)" + t["bulletins_and"]
                   + str(home - home_b) + " (" + padded_number(100 - bh, 2) + "%)" + t["personal_messages"])
        out.append("")
        out.append(padded_number(foreign, 5) + t["foreign_origin"] + " (" + padded_number(100 - ph, 2) + "%) :")
        out.append(padded_number(foreign_b, 5) + " (" + padded_number(bf, 2) + "%)" + t["bulletins_and"]
                   + str(foreign - foreign_b) + " (" + padded_number(100 - bf, 2) + "%)" + t["personal_messages"])
        out += ["", ""]

    def partner_row(p, name=None):
        pname, rn, rb, sn, sb, eb, es = p
        if rn + sn == 0:
            return
        rate = number_field(eb * 8 // es, 8) if eb > 0 and es > 0 else "  nc"
        out.append("  " + text_field(name or pname, 8) + ":" + number_field(rn, 9) + "  :" + number_field(rb, 9)
                   + "  :" + number_field(sn, 9) + "  :" + number_field(sb, 9) + "  :" + rate)

    if sum(p[1] + p[3] for p in r.partners) != 0:
        out += [t["partner_heading_1"], t["partner_heading_2"], PARTNER_RULER]
        for p in r.partners:
            partner_row(p)
        if not r.per_port and r.partner_overflow is not None:
            partner_row(r.partner_overflow, t["others"])
    out.append(" ")
    if r.per_port and r.partner_overflow is not None:
        out += [t["forwarded_calls_overflow"], " "]

    # Main functions table.
    out += [t["functions_heading"], " ",
            t["functions_columns_first"] + ("X.F" if r.per_port else "M.K") + t["functions_columns_last"],
            FUNCTIONS_RULER]

    def user_row(key, name):
        counts = r.user_counts.get(key, {})
        m = r.user_seconds.get(key, 0) // 60
        out.append(text_field(name, 6) + right_text("<1" if m == 0 else str(m), 7)
                   + "".join(cell(counts.get(f, 0), 4) for f in range(16)))

    listed = 0
    for u in r.users:
        if r.user_counts.get(u, {}).get(FN_NBC, 0) != 0:
            user_row(u, u)
            listed += 1
    if not r.per_port and r.user_overflow:
        user_row("*", t["others"])
    out.append(FUNCTIONS_RULER)
    totals = [sum(c.get(f, 0) for c in r.user_counts.values()) for f in range(16)]
    out.append("Total:" + number_field(minutes, 7) + "".join(number_field(totals[f], 8) for f in range(1, 16, 2)))
    out.append(number_field(listed, 6) + "   " + "".join(number_field(totals[f], 8) for f in range(0, 16, 2)))
    out.append(" ")
    if r.per_port and r.user_overflow:
        out += [t["users_overflow"], " "]

    # Legend.
    out += [t["legend_title"], " ", t["legend_time"]]
    for f in range(16):
        out.append(t["legend_messages_killed"] if f == FN_XF_MK and not r.per_port else t["legend_functions"][f])
    out.append(" ")
    return "".join(line + "\r\n" for line in out).encode("cp437")

# ---------------------------------------------------------------------------------------
# Writing a case.

def crlf(lines):
    return "".join(line + "\r\n" for line in lines).encode("cp437")

WRITTEN = []  # the cases this run wrote, folded at its end


def write_case(name, program, args, inputs, reports, epoch=None, replaced=None):
    """`replaced`: files of the input that a report replaces, so they are not expected."""
    WRITTEN.append(name)
    case = CASES / name
    if case.exists():
        shutil.rmtree(case)
    (case / "input").mkdir(parents=True)
    (case / "expected").mkdir()
    (case / "program").write_text(program + "\n")
    (case / "args").write_text("".join(a + "\n" for a in args))
    (case / "expected_status").write_text("0\n")
    if epoch is not None:
        (case / "epoch").write_text(f"{epoch}\n")
    texts = read_texts("fr" if program.endswith("-fr") else "en")
    for file_name, data in inputs.items():
        (case / "input" / file_name).write_bytes(data)
        (case / "expected" / file_name).write_bytes(data)
    for file_name, data in (replaced or {}).items():
        (case / "input" / file_name).write_bytes(data)
    for file_name, report in reports.items():
        (case / "expected" / file_name).write_bytes(render(texts, report))


# ---------------------------------------------------------------------------------------
# report-one-port: the console port "@" only, a log of the last days of December written in
# January (the year comes from the clock), a connection across midnight and one left open;
# an older report in lower case is replaced.

def one_port_case():
    config = crlf(["F6XYZ BBS", "Console,Sysop", "***", "YES", "F,TK", "France"])
    log = crlf([
        "123023590000C@ SYSOP",
        "123100010000XB",             # 120 s across midnight
        "123110000001C@ SYSOP",
        "123110003001MR 12 F:F6ABC",
        "123110004001MK 12",
        "123110010001MS 1235B F:F6ABC",  # a home bulletin
        "123110015001MS 1236P F:ON4XX",  # a foreign personal message
        "123110020001XD",             # 120 s
        "123114000002C@ SYSOP",
        "123114003002DDIR",
        "123114040002YYD",
        "123114050002YU",             # the log ends here: channel 2 is credited 300 s
    ])
    sysop = {FN_NBC: 3, FN_XB: 1, FN_XD: 1, FN_ME: 2, FN_ML: 1, FN_DR: 1, FN_YE: 1, FN_YL: 1}
    common = dict(callsign="F6XYZ", port_names=["Console"] + [str(i) for i in range(1, 9)],
                  port_descriptions=["Sysop"] + [" "] * 8, home_area="France", year="2027",
                  days=["1230", "1231"], connections={(1, 23): 1, (2, 10): 1, (2, 14): 1},
                  users=["SYSOP"], user_seconds={"SYSOP": 540}, killed=1)
    port = Report(port=0, user_counts={"SYSOP": sysop}, **common)
    total = Report(user_counts={"SYSOP": {**sysop, FN_XF_MK: 1}}, origins=(1, 1, 1, 0),
                   port_minutes={0: 9}, last_port=0, line_count=12, **common)
    write_case("report-one-port", "trafsum", ["voklog.52"],
               {"LOGVOK.CNF": config, "VOKLOG.52": log}, {"LOG.@": port, "LOG.T": total},
               epoch=calendar.timegm((2027, 1, 4, 9, 0, 0)),
               replaced={"log.t": b"an older report, longer than the new one" * 200})


# ---------------------------------------------------------------------------------------
# report-ports-fr: the French build, ports "@" and "B" with "A" between them unused, reports
# named after the log, four users (so sorted), a time under a minute, a forced disconnection.

def ports_case():
    config = crlf(["F6XYZ", "Console,Sysop", "VHF,1200 bds", "UHF,9600 bds", "***", "OUI", "F,TK", "France"])
    log = crlf([
        "030508000000C@ SYSOP",
        "030508100000XB",             # SYSOP 600 s
        "030509000001CB F6DDD-1",
        "030509000002CB F1AAA-3",
        "030509003001XT",             # F6DDD 30 s
        "030509100002XI",             # F1AAA 600 s
        "030610000003CB F6DDD-1",
        "030610000004CB TK5ZZ-2",
        "030610050003XE",             # F6DDD 300 s
        "030611000004XF",             # TK5ZZ 3600 s, forced by the SYSOP
        "030612000005CB F1AAA-3",
        "030612300005MR 1 F:F6XYZ",   # the end of the log: F1AAA is credited 1800 s
    ])
    users = ["F1AAA", "F6DDD", "SYSOP", "TK5ZZ"]
    common = dict(callsign="F6XYZ", port_names=["Console", "VHF", "UHF"] + [str(i) for i in range(3, 9)],
                  port_descriptions=["Sysop", "1200 bds", "9600 bds"] + [" "] * 6, home_area="France",
                  days=["0305", "0306"], users=users)
    sysop = dict(connections={(1, 8): 1}, user_seconds={"SYSOP": 600},
                 user_counts={"SYSOP": {FN_NBC: 1, FN_XB: 1}})
    port_b = dict(connections={(1, 9): 2, (2, 10): 2, (2, 12): 1},
                  user_seconds={"F6DDD": 330, "F1AAA": 2400, "TK5ZZ": 3600},
                  user_counts={"F6DDD": {FN_NBC: 2, FN_XT: 1, FN_XE: 1},
                               "F1AAA": {FN_NBC: 2, FN_XI: 1, FN_ML: 1},
                               "TK5ZZ": {FN_NBC: 1, FN_XF_MK: 1}})
    total_counts = {**sysop["user_counts"], **port_b["user_counts"], "TK5ZZ": {FN_NBC: 1}}
    reports = {
        "VOKLOG.@": Report(port=0, **sysop, **common),
        "VOKLOG.A": Report(port=1, **common),
        "VOKLOG.B": Report(port=2, **port_b, **common),
        "VOKLOG.T": Report(connections={(1, 8): 1, (1, 9): 2, (2, 10): 2, (2, 12): 1},
                           user_seconds={**sysop["user_seconds"], **port_b["user_seconds"]},
                           user_counts=total_counts, port_minutes={0: 10, 1: 0, 2: 105}, last_port=2,
                           line_count=12, **common),
    }
    write_case("report-ports-fr", "trafsum-fr", ["voklog.10", "$NAME$"],
               {"LOGVOK.CNF": config, "VOKLOG.10": log}, reports)


# ---------------------------------------------------------------------------------------
# report-forwarding and report-forwarding-fr: two days, four partner BBSs on port "A" (so
# the table is sorted), home and foreign origins, bulletins, sizes, one forwarding-only
# connection with a rate and partners whose links did other things ("  nc").

def forwarding_cases():
    config = crlf(["F6XYZ BBS", "Console,Sysop", "VHF,1200 bds", "***", "YES", "F,TK", "France"])
    log = crlf([
        "031208000000C@ SYSOP",
        "031208050000MS 100B F:F6XYZ [1200]",      # home bulletin
        "031208100000XB",                          # SYSOP 600 s
        "031209000001CA F6AAA-1",
        "031209001001MW 101B F:F5ABC [5000] TO:ALL",  # home bulletin
        "031209002001MW 102P F:ON4XX [3000]",      # foreign personal
        "031209003001M> 50 [4000]",
        "031209010001XB",                          # F6AAA 60 s, forwarding only: 12000 bytes
        "031210000002CA F1ZZZ-2",
        "031210010002M< 103B F:TK5AB [500]",       # home bulletin
        "031210020002MR 5",                        # reading a message: no rate from this link
        "031210030002MN 104",
        "031210100002XD",                          # F1ZZZ 600 s
        "031311000003CA F6AAA-1",
        "031311010003MF 60",                       # no size
        "031311020003XB",                          # F6AAA 120 s, no bytes: no rate
        "031312000004CA F6CCC-1",
        "031312010004M> 70 [3000]",
        "031312020004MK 7",
        "031312030004XT",                          # F6CCC 180 s
        "031313000005CA F6BBB-1",
        "031313010005MW 105P F:F6XYZ [abc]",       # home personal, a size that is no number
        "031313020005DGET",
        "031313050005XI",                          # F6BBB 300 s
        "031314000006CA F6DDD-2",
        "031314100006DPUT",                        # the end: F6DDD is credited 600 s
    ])
    users = ["F1ZZZ", "F6AAA", "F6BBB", "F6CCC", "F6DDD", "SYSOP"]
    common = dict(callsign="F6XYZ", port_names=["Console", "VHF"] + [str(i) for i in range(2, 9)],
                  port_descriptions=["Sysop", "1200 bds"] + [" "] * 7, home_area="France",
                  days=["0312", "0313"], users=users)
    console = dict(connections={(1, 8): 1}, user_seconds={"SYSOP": 600},
                   user_counts={"SYSOP": {FN_NBC: 1, FN_XB: 1, FN_ME: 1}})
    a_counts = {"F6AAA": {FN_NBC: 2, FN_XB: 2, FN_ME: 2},
                "F1ZZZ": {FN_NBC: 1, FN_XD: 1, FN_ME: 1, FN_ML: 1},
                "F6CCC": {FN_NBC: 1, FN_XT: 1},
                "F6BBB": {FN_NBC: 1, FN_XI: 1, FN_ME: 1, FN_DL: 1},
                "F6DDD": {FN_NBC: 1, FN_DE: 1}}
    port_a = dict(connections={(1, 9): 1, (1, 10): 1, (2, 11): 1, (2, 12): 1, (2, 13): 1, (2, 14): 1},
                  forwards={(1, 9): 3, (1, 10): 1, (2, 11): 1, (2, 12): 1, (2, 13): 1},
                  user_seconds={"F6AAA": 180, "F1ZZZ": 600, "F6CCC": 180, "F6BBB": 300, "F6DDD": 600},
                  killed=1, counters=[3, 3, 1, 1],
                  partners=[("F1ZZZ", 1, 500, 0, 0, 0, 0),
                            ("F6AAA", 2, 8000, 2, 4000, 12000, 60),
                            ("F6BBB", 1, 0, 0, 0, 0, 0),
                            ("F6CCC", 0, 0, 1, 3000, 0, 0)])
    total = dict(port_a, connections={**console["connections"], **port_a["connections"]},
                 user_seconds={**console["user_seconds"], **port_a["user_seconds"]},
                 user_counts={**console["user_counts"], **a_counts, "F6CCC": {FN_NBC: 1, FN_XT: 1, FN_XF_MK: 1}},
                 origins=(4, 3, 1, 0), port_minutes={0: 10, 1: 31}, last_port=1, line_count=26)
    reports = {
        "LOG.@": Report(port=0, **console, **common),
        "LOG.A": Report(port=1, user_counts=a_counts, **port_a, **common),
        "LOG.T": Report(**total, **common),
    }
    inputs = {"LOGVOK.CNF": config, "VOKLOG.11": log}
    write_case("report-forwarding", "trafsum", ["VOKLOG.11"], inputs, reports)
    write_case("report-forwarding-fr", "trafsum-fr", ["VOKLOG.11"], inputs, reports)


# ---------------------------------------------------------------------------------------
# report-overflow and report-overflow-fr, a generated log: 42 partner BBSs (3 beyond the
# table), 353 distinct users (54 beyond the list) and 40 days (4 beyond the list). On port
# "A", connection k is made on day k // 9 at hour k % 24 and lasts 60 s; the partners, first
# in the log and named in reverse order so that the table must be sorted, each bring one
# message of 1000 bytes. A last user connects on port "B", after the partner table has
# overflowed, with no partner and no user of the list.

PARTNERS = 42
PLAIN_USERS = 310

def overflow_day_key(day):
    return "01%02d" % (day + 1) if day < 31 else "02%02d" % (day - 30)

def overflow_cases():
    config = crlf(["F6XYZ BBS", "Console,Sysop", "VHF,1200 bds", "UHF,9600 bds", "***", "YES", "F,TK",
                   "France"])
    calls = ["P%02d" % (PARTNERS - 1 - j) for j in range(PARTNERS)] + \
            ["U%04d" % (i + 1) for i in range(PLAIN_USERS)]
    lines = []
    connections, forwards = {}, {}
    for k, call in enumerate(calls):
        day, hour = k // 9, k % 24
        stamp = overflow_day_key(day) + "%02d" % hour
        row = day + 1 if day < 36 else 37
        connections[(row, hour)] = connections.get((row, hour), 0) + 1
        lines.append(stamp + "000001CA " + call + "-1")
        if k < PARTNERS:
            origin = "F:F6ABC" if k % 2 == 0 else "F:ON4XX"
            kind = "B" if k % 2 == 0 else "P"
            lines.append(stamp + "003001MW 1" + kind + " " + origin + " [1000]")
            forwards[(row, hour)] = forwards.get((row, hour), 0) + 1
        lines.append(stamp + "010001XB")
    lines += ["020923000002CB U9999-1", "020923010002XB"]  # day row 37, hour 23, port "B"
    log = crlf(lines)

    listed = calls[:299]
    lumped = calls[299:]
    users = sorted(listed)
    counts = {call: {FN_NBC: 1, FN_XB: 1} for call in listed}
    for call in calls[:PARTNERS]:
        counts[call][FN_ME] = 1
    counts["*"] = {FN_NBC: len(lumped), FN_XB: len(lumped)}
    seconds = {call: 60 for call in listed}
    seconds["*"] = 60 * len(lumped)
    partners = sorted((call, 1, 1000, 0, 0, 1000, 60) for call in calls[:39])
    others = ("", PARTNERS - 39, 1000 * (PARTNERS - 39), 0, 0, 0, 0)
    common = dict(callsign="F6XYZ",
                  port_names=["Console", "VHF", "UHF"] + [str(i) for i in range(3, 9)],
                  port_descriptions=["Sysop", "1200 bds", "9600 bds"] + [" "] * 6, home_area="France",
                  days=[overflow_day_key(d) for d in range(36)], overflow_day=True,
                  users=users, user_overflow=True)
    port_a = dict(connections=connections, forwards=forwards, user_counts=counts, user_seconds=seconds,
                  counters=[0, PARTNERS, 0, 0], partners=partners, partner_overflow=others)
    port_b = dict(connections={(37, 23): 1}, user_counts={"*": {FN_NBC: 1, FN_XB: 1}},
                  user_seconds={"*": 60}, partner_overflow=others)
    total = dict(port_a, connections={**connections, (37, 23): connections.get((37, 23), 0) + 1},
                 user_counts={**counts, "*": {FN_NBC: len(lumped) + 1, FN_XB: len(lumped) + 1}},
                 user_seconds={**seconds, "*": 60 * (len(lumped) + 1)},
                 origins=(PARTNERS // 2, PARTNERS // 2, PARTNERS // 2, 0),
                 port_minutes={1: len(calls), 2: 1}, last_port=2, line_count=len(lines))
    reports = {
        "LOG.@": Report(port=0, **common),
        "LOG.A": Report(port=1, **port_a, **common),
        "LOG.B": Report(port=2, **port_b, **common),
        "LOG.T": Report(**total, **common),
    }
    inputs = {"LOGVOK.CNF": config, "VOKLOG.12": log}
    write_case("report-overflow", "trafsum", ["VOKLOG.12"], inputs, reports)
    write_case("report-overflow-fr", "trafsum-fr", ["VOKLOG.12"], inputs, reports)


if __name__ == "__main__":
    one_port_case()
    ports_case()
    forwarding_cases()
    overflow_cases()
    fold_cases.fold(WRITTEN)
