"""The page in Firefox too: the same pictures as vireska-render at ratios 1 and 2, and a user's
keys, a lesson link and the diverging bench working there; the window fitted to a small and a
large window, and a thumb dragged by the mouse."""
import base64
import io
import time
import unittest

from PIL import Image

from browser import render, same_picture
from marionette import Firefox
from test_fit import REDUCE, png_url

RIGHT = "\ue014"

SCENES = [
    "#lens=converging&objx=300&objy=155&fx=400&show=p1,p2,p3,obraz,info",
    "#lens=converging&objx=250&objy=270&fx=250&show=p1,p2,p3,obraz,info",  # object in F
    "#lens=diverging&objx=300&objy=155&fx=400&show=p1,p2,p3,obraz,info",
    "#lens=diverging&objx=580&objy=40&fx=560&show=p1,p3,info",
]


class FirefoxTest(unittest.TestCase):
    scale = 1

    @classmethod
    def setUpClass(cls):
        # Large enough for the window at 100 % (the size is in device pixels).
        cls.browser = Firefox(cls.scale, width=1040 * cls.scale, height=900 * cls.scale)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def assertPicture(self, fragment):
        lens = 1 if "diverging" in fragment else 0
        problem = same_picture(self.browser.picture(lens), render(fragment, self.scale))
        if problem:
            self.fail("%s: %s" % (fragment, problem))


class InFirefox(FirefoxTest):
    def test_pictures_of_links(self):
        for scene in SCENES:
            with self.subTest(scene=scene):
                self.browser.open(scene)
                self.assertPicture(scene)


class InFirefoxAtRatio2(InFirefox):
    scale = 2


class UserInFirefox(FirefoxTest):
    def test_keys_move_a_scroll_bar_and_the_link_follows(self):
        b = self.browser
        b.open("#lens=converging&objx=300&objy=155&fx=400&show=p1,p2,p3,obraz,info")
        b.js("document.querySelector('#form1 [data-name=ScrollBar2]').focus()")
        b.keys(RIGHT, RIGHT, RIGHT)
        link = b.fragment()
        self.assertIn("objx=303", link)
        self.assertPicture(link)

    def test_rozptylka_opens_the_diverging_bench(self):
        b = self.browser
        b.open()
        b.click("#form1 [data-name=BitBtn2]")
        link = b.fragment()
        self.assertTrue(link.startswith("#lens=diverging"), link)
        self.assertTrue(b.js("return document.querySelector('#form2').closest('dialog').open"))
        self.assertPicture(link)


SCENE = "#lens=converging&objx=250&objy=270&fx=250&show=p1,p2,p3,obraz,info"


class FitInFirefox(FirefoxTest):
    def resize(self, width, height):
        self.browser.command("WebDriver:SetWindowRect", {"width": width, "height": height})
        for _ in range(50):
            if self.browser.js("return innerWidth") == width:
                break
            time.sleep(0.05)

    def shown(self):
        return self.browser.js("""
            const root = document.documentElement, s = document.scrollingElement;
            const pic = document.querySelector('#form1 canvas');
            const outside = [...document.querySelectorAll('#form1 [data-name]')].filter((el) => {
              const r = el.getBoundingClientRect();
              return r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight;
            }).map((el) => el.dataset.name);
            return {layout: root.dataset.layout, zoom: root.dataset.zoom, outside,
                    scroll: [s.scrollWidth - innerWidth, s.scrollHeight - innerHeight],
                    width: pic.width, height: pic.height};""")

    def test_small_and_large_windows(self):
        b = self.browser
        b.open(SCENE)
        for width, height, layout, zoom in ((600, 800, "compact", ""), (2050, 1600, "zoom", "200")):
            with self.subTest(size="%dx%d" % (width, height)):
                self.resize(width, height)
                shown = self.shown()
                self.assertEqual([shown["layout"], shown["zoom"]], [layout, zoom])
                self.assertEqual(shown["outside"], [])
                self.assertLessEqual(max(shown["scroll"]), 0)
                if zoom:
                    self.assertIsNone(same_picture(b.picture(), render(SCENE, 2)))
                    continue
                # Reduced as Firefox itself reduces vireska-render's next larger picture.
                url = b.command("WebDriver:ExecuteAsyncScript", {
                    "script": REDUCE, "args": [png_url(render(SCENE, -(-shown["width"] // 977))),
                                               shown["width"], shown["height"]]})["value"]
                expected = Image.open(io.BytesIO(base64.b64decode(url.split(",", 1)[1])))
                problem = same_picture(b.picture(), expected.convert("RGB"))
                self.assertIsNone(problem)

    def test_mouse_drags_a_thumb_of_a_zoomed_window(self):
        b = self.browser
        self.resize(1600, 1100)
        b.open(SCENE)
        self.assertEqual(self.shown()["zoom"], "125")
        bar = b.js("""
            const el = document.querySelector('#form1 [data-name=ScrollBar2]');
            const r = el.getBoundingClientRect(), t = el.querySelector('.thumb').getBoundingClientRect();
            return {left: r.left, width: r.width, arrow: r.height, thumb: t.left, thumbWidth: t.width,
                    y: r.top + r.height / 2};""")
        x, y = int(bar["thumb"] + bar["thumbWidth"] / 2), int(bar["y"])
        grab = x - bar["thumb"]
        b.command("WebDriver:PerformActions", {"actions": [{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": x, "y": y, "origin": "viewport"},
                        {"type": "pointerDown", "button": 0},
                        {"type": "pointerMove", "x": x - 20, "y": y, "origin": "viewport"},
                        {"type": "pointerMove", "x": x - 40, "y": y, "origin": "viewport"},
                        {"type": "pointerUp", "button": 0}]}]})
        b.command("WebDriver:ReleaseActions")
        # The thumb follows the pointer over the bar as shown, 1.25 times its size at 100 %.
        track = bar["width"] - 3 * bar["arrow"]
        objx = 40 + round((x - 40 - bar["left"] - grab - bar["arrow"]) * 420 / track)
        link = b.fragment()
        self.assertIn("objx=%d&" % objx, link)
        self.assertLess(objx, 240)
        self.resize(1040, 900)
        self.assertPicture(link)


if __name__ == "__main__":
    unittest.main()
