"""The page on a phone: the picture pinched, panned and zoomed by its buttons, drawn again at the
device pixels it is shown at, its drags working at every zoom; the picture first in a series;
every target large enough for a finger; swipes that stay in the page."""
import time
import unittest

from browser import PageTest, render

START = "#lens=converging&objx=300&objy=155&fx=400&show=p1,p2,p3,obraz,info"
# Shown at 100 % whatever the screen, so that twice the fitted size is scale 2 exactly.
AT_100 = START + "&zoom=100"

PICTURE = """
const pic = document.querySelector('#form' + (arguments[0] + 1) + ' canvas');
const r = pic.getBoundingClientRect();
return {box: [r.left, r.top, r.width, r.height], device: [pic.width, pic.height],
        ratio: devicePixelRatio};
"""


class Phone(PageTest):
    def fingers(self, kind, *points):
        """One touch event with a finger at each point (x, y), numbered by their order."""
        touch = [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]
        self.browser.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                            {"type": kind, "touchPoints": touch})

    def pinch(self, cx, cy, d0, d1, steps=4):
        """Two fingers across (cx, cy), d0 apart, spread to d1 apart and lifted."""
        at = lambda d: ((cx - d / 2, cy), (cx + d / 2, cy))
        self.fingers("touchStart", *at(d0))
        for i in range(1, steps + 1):
            self.fingers("touchMove", *at(d0 + (d1 - d0) * i / steps))
        self.fingers("touchEnd")
        self.browser.settle()

    def shown(self, lens=0):
        return self.browser.js(PICTURE, lens)

    def on_screen(self, x, y, lens=0):
        """Where picture pixel (x, y) is on the screen, in CSS px (its centre)."""
        s = self.shown(lens)
        left, top, w, h = s["box"]
        return left + (x + 0.5) * w / 977, top + (y + 0.5) * h / 585

    def tap(self, x, y):
        self.browser.touch("touchStart", x, y)
        self.browser.touch("touchEnd", x, y)

    def assertDeviceSharp(self, shown, what):
        """The canvas holds a device pixel for each one it covers: drawn again, not stretched."""
        self.assertEqual(shown["device"], [round(v * shown["ratio"]) for v in shown["box"][2:]],
                         what)

    def test_pinch_doubles_the_picture_drawn_again_at_scale_2_and_fits_back(self):
        b = self.browser
        b.emulate(1100, 900, 1, mobile=True)
        b.open(AT_100)
        fitted = self.shown()
        left, top, _, _ = fitted["box"]
        # The object arrow's tip and foot on the screen, before.
        tip, foot = self.on_screen(300, 155), self.on_screen(300, 296)
        # Two fingers on empty picture (below the axis, left of the lens), 100 px apart to 200.
        cx, cy = left + 200, top + 450
        self.pinch(cx, cy, 100, 200)
        zoomed = self.shown()
        self.assertEqual(zoomed["box"][2:], [1954, 1170])
        self.assertDeviceSharp(zoomed, "zoomed")
        self.assertPicture(b.picture(), render(START, 2), "drawn at scale 2")
        # The point under the fingers stays under them; the arrow is twice as tall on screen.
        tip2, foot2 = self.on_screen(300, 155), self.on_screen(300, 296)
        self.assertAlmostEqual(foot2[1] - tip2[1], 2 * (foot[1] - tip[1]), delta=1)
        self.assertAlmostEqual(tip2[0] - cx, 2 * (tip[0] - cx), delta=1)
        # Only the view: the link is as before.
        self.assertEqual(b.fragment(), AT_100)
        # Pinched in to less than the fitted size: the fitted picture, exactly.
        self.pinch(cx, cy, 300, 60)
        self.assertEqual(self.shown()["box"], fitted["box"])
        self.assertPicture(b.picture(), render(START), "fitted again")

    def test_buttons_and_double_tap_fit_and_move_nothing(self):
        b = self.browser
        b.emulate(1100, 900, 1, mobile=True)
        b.open(AT_100 + "&predict=1")
        fitted, before = self.shown(), b.picture()
        zoom_in = "#main .zoom-button[data-text-label='page.zoomIn']"
        fit = "#main .zoom-button[data-text-label='page.zoomFit']"
        self.assertTrue(b.js("return document.querySelector(arguments[0]).hidden", fit),
                        "only + over the whole picture")
        for press in ("button", "double tap"):
            with self.subTest(press=press):
                b.js("document.querySelector(arguments[0]).click()", zoom_in)
                b.js("document.querySelector(arguments[0]).click()", zoom_in)
                self.assertEqual(self.shown()["box"][2:], [977 * 4, 585 * 4])
                self.assertTrue(b.js("return document.querySelector(arguments[0]).disabled",
                                     zoom_in), "no more than 4 times")
                if press == "button":
                    b.js("document.querySelector(arguments[0]).click()", fit)
                else:
                    # Twice on empty picture in sight, where a tap puts the predicted arrow.
                    x, y = self.on_screen(400, 350)
                    self.tap(x, y)
                    self.tap(x, y)
                    b.settle()
                self.assertEqual(self.shown()["box"], fitted["box"])
                self.assertPicture(b.picture(), before, "the predicted arrow where it was")
        self.assertEqual(b.fragment(), AT_100 + "&predict=1")

    def test_pan_then_drag_the_tip_and_a_second_finger_undoes_a_drag(self):
        b = self.browser
        b.emulate(1100, 900, 1, mobile=True)
        b.open(AT_100)
        left, top, _, _ = self.shown()["box"]
        self.pinch(left + 300, top + 200, 100, 200)
        # Two fingers moved together pan the picture.
        x0, y0 = self.on_screen(300, 155)
        pan = lambda dx: ((left + 500 + dx, top + 450), (left + 600 + dx, top + 450))
        self.fingers("touchStart", *pan(0))
        for dx in (20, 40, 60, 80):
            self.fingers("touchMove", *pan(dx))
        self.fingers("touchEnd")
        b.settle()
        x, y = self.on_screen(300, 155)
        self.assertAlmostEqual(x - x0, 80, delta=1)
        self.assertEqual(b.fragment(), AT_100)
        # The tip taken by one finger moves by half as many picture pixels as CSS px.
        b.touch_drag(x, y, x + 40, y + 20)
        self.assertIn("objx=320&objy=165&", b.fragment())
        # A second finger landing during a drag puts the tip back where that drag began.
        x, y = self.on_screen(320, 165)
        self.fingers("touchStart", (x, y))
        for d in (10, 20, 30):
            self.fingers("touchMove", (x + d, y))
        # The bar, not the address: the address is written when the drag ends.
        b.painted()
        dragged = b.value("ScrollBar2")
        self.fingers("touchStart", (x + 30, y), (x + 130, y + 40))
        self.fingers("touchMove", (x + 20, y), (x + 120, y + 40))
        self.fingers("touchEnd")
        self.assertNotEqual(dragged, 320)
        self.assertIn("objx=320&objy=165&", b.fragment())
        self.assertPicture(b.picture(), render(b.fragment().replace("&zoom=100", ""), 2),
                           "the scene as the drag found it")

    def test_phone_zoom_is_drawn_at_the_device_pixels(self):
        b = self.browser
        b.emulate(390, 844, 3, mobile=True)
        b.open(START)
        left, top, w, h = self.shown()["box"]
        self.pinch(left + w / 4, top + h * 0.8, 60, 120)
        zoomed = self.shown()
        self.assertAlmostEqual(zoomed["box"][2], 2 * w, delta=0.5)
        self.assertDeviceSharp(zoomed, "390x844 at ratio 3")
        # The handles of a finger follow the zoomed picture.
        ring = b.js("const e = document.querySelector('#form1 .drag-handles ellipse[data-grab=tip]');"
                    "const r = e.getBoundingClientRect(); return [r.left + r.width / 2,"
                    " r.top + r.height / 2]")
        x, y = self.on_screen(300, 155)
        self.assertAlmostEqual(ring[0], x, delta=2)
        self.assertAlmostEqual(ring[1], y, delta=2)

    def test_series_shows_the_picture_first(self):
        b = self.browser
        for w, h in ((390, 844), (844, 390)):
            with self.subTest(size="%dx%d" % (w, h)):
                b.emulate(w, h, 3, mobile=True)
                b.open("#challenge=12345")
                lens = 1 if b.js("return document.getElementById('dialog').open") else 0
                left, top, pw, ph = self.shown(lens)["box"]
                border = b.js("return parseFloat(getComputedStyle(document.documentElement)"
                              ".getPropertyValue('--border'))")
                status = b.js("return document.getElementById('status').offsetHeight")
                title = b.box("#main .title")[3]
                if h > w:
                    self.assertAlmostEqual(pw, w - 2 * (4 + border), delta=0.5)
                else:
                    self.assertAlmostEqual(ph, h - 2 * (4 + border) - title - status, delta=1)
                panel = "#predict-%d" % lens
                for what in (panel + " .predict-button", panel + " .predict-feedback"):
                    x, y, bw, bh = b.box(what)
                    self.assertTrue(x >= 0 and y >= 0 and x + bw <= w and y + bh <= h,
                                    "%s at %s" % (what, [x, y, bw, bh]))
                self.assertEqual(b.js("return scrollY"), 0)

    def test_every_target_is_44_px_for_a_finger(self):
        b = self.browser
        targets = (".scrollbar, .checkbox, .button, .close, .menu-button, .zoom-button, "
                   ".menu [role^=menuitem], .predict-arrow, .predict-choice, .predict-button")
        for w, h in ((390, 844), (844, 390), (1024, 768)):
            with self.subTest(size="%dx%d" % (w, h)):
                b.emulate(w, h, 2, mobile=True)
                b.open(START + "&predict=1")
                b.js("document.querySelector('#main .menu-button').click()")
                small = b.js("""
                    return [...document.querySelectorAll(arguments[0])]
                      .filter(e => e.getClientRects().length && !e.closest('dialog:not([open])'))
                      .filter(e => e.getBoundingClientRect().height < 44)
                      .map(e => e.dataset.name || e.className || e.textContent);""", targets)
                self.assertEqual(small, [])
        # A mouse keeps the desktop's sizes.
        b.emulate(1024, 768, 1, mobile=False, touch=False)
        b.open(START)
        self.assertEqual(b.js("return document.documentElement.dataset.zoom"), "100")
        self.assertEqual(b.box("#main .menu-button")[2:], [32, 22])
        self.assertEqual(b.box("#main .zoom-button")[2:], [24, 24])

    def test_swipes_stay_in_the_page(self):
        b = self.browser
        b.emulate(390, 844, 3, mobile=True)
        for fragment, where in ((START + "&predict=1", "#main .title"),
                                (START + "&predict=1", "#predict-0 .predict-hint"),
                                (START, "#main")):
            with self.subTest(where=where):
                b.open(fragment)
                address, length = b.js("return [location.href, history.length]")
                x, y, w, h = b.box(where)
                y = y + h + 20 if where == "#main" else y + h / 2
                b.touch_drag(10, y, 380, y, steps=12)
                time.sleep(1)
                self.assertEqual(b.js("return [location.href, history.length]"),
                                 [address, length])


if __name__ == "__main__":
    unittest.main()
