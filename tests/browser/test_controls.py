"""The page driven as a user drives it: keys, the mouse, the diverging bench, ending and starting
again, lesson links, and what a screen reader is told."""
import unittest

from browser import ActionChains, By, Keys, PageTest, render

START = "#lens=converging&objx=300&objy=155&fx=400&show="
TAB_ORDER = [
    ["BitBtn1", "BitBtn2", "CheckBox1", "CheckBox2", "CheckBox3", "ScrollBar1", "ScrollBar2",
     "ScrollBar3", "CheckBox4", "CheckBox5"],
    ["BitBtn1", "BitBtn2", "ScrollBar1", "ScrollBar2", "ScrollBar3", "CheckBox4", "CheckBox3",
     "CheckBox2", "CheckBox1", "CheckBox5"],
]


class Controls(PageTest):
    def setUp(self):
        self.b = self.browser
        self.b.open()

    def history(self):
        return self.b.js("return history.length")

    def test_start_up_and_tab_order(self):
        b = self.b
        self.assertEqual(b.focused(), "BitBtn1")
        self.assertEqual(b.fragment(), START)
        start_picture = b.picture()
        order = TAB_ORDER[0]
        for name in order[1:] + order[:1]:  # wrapping round
            b.keys(Keys.TAB)
            self.assertEqual(b.focused(), name)
        b.chord(Keys.SHIFT, Keys.TAB)
        self.assertEqual(b.focused(), order[-1])
        # Arrows on a button or box walk the tab order, on a scroll bar they move it.
        b.control("BitBtn2").click()  # opens the diverging bench, Tab walks only there
        for name in TAB_ORDER[1][1:] + TAB_ORDER[1][:1]:
            b.keys(Keys.TAB)
            self.assertEqual(b.focused(), name + " (2)")
        b.control("BitBtn2", 1).click()  # back with Spojka
        self.assertEqual(b.focused(), "BitBtn2")
        b.keys(Keys.RIGHT, Keys.DOWN)
        self.assertEqual(b.focused(), "CheckBox2")
        b.keys(Keys.UP)
        self.assertEqual(b.focused(), "CheckBox1")
        self.assertPicture(start_picture, render(START), "start-up")

    def test_boxes_and_keys_draw_the_scene(self):
        b = self.b
        before = self.history()
        for name in ("CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"):
            b.control(name).click()
        # Space toggles, Enter does nothing on a box.
        b.keys(Keys.SPACE, Keys.ENTER)
        self.assertFalse(b.control("CheckBox5").is_selected())
        b.keys(Keys.SPACE)
        b.control("ScrollBar2").find_element(By.CLASS_NAME, "thumb").click()  # no change
        self.assertEqual(b.value("ScrollBar2"), 300)
        steps = [(Keys.RIGHT, 301), (Keys.DOWN, 302), (Keys.PAGE_DOWN, 303), (Keys.LEFT, 302),
                 (Keys.PAGE_UP, 301), (Keys.UP, 300), (Keys.END, 460), (Keys.RIGHT, 460),
                 (Keys.HOME, 40), (Keys.LEFT, 40)]
        for key, value in steps:
            b.keys(key)
            self.assertEqual(b.value("ScrollBar2"), value)
        b.keys(Keys.END, Keys.LEFT * 10)
        b.control("ScrollBar1").click()
        b.keys(Keys.HOME)
        scene = "#lens=converging&objx=450&objy=270&fx=400&show=p1,p2,p3,obraz,info"
        self.assertEqual(b.fragment(), scene)
        self.assertEqual(self.history(), before)  # the address changes in place
        self.assertPicture(b.picture(), render(scene), "after keys")

    def test_mouse_on_a_scroll_bar(self):
        b = self.b
        bar = b.control("ScrollBar3")
        width = bar.rect["width"]
        click = lambda x: ActionChains(b.driver).move_to_element_with_offset(
            bar, x - width // 2, 0).click().perform()
        click(width - 4)  # the right arrow
        self.assertEqual(b.value("ScrollBar3"), 401)
        click(4)  # the left arrow
        click(4)
        self.assertEqual(b.value("ScrollBar3"), 399)
        click(30)  # the track left of the thumb: one large step
        self.assertEqual(b.value("ScrollBar3"), 398)
        # The thumb dragged to the left end and back a little: every position on the way counts.
        thumb = bar.find_element(By.CLASS_NAME, "thumb")
        chain = ActionChains(b.driver).click_and_hold(thumb)
        chain.move_by_offset(-200, 0).pause(0.1).move_by_offset(160, 0).release().perform()
        value = b.value("ScrollBar3")
        self.assertGreater(value, 50)
        self.assertLess(value, 398)
        self.assertIn("fx=%d&" % value, b.fragment())
        scene = "#lens=converging&objx=300&objy=155&fx=%d&show=" % value
        self.assertPicture(b.picture(), render(scene), "after the drag")

    def test_diverging_bench_is_modal_and_keeps_its_state(self):
        b = self.b
        b.control("CheckBox4").click()
        main_before = b.picture()
        b.control("BitBtn2").click()
        self.assertTrue(b.js("return document.getElementById('dialog').open"))
        self.assertEqual(b.focused(), "BitBtn1 (2)")
        self.assertEqual(b.fragment(), "#lens=diverging&objx=300&objy=155&fx=400&show=")
        # The main view is inert meanwhile; Esc does nothing here.
        self.assertTrue(b.js("return document.getElementById('main').matches(':modal *') || "
                             "!document.getElementById('main').contains(document.activeElement)"))
        b.keys(Keys.ESCAPE)
        self.assertTrue(b.js("return document.getElementById('dialog').open"))
        b.keys(Keys.TAB, Keys.TAB, Keys.TAB, Keys.RIGHT, Keys.RIGHT)  # ScrollBar2 of the dialog
        self.assertEqual(b.value("ScrollBar2", 1), 302)
        b.control("CheckBox3", 1).click()
        scene = "#lens=diverging&objx=302&objy=155&fx=400&show=p3"
        self.assertEqual(b.fragment(), scene)
        self.assertPicture(b.picture(1), render(scene), "diverging")
        b.control("BitBtn2", 1).click()  # Spojka
        self.assertFalse(b.js("return document.getElementById('dialog').open"))
        self.assertEqual(b.focused(), "BitBtn2")
        self.assertEqual(b.fragment(), "#lens=converging&objx=300&objy=155&fx=400&show=obraz")
        self.assertPicture(b.picture(), main_before, "the main view as it was")
        b.keys(Keys.ENTER)  # Rozptylka again: as it was left, Spojka focused
        self.assertEqual(b.focused(), "BitBtn2 (2)")
        self.assertEqual(b.fragment(), scene)
        self.assertTrue(b.control("CheckBox3", 1).is_selected())
        self.assertPicture(b.picture(1), render(scene), "diverging again")
        b.driver.find_element(By.ID, "dialog-close").click()  # the title bar's close: as Spojka
        self.assertFalse(b.js("return document.getElementById('dialog').open"))

    def test_ending_and_starting_again(self):
        b = self.b
        b.keys(Keys.TAB)
        b.chord(Keys.SHIFT, Keys.ESCAPE)  # Shift+Esc: nothing
        self.assertFalse(b.js("return document.getElementById('main').hidden"))
        b.keys(Keys.ESCAPE)
        self.assertTrue(b.js("return document.getElementById('main').hidden"))
        self.assertIn("Program ukončen", b.driver.find_element(By.ID, "ended").text)
        b.keys(Keys.ENTER)  # "Spustit znovu"
        b.open()
        self.assertEqual(b.focused(), "BitBtn1")
        # Konec in the diverging bench: the bench goes, then the program.
        b.control("BitBtn2").click()
        b.keys(Keys.ENTER)
        self.assertFalse(b.js("return document.getElementById('dialog').open"))
        self.assertTrue(b.js("return document.getElementById('main').hidden"))

    def test_links(self):
        b = self.b
        diverging = "#lens=diverging&objx=580&objy=40&fx=560&show=p1,p2,p3,obraz,info"
        ignored = "Odkaz nebyl použit (%s), zobrazena výchozí scéna."
        cases = [
            (diverging, diverging, ""),
            ("#objx=200&show=info", "#lens=converging&objx=200&objy=155&fx=400&show=info", ""),
            ("#lens=converging&objx=999", START,
             ignored % "objx 999 je mimo rozsah 40–460 (converging)"),
            ("#zoom=3", START,
             ignored % "zoom „3“ není povolen (povoleno: 100, 125, 150, 200, 250, 300)"),
            # What would turn the line's direction is shown escaped, a long value cut.
            ("#objx=1%E2%80%AE23", START, ignored % "objx má být celé číslo, ne „1\\u202E23“"),
            ("#objx=" + "9" * 1000, START,
             ignored % ("objx " + "9" * 40 + "… je mimo rozsah 40–460 (converging)")),
            # Far beyond what the core reads: refused before it is copied in, the page starts.
            ("#objx=" + "1" * 2_000_000, START, ignored % "odkaz je příliš dlouhý na scénu"),
        ]
        for link, shown, message in cases:
            with self.subTest(link=link[:80]):
                b.open(link)
                self.assertEqual(b.driver.find_element(By.ID, "status").text, message)
                self.assertLessEqual(b.js("return document.documentElement.scrollWidth"),
                                     b.js("return window.innerWidth"))
                lens = 1 if "diverging" in shown else 0
                self.assertEqual(b.js("return document.getElementById('dialog').open"), lens == 1)
                self.assertEqual(b.fragment(), shown)
                self.assertPicture(b.picture(lens), render(shown), link)
        # Another link followed in the open page: the page starts afresh from it.
        b.js("document.documentElement.dataset.ready = '';"
             "location.hash = arguments[0]", "lens=converging&objx=100&show=p2")
        b.wait_ready()
        self.assertEqual(b.value("ScrollBar2"), 100)
        self.assertTrue(b.control("CheckBox2").is_selected())

    def test_what_a_screen_reader_is_told(self):
        b = self.b
        names = b.js("return [...document.querySelectorAll('#form1 [aria-label]')]"
                     ".map(e => [e.closest('[data-name]').dataset.name, e.ariaLabel,"
                     " e.getAttribute('aria-describedby') ? document.getElementById("
                     "e.getAttribute('aria-describedby')).textContent : ''])")
        named = {n: (label, desc) for n, label, desc in names}
        self.assertEqual(named["ScrollBar2"],
                         ("poloha objektu", "Vzdálenost předmětu od čočky."))
        self.assertEqual(named["BitBtn2"], ("Rozptylka", "Otevře zobrazení rozptylkou."))
        self.assertEqual(named["CheckBox3"][0], "jdoucí ohniskem")
        self.assertEqual(sorted(named), sorted(TAB_ORDER[0] + ["Image1"]))
        before = b.described()
        self.assertIn("Spojka na optické lavici.", before)
        self.assertIn("190 bodů před čočkou", before)
        b.keys(Keys.TAB * 6, Keys.RIGHT)  # ScrollBar2
        self.assertIn("189 bodů před čočkou", b.described())
        b.control("BitBtn2").click()
        self.assertEqual(b.control("BitBtn2", 1).get_attribute("aria-label"), "Spojka")
        self.assertNotEqual(b.described(1), "")


if __name__ == "__main__":
    unittest.main()
