#!/usr/bin/python3
"""The page in headless Chromium:
- its time from a scroll bar change to the repainted picture: the "poloha objektu" bar set back
  and forth between two positions through its own setter with every box ticked, as the
  desktop's event case sets its bar's value. Prints "web/<lens>/event <nanoseconds per change>"
  per lens.
- the same change (what a finger's drag of the bar does per move) in the stacked layout of a
  phone (390 x 844) against the plain layout at 100 % (1100 x 800), at device pixel ratios 1
  and 3. Prints a ratio row "page:_stacked_/_plain_change,_ratio_R RATIO GOAL" for each.
- its time from opening the file to the first picture, against the time the same browser takes
  to load a plain HTML file of the same size, opened in turns: warm (one browser opening both
  again and again) and cold (each opening in a browser just started). Prints the medians and a
  ratio row "page:_first_picture_/_plain_file_of_its_size,_warm RATIO GOAL", and the same cold.

usage: web_bench.py PAGE"""
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "browser"))
os.environ["VIRESKA_PAGE"] = os.path.abspath(sys.argv[1])

from browser import Browser  # noqa: E402

CHANGES = 200
RUNS = 9

# Each change goes through the bar's own setter, which moves its thumb and runs the change, as
# the desktop's setValue does; reading a pixel back waits until the picture holds the new
# drawing.
TIMED = """
const [bar, canvas, changes] = arguments;
const ctx = canvas.getContext("2d");
const start = bar.value();
const t0 = performance.now();
for (let i = 0; i < changes; ++i) {
  bar.setTo(i % 2 ? start : start + 1);
  ctx.getImageData(0, 0, 1, 1);
}
return (performance.now() - t0) * 1e6 / changes;
"""


STACKED_GOAL = 1.2
LOADS = 9
COLD_LOADS = 5
LOAD_GOAL = 1.5

# Marks when the page says it is ready (its first picture shown), from before its first script.
READY_MARK = """
new MutationObserver(() => {
  if (document.documentElement.dataset.ready === "1" && !performance.getEntriesByName("ready").length)
    performance.mark("ready");
}).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-ready"] });
"""


def load_time(b, path, page):
    """Milliseconds from the start of navigation: the page to its first picture, a plain file
    to its load event. `b` marks the page's readiness (`marking`)."""
    b.driver.get("about:blank")
    b.driver.get("file://" + path)
    for _ in range(400):
        t = b.js("const r = performance.getEntriesByName('ready')[0];"
                 "const n = performance.getEntriesByType('navigation')[0];"
                 "return arguments[0] ? r && r.startTime : n.loadEventEnd || 0", page)
        if t:
            return t
        time.sleep(0.01)
    raise AssertionError("%s did not load" % path)


def marking(b):
    b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": READY_MARK})
    return b


def load_times(b, cold):
    """The medians of the page's and a plain file of its size's load_time, opened in turns:
    LOADS times each in `b`, or COLD_LOADS times each in a browser started for the opening."""
    page = os.environ["VIRESKA_PAGE"]
    with tempfile.TemporaryDirectory() as tmp:
        plain = os.path.join(tmp, "plain.html")
        head = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>-</title></head>" \
               "<body><p>-</p><!--"
        tail = "--></body></html>"
        with open(plain, "w") as f:
            f.write(head + "-" * (os.path.getsize(page) - len(head) - len(tail)) + tail)
        times = {"page": [], "plain": []}
        if not cold:
            marking(b)
        for _ in range(COLD_LOADS if cold else LOADS):
            for kind, path in (("page", page), ("plain", plain)):
                fresh = marking(Browser(1)) if cold else b
                try:
                    times[kind].append(load_time(fresh, path, kind == "page"))
                finally:
                    if cold:
                        fresh.quit()
    return statistics.median(times["page"]), statistics.median(times["plain"])


def change_time(b, lens=0):
    """Median nanoseconds per change of the bench's "poloha objektu" bar."""
    bar = b.control("ScrollBar2", lens)
    canvas = b.driver.find_element("css selector", "#form%d canvas" % (lens + 1))
    b.js(TIMED, bar, canvas, 400)  # warm-up: the WebAssembly compiled at its top tier
    return statistics.median(b.js(TIMED, bar, canvas, CHANGES) for _ in range(RUNS))


def stacked_against_plain(b, ratio):
    """The converging bench's change in the stacked layout over the same in the plain one, the
    two measured in turns."""
    times = {"compact": [], "zoom": []}
    for _ in range(3):
        for width, height, mobile in ((390, 844, True), (1100, 800, False)):
            b.emulate(width, height, ratio, mobile)
            b.open("#lens=converging&objx=300&objy=155&fx=400&show=p1,p2,p3,obraz,info")
            layout = b.js("return document.documentElement.dataset.layout")
            times[layout].append(change_time(b))
    b.unemulate()
    return statistics.median(times["compact"]) / statistics.median(times["zoom"])


def main():
    b = Browser(1)
    try:
        b.open("#lens=converging&objx=300&objy=155&fx=400&show=p1,p2,p3,obraz,info")
        for lens in (0, 1):
            if lens:
                b.control("BitBtn2").click()
                for name in ("CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"):
                    b.control(name, 1).click()
            print("web/%s/event %.0f" % ("diverging" if lens else "converging",
                                         change_time(b, lens)))
        for ratio in (1, 3):
            print("page:_stacked_/_plain_change,_ratio_%d %.2f %.1f"
                  % (ratio, stacked_against_plain(b, ratio), STACKED_GOAL))
        for cold in (False, True):
            page, plain = load_times(b, cold)
            how = "cold" if cold else "warm"
            print("# first picture %s %.0f ms, plain file of the same size %.0f ms"
                  % (how, page, plain))
            print("page:_first_picture_/_plain_file_of_its_size,_%s %.2f %.1f"
                  % (how, page / plain, LOAD_GOAL))
    finally:
        b.quit()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    main()
