"""The page on screens of every size: the window fitted at the desktop's zoom steps or laid out
compactly, no page scroll, every control on the screen and large enough for a finger, the picture
vireska-render's (reduced as the desktop reduces it where the zoom needs it), a link's zoom,
and the scroll bars dragged by a finger."""
import base64
import io
import time
import unittest

from browser import Keys, PageTest, render

SCENE = "#lens=converging&objx=250&objy=270&fx=250&show=p1,p2,p3,obraz,info"

# width, height, device pixel ratio, mobile; the layout expected there.
SIZES = [
    (390, 844, 3, True, "compact"),
    (844, 390, 3, True, "compact"),
    (1024, 768, 2, False, "100"),
    (1366, 640, 1, False, "compact"),
    (1920, 1080, 1, False, "125"),
]

# What a touch-sized control is in the compact layout.
TARGETS = ".scrollbar, .checkbox, .button, .close"
CAPTIONS = ".label, .checkbox, .button"

LAYOUT = """
const root = document.documentElement, lens = arguments[0];
const pic = document.querySelector('#form' + (lens + 1) + ' canvas');
const r = pic.getBoundingClientRect();
return {layout: root.dataset.layout, zoom: root.dataset.zoom, ratio: devicePixelRatio,
        width: pic.width, height: pic.height, box: [r.left, r.top, r.width, r.height],
        style: [pic.style.left, pic.style.top, pic.style.width, pic.style.height]};
"""

def reduced(frame, width, height, every=3):
    """The frame as the page shows it at width x height device pixels: each pixel the average
    of the frame's pixels it covers, weighted by how much of each it covers, rounded once (in
    whole numbers: a frame pixel is `width` long, a shown pixel the frame's width, across).
    Only every `every`th pixel across and down is worked out; the others are left black and
    taken from the page by `sampled`."""
    from PIL import Image
    fw, fh = frame.size
    src = frame.load()

    def spans(size, target):
        out = []
        for t in range(target):
            lo, hi = t * size, (t + 1) * size
            first = lo // target
            out.append([(i, min(hi, (i + 1) * target) - max(lo, i * target))
                        for i in range(first, min(size, -(-hi // target)))])
        return out

    cols, rows, whole = spans(fw, width), spans(fh, height), fw * fh
    out = Image.new("RGB", (width, height))
    px = out.load()
    for y in range(0, height, every):
        for x in range(0, width, every):
            s = [0, 0, 0]
            for j, wy in rows[y]:
                for i, wx in cols[x]:
                    p = src[i, j]
                    for k in range(3):
                        s[k] += wx * wy * p[k]
            px[x, y] = tuple((v + whole // 2) // whole for v in s)
    return out


def sampled(image, every=3):
    """The picture with all but the pixels `reduced` works out made black."""
    from PIL import Image
    mask = Image.new("L", image.size, 0)
    m = mask.load()
    for y in range(0, image.size[1], every):
        for x in range(0, image.size[0], every):
            m[x, y] = 255
    return Image.composite(image, Image.new("RGB", image.size), mask)


def png_url(image):
    out = io.BytesIO()
    image.save(out, "PNG")
    return "data:image/png;base64," + base64.b64encode(out.getvalue()).decode()


class Fitted:
    """What the tests below check of a fitted page."""

    def tearDown(self):
        self.browser.unemulate()

    def layout(self, lens=0):
        return self.browser.js(LAYOUT, lens)

    def expected_picture(self, fragment, lens=0):
        """vireska-render's picture as the page must show it now: itself where the canvas has
        a whole number of device pixels per picture pixel, else its next larger scale reduced
        to the canvas's device pixels."""
        from PIL import Image
        shown = self.layout(lens)
        scale = shown["width"] / 977
        if scale == int(scale) and shown["height"] == 585 * scale and scale <= 4:
            return render(fragment, int(scale))
        frame = render(fragment, min(4, -(-shown["width"] // 977)))
        return reduced(frame, shown["width"], shown["height"])

    def assertShownAsRendered(self, fragment, lens=0):
        page, expected = self.browser.picture(lens), self.expected_picture(fragment, lens)
        if self.layout(lens)["width"] % 977:
            page = sampled(page)
        self.assertPicture(page, expected, fragment)

    def assertFits(self, what, lens=0):
        b = self.browser
        sizes = b.js("const s = document.scrollingElement;"
                     "return [s.scrollWidth, s.scrollHeight, innerWidth, innerHeight]")
        self.assertLessEqual(sizes[0], sizes[2], what + ": the page scrolls sideways")
        # A phone on its side has no room for a finger's targets in one column: the page
        # scrolls down to them, the picture on the screen.
        across = b.js("return matchMedia('(pointer: coarse)').matches && innerWidth > innerHeight")
        if across:
            self.assertEqual(b.js("return document.documentElement.dataset.layout"), "compact")
            pic = b.box("#form%d canvas" % (lens + 1))
            self.assertLessEqual(pic[1] + pic[3], sizes[3], what + ": the picture scrolls")
        else:
            self.assertLessEqual(sizes[1], sizes[3], what + ": the page scrolls down")
        scope = "#dialog" if lens else "#form1"
        outside = b.js("""
            const out = [], bottom = arguments[1] ? document.scrollingElement.scrollHeight
              : innerHeight;
            for (const el of document.querySelectorAll(arguments[0])) {
              const r = el.getBoundingClientRect();
              if (r.left < 0 || r.top < 0 || r.right > innerWidth + 0.01 ||
                  r.bottom > bottom + 0.01) out.push(el.dataset.name || el.id);
            }
            return out;""", scope + " [data-name], " + scope + " .close", across)
        self.assertEqual(outside, [], what + ": outside the viewport")
        shown = self.layout(lens)
        # The canvas holds the device pixels of its box, its box given by its inline style.
        self.assertEqual([shown["width"], shown["height"]],
                         [round(v * shown["ratio"]) for v in shown["box"][2:]], what)
        # On whole device pixels (to the browser's 1/64 px of layout), so that each canvas
        # pixel is one on the screen.
        for v in shown["box"]:
            self.assertAlmostEqual(v * shown["ratio"], round(v * shown["ratio"]),
                                   delta=shown["ratio"] / 64, msg=what)
        off = b.js("""
            const p = document.querySelector(arguments[0] + ' canvas'), c = p.parentElement;
            const a = p.getBoundingClientRect(), b = c.getBoundingClientRect();
            const seen = [a.left - b.left - c.clientLeft, a.top - b.top - c.clientTop, a.width,
                          a.height];
            const style = [p.style.left, p.style.top, p.style.width, p.style.height];
            return Math.max(...style.map((v, i) => Math.abs(parseFloat(v) - seen[i])));""", scope)
        self.assertLess(off, 0.02, what + ": the canvas's box is not its inline style")
        if shown["layout"] != "compact":
            return
        small = b.js("""
            const out = [];
            for (const el of document.querySelectorAll(arguments[2] + ' :is(' + arguments[0] + ')'))
              if (parseFloat(getComputedStyle(el).fontSize) < 11) out.push(el.dataset.name);
            for (const el of document.querySelectorAll(arguments[2] + ' :is(' + arguments[1] + ')'))
              if (el.getBoundingClientRect().height < arguments[3]) out.push(el.dataset.name || el.className);
            return out;""", CAPTIONS, TARGETS, scope,
            44 if b.js("return matchMedia('(pointer: coarse)').matches") else 32)
        self.assertEqual(small, [], what + ": too small for a finger or to read")


class Fit(Fitted, PageTest):
    def test_every_size(self):
        b = self.browser
        for w, h, ratio, mobile, expected in SIZES:
            with self.subTest(size="%dx%d@%d" % (w, h, ratio)):
                b.emulate(w, h, ratio, mobile)
                b.open(SCENE)
                shown = self.layout()
                self.assertEqual(shown["layout"] if expected == "compact" else shown["zoom"],
                                 expected)
                self.assertEqual(b.js("return [scrollX, scrollY]"), [0, 0])
                self.assertFits("%dx%d" % (w, h))
                self.assertShownAsRendered(SCENE)
                b.control("BitBtn2").click()
                link = b.fragment()
                self.assertFits("%dx%d, diverging" % (w, h), 1)
                self.assertShownAsRendered(link, 1)
                b.control("BitBtn2", 1).click()

    def test_a_resize_refits_and_changes_redraw_as_a_whole_reduction(self):
        b = self.browser
        b.emulate(1920, 1080, 1)
        b.open(SCENE)
        self.assertEqual(self.layout()["zoom"], "125")
        # Small changes redrawn in place equal the picture of their link drawn whole.
        b.control("ScrollBar2").click()
        b.keys(Keys.RIGHT * 5, Keys.PAGE_UP)
        b.control("CheckBox4").click()
        b.control("ScrollBar3").click()
        b.keys(Keys.LEFT * 3)
        link = b.fragment()
        self.assertIn("objx=254", link)
        changed = b.picture()
        b.open(link)
        self.assertPicture(changed, b.picture(), "redrawn in place")
        self.assertShownAsRendered(link)
        for w, h, ratio, layout in ((390, 844, 3, "compact"), (1024, 768, 1, "zoom")):
            b.emulate(w, h, ratio, ratio > 1)
            self.assertEqual(self.layout()["layout"], layout)
            self.assertFits("resized to %dx%d" % (w, h))
            self.assertShownAsRendered(link)

    def test_the_picture_after_a_drag_at_every_fitted_zoom(self):
        # Each zoom step fitted to a screen of its size; the tip dragged by a finger, the
        # picture then the one its link renders, whatever was shown while it moved.
        b = self.browser
        for zoom in (100, 125, 150, 200, 250, 300):
            with self.subTest(zoom=zoom):
                # A mouse's screen touched by a finger: a finger's own lays the window out
                # compactly where its controls would be smaller than a fingertip.
                b.emulate(1024 * zoom // 100, 768 * zoom // 100, 1, touch=False)
                b.open(SCENE)
                shown = self.layout()
                self.assertEqual(shown["zoom"], str(zoom))
                left, top, width, height = shown["box"]
                at = lambda x, y: (left + (x + 0.5) * width / 977, top + (y + 0.5) * height / 585)
                b.touch_drag(*at(250, 270), *at(190, 200), steps=12)
                link = b.fragment()
                self.assertIn("objx=190&objy=200&", link)
                self.assertShownAsRendered(link)

    def test_zoom_of_a_link(self):
        b = self.browser
        # Kept as asked, the page scrolling where it must; the first focus scrolls nothing.
        b.emulate(844, 390, 3, True)
        b.open(SCENE + "&zoom=100")
        self.assertEqual(self.layout()["zoom"], "100")
        self.assertEqual(b.js("return [scrollX, scrollY]"), [0, 0])
        self.assertGreater(b.js("return document.scrollingElement.scrollHeight"), 390)
        self.assertPicture(b.picture(), render(SCENE, 3), "zoom=100 at ratio 3")
        b.js("document.querySelector('#form1 [data-name=ScrollBar2]').focus()")
        b.keys(Keys.RIGHT)
        self.assertEqual(b.fragment(), SCENE.replace("objx=250", "objx=251") + "&zoom=100")
        for zoom in ("150", "200"):
            b.emulate(1366, 640, 1)
            b.open(SCENE + "&zoom=" + zoom)
            self.assertEqual(self.layout()["zoom"], zoom)
            self.assertEqual(self.layout()["width"], int(977 * int(zoom) / 100 + 0.5))
            self.assertShownAsRendered(SCENE)
        # A zoom not among the steps: the link is refused as a whole.
        b.open("#lens=diverging&zoom=175")
        self.assertIn("zoom „175“ není povolen", b.js("return document.getElementById('status').textContent"))
        self.assertEqual(b.fragment(), "#lens=converging&objx=300&objy=155&fx=400&show=")


class Touch(Fitted, PageTest):
    def bar(self, name):
        return self.browser.js("""
            const el = document.querySelector('#form1 [data-name=' + arguments[0] + ']');
            const r = el.getBoundingClientRect(), t = el.querySelector('.thumb').getBoundingClientRect();
            return {left: r.left, width: r.width, y: r.top + r.height / 2, arrow: r.height,
                    thumb: t.left, thumbRight: t.right,
                    min: +el.getAttribute('aria-valuemin'), max: +el.getAttribute('aria-valuemax')};
            """, name)

    def test_drags_by_finger(self):
        b = self.browser
        for w, h, ratio in ((390, 844, 3), (1024, 768, 2)):
            b.emulate(w, h, ratio, True)
            b.open(SCENE)
            for name, key in (("ScrollBar1", "objy"), ("ScrollBar2", "objx"), ("ScrollBar3", "fx")):
                with self.subTest(size="%dx%d" % (w, h), bar=name):
                    before = b.fragment()
                    bar = self.bar(name)
                    value = b.value(name)
                    track = bar["width"] - 3 * bar["arrow"]
                    # Landing 4 px beside the thumb takes it, with no jump; it follows the finger.
                    # Towards the bar's far end, landing 4 px beside the thumb on that side.
                    d = -1 if value - bar["min"] > bar["max"] - value else 1
                    x, y = (bar["thumb"] - 4 if d < 0 else bar["thumbRight"] + 4), bar["y"]
                    b.touch("touchStart", x, y)
                    b.touch("touchMove", x, y)
                    self.assertEqual(b.value(name), value)
                    for dx in range(3, 31, 3):
                        b.touch("touchMove", x + d * dx, y)
                    b.touch("touchEnd", 0, 0)
                    expected = value + round(d * 30 * (bar["max"] - bar["min"]) / track)
                    self.assertEqual(b.value(name), expected)
                    link = b.fragment()
                    self.assertNotEqual(link, before)
                    if key != "objy":
                        self.assertIn("%s=%d" % (key, expected), link)
                    self.assertShownAsRendered(link)

    def test_track_steps_once_and_arrows_repeat(self):
        b = self.browser
        b.emulate(390, 844, 3, True)
        b.open(SCENE)
        bar = self.bar("ScrollBar2")
        value = b.value("ScrollBar2")
        # A finger held on the track: one step towards it, however long it stays.
        b.touch("touchStart", bar["thumbRight"] + 30, bar["y"])
        time.sleep(1)
        b.touch("touchEnd", 0, 0)
        self.assertEqual(b.value("ScrollBar2"), value + 1)
        b.touch("touchStart", bar["left"] + bar["width"] - bar["arrow"] / 2, bar["y"])
        time.sleep(1)
        b.touch("touchEnd", 0, 0)
        self.assertGreater(b.value("ScrollBar2"), value + 5)
        self.assertEqual(b.js("return [scrollX, scrollY]"), [0, 0])


if __name__ == "__main__":
    unittest.main()
