#!/usr/bin/python3
"""The page in headless Chromium:
- its time from a scroll bar change to the repainted picture: the "poloha objektu" bar set back
  and forth between two positions through its own setter with every box ticked, as the
  desktop's event case sets its bar's value. Prints "web/<lens>/event <nanoseconds per change>"
  per lens.
- its time from opening the file to the first picture, against the time the same browser takes
  to load a plain HTML file of the same size, opened in turns. Prints the medians and a ratio row
  "page:_first_picture_/_plain_file_of_its_size RATIO GOAL".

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


LOADS = 9
LOAD_GOAL = 1.5

# Marks when the page says it is ready (its first picture shown), from before its first script.
READY_MARK = """
new MutationObserver(() => {
  if (document.documentElement.dataset.ready === "1" && !performance.getEntriesByName("ready").length)
    performance.mark("ready");
}).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-ready"] });
"""


def load_times(b):
    """Milliseconds from the start of navigation: the page to its first picture, a plain file of
    the same size to its load event; the medians of LOADS openings each, in turns."""
    page = os.environ["VIRESKA_PAGE"]
    b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": READY_MARK})
    with tempfile.TemporaryDirectory() as tmp:
        plain = os.path.join(tmp, "plain.html")
        head = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>-</title></head>" \
               "<body><p>-</p><!--"
        tail = "--></body></html>"
        with open(plain, "w") as f:
            f.write(head + "-" * (os.path.getsize(page) - len(head) - len(tail)) + tail)
        times = {"page": [], "plain": []}
        for _ in range(LOADS):
            for kind, path in (("page", page), ("plain", plain)):
                b.driver.get("about:blank")
                b.driver.get("file://" + path)
                for _ in range(400):
                    t = b.js("const r = performance.getEntriesByName('ready')[0];"
                             "const n = performance.getEntriesByType('navigation')[0];"
                             "return arguments[0] ? r && r.startTime : n.loadEventEnd || 0",
                             kind == "page")
                    if t:
                        break
                    time.sleep(0.01)
                times[kind].append(t)
    return statistics.median(times["page"]), statistics.median(times["plain"])


def main():
    b = Browser(1)
    try:
        b.open("#lens=converging&objx=300&objy=155&fx=400&show=p1,p2,p3,obraz,info")
        for lens in (0, 1):
            if lens:
                b.control("BitBtn2").click()
                for name in ("CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"):
                    b.control(name, 1).click()
            bar = b.control("ScrollBar2", lens)
            canvas = b.driver.find_element("css selector", "#form%d canvas" % (lens + 1))
            b.js(TIMED, bar, canvas, 400)  # warm-up: the WebAssembly compiled at its top tier
            times = [b.js(TIMED, bar, canvas, CHANGES) for _ in range(RUNS)]
            print("web/%s/event %.0f" % ("diverging" if lens else "converging",
                                         statistics.median(times)))
        page, plain = load_times(b)
        print("# first picture %.0f ms, plain file of the same size %.0f ms" % (page, plain))
        print("page:_first_picture_/_plain_file_of_its_size %.2f %.1f" % (page / plain, LOAD_GOAL))
    finally:
        b.quit()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    main()
