"""The page's picture is vireska-render's, pixel for pixel, for a table of scenes in both
benches, at device pixel ratios 1 and 2, with the browser's decimal separator."""
import unittest

from browser import PageTest, render

# Every scene has the focal labels; those with info have the panel's texts too.
SCENES = [
    "#lens=converging&objx=300&objy=155&fx=400&show=p1,p2,p3,obraz,info",
    "#lens=converging&objx=40&objy=40&fx=50&show=p1,p2,p3,obraz,info",
    "#lens=converging&objx=250&objy=270&fx=250&show=p1,p2,p3,obraz,info",  # object in F
    "#lens=converging&objx=460&objy=200&fx=450&show=p2,obraz",
    "#lens=converging&objx=300&objy=155&fx=400&show=",
    "#lens=diverging&objx=300&objy=155&fx=400&show=p1,p2,p3,obraz,info",
    "#lens=diverging&objx=580&objy=40&fx=560&show=p1,p3,info",
    "#lens=diverging&objx=40&objy=270&fx=50&show=p1,p2,p3,obraz,info",
]


class Pixels(PageTest):
    locale = "C"

    def test_scenes_from_links(self):
        for scene in SCENES:
            with self.subTest(scene=scene):
                self.browser.open(scene)
                lens = 1 if "diverging" in scene else 0
                self.assertPicture(self.browser.picture(lens),
                                   render(scene, self.scale, self.locale), scene)


class PixelsAtRatio2(Pixels):
    scale = 2


class PixelsWithComma(Pixels):
    # A Czech browser writes 0,33 as vireska-render does in a Czech locale.
    lang = "cs-CZ"
    locale = "cs_CZ.UTF-8"

    def test_scenes_from_links(self):
        scene = "#lens=converging&objx=190&objy=157&fx=390&show=obraz,info"
        self.assertEqual(self.browser.js(
            "return new Intl.NumberFormat().formatToParts(1.5)[1].value"), ",")
        self.browser.open(scene)
        self.assertPicture(self.browser.picture(), render(scene, 1, self.locale), scene)


if __name__ == "__main__":
    unittest.main()
