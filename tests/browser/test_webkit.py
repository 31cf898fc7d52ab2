"""The page in WebKit, as on an iPad: it opens, fits its window, draws the picture of
vireska-render, and drags move a scroll bar and the object, with the link and the picture
following."""
import unittest

from browser import render, same_picture
from webkit import WebKit

SCENE = "#lens=converging&objx=300&objy=155&fx=400&show=p1,p2,p3,obraz,info"

# Every control's box outside the viewport, by name.
OUTSIDE = """
return [...document.querySelectorAll('#form1 [data-name]')].filter((el) => {
  const r = el.getBoundingClientRect();
  return r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight;
}).map((el) => el.dataset.name);
"""


class InWebKit(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = WebKit()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def assertPicture(self, fragment):
        problem = same_picture(self.browser.picture(), render(fragment))
        if problem:
            self.fail("%s: %s" % (fragment, problem))

    def test_opens_fits_and_draws(self):
        b = self.browser
        # The window at 100 %, and laid out compactly on a small screen.
        for width, height, layout in ((1280, 900, "100"), (800, 600, "compact")):
            with self.subTest(window=(width, height)):
                b.driver.set_window_size(width, height)
                b.open(SCENE)
                self.assertEqual(b.js("return devicePixelRatio"), 1)
                self.assertEqual(b.js("const r = document.documentElement.dataset;"
                                      "return r.layout === 'zoom' ? r.zoom : r.layout"), layout)
                self.assertEqual(b.js(OUTSIDE), [])
                self.assertFalse(b.js("const e = document.scrollingElement;"
                                      "return e.scrollWidth > innerWidth ||"
                                      " e.scrollHeight > innerHeight"))
                if layout == "100":
                    self.assertPicture(SCENE)

    def test_drags_move_a_thumb_and_the_object(self):
        b = self.browser
        b.driver.set_window_size(1280, 900)
        b.open(SCENE)
        b.drag("#form1 [data-name=ScrollBar2] .thumb", 60)
        link = b.fragment()
        self.assertNotIn("objx=300&", link)
        self.assertPicture(link)
        # The object's tip (objx, objy), at the window's 100 %: picture pixels are CSS pixels.
        b.open(SCENE)
        b.drag("#form1 canvas", 40, at=(300, 155))
        link = b.fragment()
        self.assertIn("objx=340&objy=155&", link)
        self.assertPicture(link)


if __name__ == "__main__":
    unittest.main()
