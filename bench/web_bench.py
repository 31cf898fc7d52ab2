#!/usr/bin/python3
"""The page's time from a scroll bar change to the repainted picture, in headless Chromium: the
"poloha objektu" bar set back and forth between two positions through its own setter with every
box ticked, as the desktop's event case sets its bar's value. Prints
"web/<lens>/event <nanoseconds per change>" per lens.

usage: web_bench.py PAGE"""
import os
import statistics
import sys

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
    finally:
        b.quit()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    main()
