#!/usr/bin/python3
"""The page under a finger and keys on a slow machine, beside a floor page driven the same way.

Headless Chromium slowed six times (`Emulation.setCPUThrottlingRate`, a low-end school
Chromebook), through the real input path (the DevTools protocol's input events):
- a finger's drag of the object's tip: 120 moves paced at 60 Hz (`Input.dispatchTouchEvent`);
- 200 steps of the "poloha objektu" bar by the arrow keys, paced at 60 Hz;
on a 390 x 844 phone at device pixel ratio 3 and a 1920 x 1080 screen at ratio 1, each with the
start-up boxes ticked ("plain"), with all four aids, and in prediction mode.

The floor page is a canvas of the picture's size and place whose pointermove and keydown
handlers move a red bar. The two are run in turns, ROUNDS times each (`ROUNDS=`, default 3).

Per move (or key): the time from the event's timestamp to the end of the next animation frame's
work (a message posted from that frame arrives after its rendering), p50, p95 and max; the page's
main-thread time (the DevTools protocol's TaskDuration) per frame that had input; and the page's
pictures shown per frame (`data-repaints`).

Prints "#" lines with the figures and ratio rows "NAME RATIO GOAL": p50 and p95 over the floor's
(goal 1.5) for each, and the most pictures shown in one frame of them all (goal 1).

usage: web_input.py PAGE"""
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "browser"))
os.environ["VIRESKA_PAGE"] = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "")

from browser import Browser  # noqa: E402

THROTTLE = 6
ROUNDS = int(os.environ.get("ROUNDS", "3"))
MOVES = 120
KEYS = 200
PACE = 1 / 60
GOAL = 1.5

SCENE = "#lens=converging&objx=300&objy=155&fx=400&show=p1,p2,p3,obraz,info"
MODES = [("plain", SCENE), ("aids", SCENE + "&aids=2f,scale,sight,lines"),
         ("prediction", SCENE + "&predict=1")]
SCREENS = [(390, 844, 3, True), (1920, 1080, 1, False)]
TIP = (300, 155)
# Each move of the finger, in picture pixels: both of the tip's bars change at most moves.
STEP = (-1.2, 0.64)

# The floor: a canvas where the page's picture is, a red bar following the finger or the keys.
FLOOR = """<!DOCTYPE html><html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>floor</title>
<style>html, body { margin: 0; overflow: hidden; }
canvas { position: absolute; touch-action: none; }</style></head>
<body><canvas tabindex="0"></canvas><script>
const c = document.querySelector("canvas"), q = new URLSearchParams(location.search);
const [x, y, w, h] = ["x", "y", "w", "h"].map((k) => +q.get(k));
Object.assign(c.style, { left: x + "px", top: y + "px", width: w + "px", height: h + "px" });
c.width = Math.round(w * devicePixelRatio);
c.height = Math.round(h * devicePixelRatio);
const ctx = c.getContext("2d", { alpha: false });
ctx.fillStyle = "#fff";
ctx.fillRect(0, 0, c.width, c.height);
let bar = 0;
const move = (to) => {
  ctx.fillStyle = "#fff";
  ctx.fillRect(bar, 0, 4, c.height);
  bar = Math.max(0, Math.min(c.width - 4, Math.round(to)));
  ctx.fillStyle = "#f00";
  ctx.fillRect(bar, 0, 4, c.height);
};
c.addEventListener("pointermove", (e) => move((e.clientX - x) * devicePixelRatio));
c.addEventListener("keydown", (e) => move(bar + (e.key === "ArrowLeft" ? -1 : 1)));
c.focus();
document.documentElement.dataset.ready = "1";
</script></body></html>"""

# Times each input to the end of the next frame's work; counts the page's pictures per frame.
MEASURE = """
const root = document.documentElement;
const m = window.inputFrames = { latency: [], repaints: [], inputFrames: 0, active: false,
                                 pending: [] };
const channel = new MessageChannel();
channel.port1.onmessage = () => {
  const t = performance.now();
  for (const stamp of m.pending.splice(0)) m.latency.push(t - stamp);
};
let last = null;
const tick = () => {
  if (!m.active) return;
  const shown = +(root.dataset.repaints || 0);
  if (last !== null) m.repaints.push(shown - last);
  last = shown;
  if (m.pending.length) {
    m.inputFrames++;
    channel.port2.postMessage(0);
  }
  requestAnimationFrame(tick);
};
for (const type of ["pointermove", "keydown"])
  addEventListener(type, (e) => { if (m.active) m.pending.push(e.timeStamp); }, true);
m.start = () => { m.active = true; requestAnimationFrame(tick); };
"""


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(round(p / 100 * (len(values) - 1))))]


class Run:
    def __init__(self, b):
        self.b = b
        self.cdp = b.driver.execute_cdp_cmd

    def task_seconds(self):
        metrics = self.cdp("Performance.getMetrics", {})["metrics"]
        return next(m["value"] for m in metrics if m["name"] == "TaskDuration")

    def measured(self, drive):
        """Runs `drive` throttled; the figures of what it did."""
        b = self.b
        b.js(MEASURE)
        self.cdp("Performance.enable", {})
        self.cdp("Emulation.setCPUThrottlingRate", {"rate": THROTTLE})
        b.js("window.inputFrames.start()")
        busy = self.task_seconds()
        drive()
        # The last frames' work done.
        b.driver.execute_async_script(
            "const done = arguments[0];"
            "requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 50)))")
        busy = self.task_seconds() - busy
        self.cdp("Emulation.setCPUThrottlingRate", {"rate": 1})
        m = b.js("window.inputFrames.active = false; return window.inputFrames")
        return {"latency": m["latency"], "busy": busy * 1000 / max(1, m["inputFrames"]),
                "repaints": m["repaints"]}

    def paced(self, events):
        t0 = time.perf_counter()
        for i, send in enumerate(events):
            wait = t0 + i * PACE - time.perf_counter()
            if wait > 0:
                time.sleep(wait)
            send()

    def drag(self, start, step):
        def touch(kind, p):
            self.cdp("Input.dispatchTouchEvent", {
                "type": kind, "touchPoints": [] if kind == "touchEnd" else [{"x": p[0], "y": p[1]}]})

        def drive():
            touch("touchStart", start)
            self.paced([(lambda i=i: touch("touchMove", (start[0] + step[0] * i,
                                                         start[1] + step[1] * i)))
                        for i in range(1, MOVES + 1)])
            touch("touchEnd", start)
        return self.measured(drive)

    def keys(self):
        def key(name):
            code = {"ArrowRight": 39, "ArrowLeft": 37}[name]
            for kind in ("keyDown", "keyUp"):
                self.cdp("Input.dispatchKeyEvent", {"type": kind, "key": name, "code": name,
                                                    "windowsVirtualKeyCode": code})
        return self.measured(lambda: self.paced(
            [(lambda i=i: key("ArrowRight" if i < KEYS // 2 else "ArrowLeft"))
             for i in range(KEYS)]))


def picture_box(b):
    return b.js("const r = document.querySelector('#form1 canvas').getBoundingClientRect();"
                "return [r.left, r.top, r.width, r.height]")


def run_page(b, fragment):
    b.open(fragment)
    box = picture_box(b)
    start = (box[0] + (TIP[0] + 0.5) * box[2] / 977, box[1] + (TIP[1] + 0.5) * box[3] / 585)
    step = (STEP[0] * box[2] / 977, STEP[1] * box[3] / 585)
    run = Run(b)
    drag = run.drag(start, step)
    b.js("document.querySelector('#form1 [data-name=ScrollBar2]').focus()")
    return box, {"drag": drag, "keys": run.keys()}


def run_floor(b, floor, box, step):
    b.driver.get("about:blank")
    b.driver.get("file://%s?x=%r&y=%r&w=%r&h=%r" % (floor, *box))
    b.wait_ready()
    start = (box[0] + (TIP[0] + 0.5) * box[2] / 977, box[1] + (TIP[1] + 0.5) * box[3] / 585)
    run = Run(b)
    drag = run.drag(start, step)
    b.js("document.querySelector('canvas').focus()")
    return {"drag": drag, "keys": run.keys()}


def main():
    b = Browser(1)
    rows = []
    most = 0
    try:
        with tempfile.TemporaryDirectory() as tmp:
            floor = os.path.join(tmp, "floor.html")
            with open(floor, "w") as f:
                f.write(FLOOR)
            for w, h, ratio, mobile in SCREENS:
                b.emulate(w, h, ratio, mobile, touch=True)
                for mode, fragment in MODES:
                    got = {"page": [], "floor": []}
                    for _ in range(ROUNDS):
                        box, page = run_page(b, fragment)
                        step = (STEP[0] * box[2] / 977, STEP[1] * box[3] / 585)
                        got["floor"].append(run_floor(b, floor, box, step))
                        got["page"].append(page)
                    for what in ("drag", "keys"):
                        fig = {}
                        for kind in ("page", "floor"):
                            runs = [r[what] for r in got[kind]]
                            lat = [v for r in runs for v in r["latency"]]
                            fig[kind] = {"p50": statistics.median(lat), "p95": percentile(lat, 95),
                                         "max": max(lat),
                                         "busy": statistics.median(r["busy"] for r in runs)}
                        reps = [v for r in got["page"] for v in r[what]["repaints"]]
                        name = "%dx%d@%d_%s_%s" % (w, h, ratio, mode, what)
                        p, fl = fig["page"], fig["floor"]
                        print("# %s: page p50 %.1f p95 %.1f max %.1f ms, %.1f ms main thread a "
                              "frame; floor p50 %.1f p95 %.1f max %.1f ms, %.1f ms; pictures a "
                              "frame: most %d, %d frames with one"
                              % (name, p["p50"], p["p95"], p["max"], p["busy"], fl["p50"],
                                 fl["p95"], fl["max"], fl["busy"], max(reps),
                                 sum(1 for r in reps if r == 1)), flush=True)
                        rows.append("page:_%s_p50_/_floor %.2f %.1f" % (name, p["p50"] / fl["p50"],
                                                                      GOAL))
                        rows.append("page:_%s_p95_/_floor %.2f %.1f" % (name, p["p95"] / fl["p95"],
                                                                      GOAL))
                        most = max(most, max(reps))
            b.unemulate()
    finally:
        b.quit()
    print("\n".join(rows))
    print("page:_most_pictures_shown_in_a_frame %d 1" % most)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    main()
