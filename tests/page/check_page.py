#!/usr/bin/env python3
"""Opens a page of trafsum --html in headless Chromium, through the DevTools protocol on a
pipe (standard library only), and checks from the rendered page:
- the heat maps' cells carry the numbers of the JSON of the same run, for every report, port
  and total (an empty cell for 0, but "0" for a total of 0), a row for every date of the
  period (a quiet day empty), then the days outside it; hours run across at 1280 px and down
  at 390 px;
- the legend comes once, each section ends with a link back to the contents, and each report
  with connections shows its busiest hour;
- nothing was requested but the file itself;
- the page does not scroll sideways at 390 px;
- the dark palette applies under prefers-color-scheme: dark;
- with a history (its rows in the JSON), the trend's bars carry the connections and minutes
  of each of its weeks, total and per port, at most 12 weeks, this run's week last and marked;
  a week without a row of the port shows neither a bar nor a number;
- every number and date of the trend lies whole inside its chart and overlaps no other label
  and no bar, at 390 and 1280 px;
- the labels of the trend and of the hour bars stand out from what they are drawn on (in the
  screenshot) at 390 and 1280 px, in the light and the dark palette and under the browser's
  forced dark mode.
Saves full-page screenshots at 390 and 1280 px, the top 1000 px of each, and the top of the
page at 390 px in the dark palette.

usage: check_page.py <chromium> <page.HTML> <data.JSON> <screenshot folder> <name>
"""
import base64
import datetime
import fcntl
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import zlib

FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-extensions", "--remote-debugging-pipe"]


class Browser:
    def __init__(self, chromium, profile):
        to_browser = os.pipe()
        from_browser = os.pipe()
        # Chromium reads commands on descriptor 3 and writes answers on 4.
        high = [fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 100) for fd in (to_browser[0], from_browser[1])]
        flags = FLAGS + ["--user-data-dir=" + profile]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # the sandbox refuses to run as root

        def descriptors():
            os.dup2(high[0], 3)
            os.dup2(high[1], 4)

        self.process = subprocess.Popen([chromium] + flags + ["about:blank"], pass_fds=(3, 4),
                                        preexec_fn=descriptors, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        for fd in high + [to_browser[0], from_browser[1]]:
            os.close(fd)
        self.out = os.fdopen(to_browser[1], "wb")
        self.inp = os.fdopen(from_browser[0], "rb")
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None

    def _message(self):
        while b"\0" not in self.buffer:
            chunk = self.inp.read1(65536)
            if not chunk:
                raise RuntimeError("Chromium closed the DevTools pipe")
            self.buffer += chunk
        raw, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(raw)

    def call(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        self.out.write(json.dumps(message).encode() + b"\0")
        self.out.flush()
        while True:
            answer = self._message()
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer.get("result", {})
            self.events.append(answer)

    def wait_for(self, method):
        for i, event in enumerate(self.events):
            if event.get("method") == method:
                return self.events.pop(i)
        while True:
            event = self._message()
            if event.get("method") == method:
                return event
            self.events.append(event)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise RuntimeError(f"evaluation failed: {result['exceptionDetails']}")
        return result["result"]["value"]

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except RuntimeError:
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()


CELLS = """(() => {
  const out = {};
  for (const grid of document.querySelectorAll('div.heat')) {
    const key = grid.dataset.report + '/' + grid.dataset.table;
    const items = [...grid.children];
    const rows = [];
    for (let at = 26; at + 26 <= items.length; at += 26)
      rows.push([items[at].dataset.day, items[at].textContent,
                 items.slice(at + 1, at + 26).map(i => i.textContent)]);
    const first = items[27].getBoundingClientRect(), next = items[28].getBoundingClientRect();
    out[key] = {rows, across: next.left > first.left && Math.abs(next.top - first.top) < 1,
                down: next.top > first.top && Math.abs(next.left - first.left) < 1,
                shown: grid.getBoundingClientRect().width > 0};
  }
  return out;
})()"""

SECTIONS = """({legends: document.querySelectorAll('dl.legend').length,
  without_link: [...document.querySelectorAll('main > section')]
    .filter(s => !s.querySelector(':scope > p.top > a[href="#contents"]')).map(s => s.id),
  busiest: [...document.querySelectorAll('section.report')]
    .filter(s => s.querySelector('.busiest')).map(s => s.id)})"""

TREND = """[...document.querySelectorAll('svg.trend')].map(svg => {
  const box = e => { const b = e.getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; };
  return {
    port: svg.dataset.port, measure: svg.dataset.measure,
    shown: svg.getBoundingClientRect().width > 0,
    weeks: [...svg.querySelectorAll('g.week')].map(g => {
      const value = g.querySelector('text.value'), bar = g.querySelector('rect');
      return [g.dataset.from, g.dataset.count === undefined ? null : g.dataset.count,
              g.classList.contains('now'), value ? value.textContent : null,
              bar ? bar.getBoundingClientRect().height : null];
    }),
    chart: box(svg),
    labels: [...svg.querySelectorAll('text')].map(t => [t.textContent, ...box(t)]),
    bars: [...svg.querySelectorAll('g.week rect')].map(box),
  };
})"""

LAYOUT = """({scroll: document.documentElement.scrollWidth, inner: window.innerWidth,
  body: getComputedStyle(document.body).backgroundColor})"""


def period_dates(data):
    first = datetime.date.fromisoformat(data["period"]["from"])
    last = datetime.date.fromisoformat(data["period"]["to"])
    return [(first + datetime.timedelta(days=n)).isoformat() for n in range((last - first).days + 1)]


def expected_rows(data, table):
    """The page's rows: every date of the period (zeros for a quiet day), the log's days
    outside it, the overflow day, then the totals; each [day, cells as shown]."""
    def shown(row):
        return [str(n) if n else "" for n in row["hours"]] + [str(row["total"])]
    rows = []
    by_date = {row["date"]: row for row in table["days"] if not row.get("overflow")}
    period = period_dates(data) if data["days"] and not all(d["outlier"] for d in data["days"]) else []
    for date in period:
        row = by_date.get(date, {"hours": [0] * 24, "total": 0})
        rows.append([date, shown(row)])
    for index, row in enumerate(table["days"]):
        if row.get("overflow"):
            continue
        day = data["days"][index]
        if day["outlier"] or not period:
            rows.append([day["date"] or day["key"], shown(row)])
    rows += [["99", shown(row)] for row in table["days"] if row.get("overflow")]
    rows.append(["total", [str(n) for n in table["hour_totals"]] + [str(table["total"])]])
    return rows


def check_heat_maps(data, shown, width, failures):
    reports = data["reports"]
    if not any(r["scope"] == "port" for r in reports) or reports[-1]["scope"] != "total":
        failures.append("the data holds no port report or no total")
    checked = 0
    for report in reports:
        letter = "T" if report["scope"] == "total" else report["letter"]
        for table in ("connections", "forwards"):
            if table == "forwards" and report["forwards"]["total"] == 0:
                continue
            key = f"{letter}/{table}"
            if key not in shown:
                failures.append(f"{key}: no heat map on the page")
                continue
            grid = shown[key]
            got = [[day, cells] for day, _, cells in grid["rows"]]
            if got != expected_rows(data, report[table]):
                failures.append(f"{key}: cells differ from the JSON: {got}")
            turned = grid["down"] if width <= 640 else grid["across"]
            if not grid["shown"] or not turned:
                failures.append(f"{key}: not shown or not turned for {width} px: {grid}")
            checked += 1
    return checked


def check_sections(data, sections, failures):
    if sections["legends"] != 1:
        failures.append(f"{sections['legends']} legends, not one")
    if sections["without_link"]:
        failures.append(f"sections without a link back to the contents: {sections['without_link']}")
    busy = [r for r in data["reports"] if r["connections"]["total"] > 0]
    if len(sections["busiest"]) != len(busy):
        failures.append(f"busiest boxes in {sections['busiest']}, {len(busy)} reports with connections")


def check_trend(data, shown, width, failures):
    """Bars against the history's rows of the JSON: one chart per port and measure."""
    weeks = []
    for row in data["history"]:
        if row["from"] not in weeks:
            weeks.append(row["from"])
    if not weeks or len(weeks) > 12 or weeks[-1] != data["period"]["from"]:
        failures.append(f"history weeks {weeks}: at most 12, this run's last")
    ports = sorted({row["port"] for row in data["history"]}, key=lambda p: (p != "T", p))
    expected = {}
    for port in ports:
        for measure in ("connections", "minutes"):
            values = {row["from"]: row[measure] for row in data["history"] if row["port"] == port}
            expected[(port, measure)] = [
                [w, str(values[w]) if w in values else None, w == weeks[-1]] for w in weeks]
    got = {(chart["port"], chart["measure"]): chart for chart in shown}
    if sorted(got) != sorted(expected):
        failures.append(f"trend charts {sorted(got)}, expected {sorted(expected)}")
    for key, bars in expected.items():
        chart = got.get(key)
        if chart is None:
            continue
        if not chart["shown"]:
            failures.append(f"trend {key} not shown at {width} px")
        if [week[:3] for week in chart["weeks"]] != bars:
            failures.append(f"trend {key}: bars {chart['weeks']} differ from the JSON {bars}")
        for week in chart["weeks"]:
            if week[3] != week[1]:
                failures.append(f"trend {key}: week {week[0]} shows {week[3]!r} for {week[1]}")
            if week[1] is None and week[4] is not None:
                failures.append(f"trend {key}: week {week[0]} has no figure but a bar")
            if week[1] is not None and int(week[1]) > 0 and not week[4]:
                failures.append(f"trend {key}: week {week[0]} has no visible bar")
        check_trend_layout(key, chart, width, failures)
    return len(got)


def overlap(a, b):
    """Whether two boxes (left, top, right, bottom) share more than a hair."""
    return min(a[2], b[2]) - max(a[0], b[0]) > 0.05 and min(a[3], b[3]) - max(a[1], b[1]) > 0.05


def check_trend_layout(key, chart, width, failures):
    """Every label whole inside its chart, clear of every other label and of every bar."""
    frame = chart["chart"]
    labels = chart["labels"]
    for text, *box in labels:
        if box[0] < frame[0] - 0.05 or box[1] < frame[1] - 0.05 or box[2] > frame[2] + 0.05 \
                or box[3] > frame[3] + 0.05:
            failures.append(f"trend {key} at {width} px: {text!r} {box} reaches past the chart {frame}")
        for bar in chart["bars"]:
            if overlap(box, bar):
                failures.append(f"trend {key} at {width} px: {text!r} {box} covers a bar {bar}")
    for i, (text, *box) in enumerate(labels):
        for other, *other_box in labels[i + 1:]:
            if overlap(box, other_box):
                failures.append(f"trend {key} at {width} px: {text!r} and {other!r} overlap")


def png_pixels(data):
    """Rows of (r, g, b) of an 8-bit RGB or RGBA PNG, as Chromium's screenshots are."""
    width, height, depth, kind = int.from_bytes(data[16:20], "big"), \
        int.from_bytes(data[20:24], "big"), data[24], data[25]
    if depth != 8 or kind not in (2, 6) or data[28] != 0:
        raise RuntimeError(f"unexpected PNG: depth {depth}, colour type {kind}")
    at, compressed = 8, b""
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        if data[at + 4:at + 8] == b"IDAT":
            compressed += data[at + 8:at + 8 + length]
        at += 12 + length
    raw = zlib.decompress(compressed)
    step = 3 if kind == 2 else 4
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind_of_filter = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - step] if x >= step else 0
            up = previous[x]
            corner = previous[x - step] if x >= step else 0
            if kind_of_filter == 1:
                line[x] = (line[x] + left) & 255
            elif kind_of_filter == 2:
                line[x] = (line[x] + up) & 255
            elif kind_of_filter == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind_of_filter == 4:
                p = left + up - corner
                guess = min((abs(p - left), 0, left), (abs(p - up), 1, up), (abs(p - corner), 2, corner))[2]
                line[x] = (line[x] + guess) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, step)])
        previous = line
    return rows


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


LABELS = """(() => {
  const svg = document.querySelector(%s);
  if (!svg) return null;
  // In view, and no capture beyond it: that would drop the scroll bar and change the layout.
  svg.scrollIntoView({block: 'center'});
  const box = e => { const b = e.getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; };
  return {chart: box(svg), labels: [...svg.querySelectorAll('text')].map(t => [t.textContent, ...box(t)])};
})()"""

# The charts whose labels are checked, the first of each kind on the page.
CHARTS = (("trend", "svg.trend"), ("hour bars", "svg.bars"))

# How the page is looked at: each palette, and the browser darkening the page by force.
MODES = (("light", [], False), ("dark", [{"name": "prefers-color-scheme", "value": "dark"}], False),
         ("forced dark", [], True))


def check_label_contrast(browser, kind, selector, where, failures):
    """The labels of a chart against what they are drawn on: the contrast of the lightest and
    the darkest pixel of each label's box, in the screenshot. False without such a chart."""
    chart = browser.evaluate(LABELS % json.dumps(selector))
    if chart is None:
        return False
    frame = chart["chart"]
    scroll = browser.evaluate("[scrollX, scrollY]")
    shot = browser.call("Page.captureScreenshot", {
        "format": "png", "captureBeyondViewport": False,
        "clip": {"x": frame[0] + scroll[0], "y": frame[1] + scroll[1],
                 "width": frame[2] - frame[0], "height": frame[3] - frame[1], "scale": 1}})
    pixels = png_pixels(base64.b64decode(shot["data"]))
    worst = None
    for text, *box in chart["labels"]:
        left, top = int(box[0] - frame[0]), int(box[1] - frame[1])
        right, bottom = int(box[2] - frame[0]) + 1, int(box[3] - frame[1]) + 1
        seen = [luminance(p) for row in pixels[max(top, 0):bottom] for p in row[max(left, 0):right]]
        if not seen:
            continue
        contrast = (max(seen) + 0.05) / (min(seen) + 0.05)
        if worst is None or contrast < worst[0]:
            worst = (contrast, text)
    if worst is None or worst[0] < 3:
        failures.append(f"{kind} labels {where}: {worst} stands out too little")
    return True


def check_contrast(browser, url, data, failures):
    """Every chart's labels at both widths in every mode."""
    for mode, features, forced in MODES:
        browser.call("Emulation.setEmulatedMedia", {"features": features})
        browser.call("Emulation.setAutoDarkModeOverride", {"enabled": True} if forced else {})
        for width, height in ((390, 844), (1280, 900)):
            browser.call("Emulation.setDeviceMetricsOverride",
                         {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
            browser.call("Page.navigate", {"url": url})
            browser.wait_for("Page.loadEventFired")
            for kind, selector in CHARTS:
                found = check_label_contrast(browser, kind, selector, f"at {width} px, {mode}", failures)
                if not found and (kind != "trend" or "history" in data):
                    failures.append(f"no {kind} on the page to check at {width} px, {mode}")
    browser.call("Emulation.setAutoDarkModeOverride", {})
    browser.call("Emulation.setEmulatedMedia", {"features": []})


def main():
    chromium, page, data_file, shots, name = sys.argv[1:6]
    data = json.loads(pathlib.Path(data_file).read_text(encoding="utf-8"))
    url = pathlib.Path(page).resolve().as_uri()
    failures = []
    profile = tempfile.mkdtemp(prefix="vok-chromium-")
    browser = Browser(chromium, profile)
    try:
        target = browser.call("Target.createTarget", {"url": "about:blank"}, session=False)
        attached = browser.call("Target.attachToTarget",
                                {"targetId": target["targetId"], "flatten": True}, session=False)
        browser.session = attached["sessionId"]
        browser.call("Network.enable")
        browser.call("Page.enable")
        backgrounds = {}
        for width, height in ((390, 844), (1280, 900)):
            browser.call("Emulation.setDeviceMetricsOverride",
                         {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
            browser.call("Page.navigate", {"url": url})
            browser.wait_for("Page.loadEventFired")
            checked = check_heat_maps(data, browser.evaluate(CELLS), width, failures)
            if checked == 0:
                failures.append(f"no heat map checked at {width} px")
            check_sections(data, browser.evaluate(SECTIONS), failures)
            if "history" in data:
                check_trend(data, browser.evaluate(TREND), width, failures)
            elif "history" in name:
                failures.append("the data holds no history")
            layout = browser.evaluate(LAYOUT)
            if layout["scroll"] > layout["inner"]:
                failures.append(f"scrolls sideways at {width} px: {layout['scroll']} > {layout['inner']}")
            backgrounds["light"] = layout["body"]
            metrics = browser.call("Page.getLayoutMetrics")["cssContentSize"]
            shot = browser.call("Page.captureScreenshot", {
                "format": "png", "captureBeyondViewport": True,
                "clip": {"x": 0, "y": 0, "width": width, "height": metrics["height"], "scale": 1}})
            pathlib.Path(shots, f"{name}-{width}.png").write_bytes(base64.b64decode(shot["data"]))
            # The top of the page, as the documentation shows it.
            shot = browser.call("Page.captureScreenshot", {
                "format": "png", "captureBeyondViewport": True,
                "clip": {"x": 0, "y": 0, "width": width, "height": 1000, "scale": 1}})
            pathlib.Path(shots, f"{name}-{width}-top.png").write_bytes(base64.b64decode(shot["data"]))
        check_contrast(browser, url, data, failures)
        browser.call("Emulation.setEmulatedMedia",
                     {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        browser.call("Emulation.setDeviceMetricsOverride",
                     {"width": 390, "height": 844, "deviceScaleFactor": 1, "mobile": False})
        browser.call("Page.navigate", {"url": url})
        browser.wait_for("Page.loadEventFired")
        dark = browser.evaluate(LAYOUT)["body"]
        if dark == backgrounds["light"]:
            failures.append(f"no dark palette: the background stays {dark}")
        shot = browser.call("Page.captureScreenshot", {"format": "png"})
        pathlib.Path(shots, f"{name}-390-dark.png").write_bytes(base64.b64decode(shot["data"]))

        requested = [e["params"]["request"]["url"] for e in browser.events
                     if e.get("method") == "Network.requestWillBeSent"]
        others = [u for u in requested if u.split("#")[0] != url]
        if not requested:
            failures.append("the network log shows no request at all")
        if others:
            failures.append(f"requests besides the page itself: {others}")
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)
    for failure in failures:
        print(failure)
    print(f"{name}: {'FAILED' if failures else 'ok'} ({len(failures)} faults); screenshots in {shots}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
