"""The page in Firefox too: the same pictures as vireska-render at ratios 1 and 2, and a user's
keys, a lesson link and the diverging bench working there."""
import unittest

from browser import render, same_picture
from marionette import Firefox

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
        cls.browser = Firefox(cls.scale)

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


if __name__ == "__main__":
    unittest.main()
