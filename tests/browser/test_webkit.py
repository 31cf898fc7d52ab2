"""The page in WebKit, as on an iPad: it opens, fits its window, draws the picture of
vireska-render, and a drag moves a scroll bar with the link and the picture following."""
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
        for width, height in ((1280, 900), (800, 600)):
            with self.subTest(window=(width, height)):
                b.driver.set_window_size(width, height)
                b.open(SCENE)
                self.assertEqual(b.js("return devicePixelRatio"), 1)
                self.assertEqual(b.js(OUTSIDE), [])
                self.assertFalse(b.js("const e = document.scrollingElement;"
                                      "return e.scrollWidth > innerWidth ||"
                                      " e.scrollHeight > innerHeight"))
                self.assertPicture(SCENE)

    def test_a_drag_moves_a_thumb(self):
        b = self.browser
        b.driver.set_window_size(1280, 900)
        b.open(SCENE)
        b.drag("#form1 [data-name=ScrollBar2] .thumb", 60)
        link = b.fragment()
        self.assertNotIn("objx=300&", link)
        self.assertPicture(link)


if __name__ == "__main__":
    unittest.main()
