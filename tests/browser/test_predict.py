"""Predicting the image in the page: the mode hiding the construction, the grey arrow dragged by
finger and mouse and moved by keys, the words tapped, "Ukázat" with its feedback, a new scene
starting afresh, the panel beside the window on a phone and a desktop; the practice series of a
lesson's link; the worksheet's printed pages."""
import base64
import os
import re
import subprocess
import tempfile
import time
import unittest

from PIL import Image

from browser import ActionChains, By, Keys, PageTest, render
from test_fit import reduced, sampled

WIDTH, HEIGHT, AXIS = 977, 585, 297
SCENE = "#lens=converging&objx=250&objy=235&fx=400&show=p1,p2,p3,obraz,info&aids=2f"
HIDDEN = SCENE.replace("p1,p2,p3,obraz,info", "")
START = (490, 237)  # where the predicted arrow starts: at the lens, 60 px above the axis
IMAGE = (634, 334)  # the image's tip of SCENE (core::trueImage)
GREY = (128, 128, 128)

# name, width, height, device pixel ratio, mobile
SIZES = [("phone", 390, 844, 3, True), ("desktop", 1280, 900, 1, False),
         ("phone across", 844, 390, 3, True)]

# core::challengeSeries(seed): each task's bench and bars (velikost, poloha, ohnisko), and
# core::nextSeed(seed), worked out natively from the core.
SERIES = {
    12345: [(1, (103, 390, 380)), (0, (193, 410, 410)), (0, (63, 160, 400)),
            (0, (183, 330, 410)), (0, (93, 320, 380))],
    60267211: [(0, (143, 390, 250)), (1, (203, 210, 410)), (0, (123, 380, 420)),
               (0, (213, 110, 430)), (0, (63, 320, 320))],
}
NEXT_SEED = {12345: 60267211}


def predicted_tip(image):
    """The grey arrow's tip in a picture at 1 device px per picture px: the middle of the 3-px
    shaft, at its end away from the axis."""
    columns = {}
    px = image.load()
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if px[x, y] == GREY:
                columns.setdefault(x, []).append(y)
    most = max(len(ys) for ys in columns.values())
    shaft = sorted(x for x, ys in columns.items() if len(ys) == most)
    x = shaft[len(shaft) // 2]
    ys = columns[x]
    return (x, min(ys) + 1) if min(ys) < AXIS - 2 else (x, max(ys) - 1)


def masked(image, boxes, scale):
    """The picture with each box (picture px, around a grey arrow) blacked out."""
    out = image.copy()
    for x0, y0, x1, y1 in boxes:
        out.paste((0, 0, 0), tuple(int(v * scale) for v in (x0, y0, x1 + 1, y1 + 1)))
    return out


def arrow_box(tip):
    """What a grey arrow standing at `tip` may cover, its pen and barbs included."""
    x, y = tip
    return (x - 14, min(y, AXIS) - 18, x + 14, max(y, AXIS) + 18)


class PredictTest(PageTest):
    def emulate(self, size):
        self.name, w, h, ratio, mobile = size
        # A desktop's pointer is a mouse, its window laid out as a mouse has it; a finger's
        # touches still reach it.
        self.browser.emulate(w, h, ratio, mobile, touch=mobile)

    def js(self, script, *args):
        return self.browser.js(script, *args)

    def panel(self, lens=0):
        return "#predict-%d" % lens

    def center(self, selector, text=None):
        return self.js("""
            let el = [...document.querySelectorAll(arguments[0])]
              .find(e => arguments[1] === null || e.textContent.trim() === arguments[1]);
            // Where the panel scrolls, scrolled to as a user would.
            el.scrollIntoView({ block: "nearest" });
            const r = el.getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2];""", selector, text)

    def tap_at(self, x, y):
        self.browser.touch("touchStart", x, y)
        self.browser.touch("touchEnd", x, y)
        self.browser.settle()

    def tap(self, selector, text=None):
        self.tap_at(*self.center(selector, text))

    def place(self, x0, y0, x1, y1):
        """A finger put down at (x0, y0), moved to (x1, y1), held still there and lifted, as
        one places something precisely (a quick flick would set off a fling, and the browser
        takes the next tap for stopping it)."""
        b = self.browser
        b.touch("touchStart", x0, y0)
        for i in range(1, 9):
            b.touch("touchMove", x0 + (x1 - x0) * i / 8, y0 + (y1 - y0) * i / 8)
        time.sleep(0.2)
        b.touch("touchMove", x1, y1)
        b.touch("touchEnd", x1, y1)
        b.settle()

    def menu(self, lens, item):
        self.tap("#%s .menu-button" % ("dialog" if lens else "main"))
        self.tap("#menu-%d [role^=menuitem]" % lens, item)

    def at(self, p, lens=0):
        """A picture pixel's middle in the page's CSS px."""
        r = self.js("return document.querySelector('#form%d canvas').getBoundingClientRect()"
                    ".toJSON()" % (lens + 1))
        return (r["left"] + (p[0] + 0.5) * r["width"] / WIDTH,
                r["top"] + (p[1] + 0.5) * r["height"] / HEIGHT)

    def feedback(self, lens=0):
        return self.js("return document.querySelector(arguments[0] + ' .predict-feedback')"
                       ".textContent", self.panel(lens))

    def checked_words(self, lens=0):
        return self.js("return [...document.querySelectorAll(arguments[0] + ' label')]"
                       ".filter(l => l.querySelector('input').checked).map(l => l.textContent)",
                       self.panel(lens))

    def bars(self, lens=0):
        return tuple(self.browser.value("ScrollBar%d" % i, lens) for i in (1, 2, 3))

    def assertShows(self, fragment, arrows, what, lens=0):
        """The canvas is vireska-render's picture of the fragment (reduced as the page shows it)
        wherever the grey arrows standing at `arrows` are not."""
        page = self.browser.picture(lens)
        scale = page.size[0] / WIDTH
        if page.size == (WIDTH, HEIGHT):
            expected = render(fragment)
        else:
            expected = reduced(render(fragment, min(4, -(-page.size[0] // WIDTH))), *page.size)
            page = sampled(page)
        boxes = [arrow_box(tip) for tip in arrows]
        self.assertPicture(masked(page, boxes, scale), masked(expected, boxes, scale), what)

    def assertPanelFits(self, what):
        """The panel on the screen with no page scroll, off the window on a desktop; on a phone
        right after the picture, off it and the window's controls (which the page may scroll
        down to), its targets large enough for a finger."""
        phone = self.name.startswith("phone")
        sizes = self.js("const s = document.scrollingElement;"
                        "return [s.scrollWidth, s.scrollHeight, innerWidth, innerHeight]")
        self.assertLessEqual(sizes[0], sizes[2], what + ": the page scrolls sideways")
        if not phone:
            self.assertLessEqual(sizes[1], sizes[3], what + ": the page scrolls down")
        self.assertEqual(self.js("return scrollY"), 0, what)
        boxes = self.js("""
            const box = (e) => e.getBoundingClientRect().toJSON();
            return [box(document.querySelector('#predict-0')), innerWidth, innerHeight,
                    arguments[0] ? [...document.querySelectorAll('#form1 [data-name]')]
                      .filter(e => e.getClientRects().length).map(box)
                      : [box(document.querySelector('#main'))]];""", phone)
        panel, w, h, others = boxes
        self.assertTrue(panel["left"] >= 0 and panel["top"] >= 0 and panel["right"] <= w and
                        panel["bottom"] <= h, what + ": the panel is off the screen %s" % panel)
        for other in others:
            apart = (panel["left"] >= other["right"] - 0.01 or panel["right"] <= other["left"] + 0.01
                     or panel["top"] >= other["bottom"] - 0.01
                     or panel["bottom"] <= other["top"] + 0.01)
            self.assertTrue(apart, what + ": the panel covers %s %s" % (panel, other))
        if phone:
            small = self.js("""
                return [...document.querySelectorAll('#predict-0 :is(button, label)')]
                  .filter(e => e.getClientRects().length && e.getBoundingClientRect().height < 44)
                  .map(e => e.textContent);""")
            self.assertEqual(small, [], what + ": targets too small for a finger")


class Predict(PredictTest):
    def test_by_finger_on_a_phone_and_a_desktop(self):
        b = self.browser
        for size in SIZES:
            with self.subTest(size=size[0]):
                self.emulate(size)
                b.open(HIDDEN)
                plain_words = b.described()
                b.open(SCENE)
                self.menu(0, "Předpověď")
                self.assertPanelFits(self.name)
                # The boxes are disabled with their ticks kept; the picture and its words hide
                # the construction.
                self.assertEqual(b.js("return [...document.querySelectorAll('#form1 .checkbox "
                                      "input')].map(i => [i.checked, i.disabled])"),
                                 [[True, True]] * 5)
                self.assertShows(HIDDEN, [START], "mode on")
                self.assertEqual(b.described(),
                                 plain_words)
                # A finger landing near the grey tip moves it by as much as the finger moves.
                x0, y0 = self.at((START[0] + 4, START[1] + 3))
                x1, y1 = self.at((IMAGE[0] + 4, IMAGE[1] + 3))
                self.place(x0, y0, x1, y1)
                if size[3] == 1:
                    self.assertEqual(predicted_tip(b.picture()), IMAGE)
                for word in ("zmenšený", "převrácený", "skutečný"):
                    self.tap(self.panel() + " label", word)
                self.assertEqual(self.checked_words(), ["zmenšený", "převrácený", "skutečný"])
                self.tap(self.panel() + " button", "Ukázat")
                line = self.feedback()
                found = re.fullmatch(r"Vrchol předpovědi je (\d+) px od vrcholu obrazu\. "
                                     r"Správně: zmenšený, převrácený, skutečný\.", line)
                self.assertTrue(found, line)
                self.assertLessEqual(int(found.group(1)), 1, line)
                self.assertShows(SCENE, [IMAGE], "shown")
                # A new scene is a new prediction: nothing picked, nothing said, hidden again.
                self.tap("#form1 [data-name=ScrollBar2] .right")
                self.assertEqual((self.checked_words(), self.feedback()), ([], ""))
                # A loaded machine may hold the finger past the arrow's repeat delay: the scene
                # is wherever the bar went.
                objx = self.bars()[1]
                self.assertGreater(objx, 250)
                self.assertShows(HIDDEN.replace("objx=250", "objx=%d" % objx), [START],
                                 "new scene")
                self.menu(0, "Předpověď")
                self.assertEqual(b.js("return document.querySelector('#predict-0').hidden"), True)
                self.assertShows(SCENE.replace("objx=250", "objx=251"), [], "mode off")
                b.unemulate()

    def test_keys_and_mouse_move_the_arrow(self):
        b = self.browser
        self.emulate(SIZES[1])
        b.open(SCENE)
        self.menu(0, "Předpověď")
        # Tab goes from the window's controls (the disabled boxes passed over) to the arrow.
        b.js("arguments[0].focus()", b.control("BitBtn1"))
        b.keys(Keys.TAB * 5)
        self.assertEqual(b.js("return document.activeElement.className"), "predict-arrow")
        b.keys(Keys.LEFT * 3, Keys.DOWN)
        self.assertEqual(predicted_tip(b.picture()), (START[0] - 15, START[1] + 5))
        b.chord(Keys.CONTROL, Keys.UP)
        b.chord(Keys.CONTROL, Keys.RIGHT)
        self.assertEqual(predicted_tip(b.picture()), (START[0] - 14, START[1] + 4))
        self.assertEqual(self.bars(), (75, 250, 400), "the keys move no bar")
        # The mouse on nothing puts the tip there and drags it; the scene stays.
        chain = ActionChains(b.driver)
        chain.w3c_actions.pointer_action.move_to_location(*map(int, self.at((700, 150))))
        chain.w3c_actions.pointer_action.pointer_down()
        chain.w3c_actions.pointer_action.move_to_location(*map(int, self.at((720, 400))))
        chain.w3c_actions.pointer_action.pointer_up()
        chain.perform()
        self.assertEqual(predicted_tip(b.picture()), (720, 400))
        self.assertEqual(self.bars(), (75, 250, 400))
        self.assertShows(HIDDEN, [(720, 400)], "dragged by the mouse")
        # "obraz neexistuje" takes the words away; the feedback says the image exists.
        self.tap(self.panel() + " label", "obraz neexistuje")
        self.assertTrue(b.js("return [...document.querySelectorAll('#predict-0 "
                             "input[type=radio]')].every(r => r.disabled)"))
        self.tap(self.panel() + " button", "Ukázat")
        self.assertTrue(self.feedback().endswith("Obraz přitom existuje."), self.feedback())
        # A ready-made case is a new scene: its image hidden, the prediction begun afresh.
        self.menu(0, "Učebnicové případy")
        self.tap("#menu-0-cases [role^=menuitem]")
        case = b.fragment()
        self.assertNotEqual(self.bars(), (75, 250, 400))
        self.assertEqual((self.checked_words(), self.feedback()), ([], ""))
        self.assertShows(re.sub(r"show=[^&]*", "show=", case), [START], "a ready-made case")


    def test_a_link_opens_a_prediction(self):
        b = self.browser
        self.emulate(SIZES[1])
        b.open(SCENE + "&predict=1")
        self.assertFalse(b.js("return document.querySelector('#predict-0').hidden"))
        self.assertShows(HIDDEN, [START], "opened as a prediction")
        self.assertEqual(b.fragment(), SCENE + "&predict=1")


class Series(PredictTest):
    def task_line(self, lens):
        return self.js("return document.querySelector(arguments[0] + ' .predict-task')"
                       ".textContent", self.panel(lens))

    def assertTask(self, task, seed=12345):
        lens, bars = SERIES[seed][task - 1]
        self.assertEqual(self.task_line(lens), "Úloha %d z 5 · Série %d" % (task, seed))
        self.assertEqual(self.bars(lens), bars)
        return lens

    def reload(self):
        # Once the address holds the last change.
        self.browser.fragment()
        self.browser.driver.refresh()
        self.browser.wait_ready()

    def test_a_reload_and_the_series_link(self):
        b = self.browser
        b.allow_clipboard()
        self.emulate(SIZES[1])
        # Where a pupil's link left off: task 2, the first one right.
        b.open("#challenge=12345&task=2&answers=1")
        for task in range(2, 6):
            with self.subTest(task=task):
                lens = self.assertTask(task)
                if task == 3:
                    # A reload keeps the task with its scene and the score, before the task is
                    # checked and after.
                    self.reload()
                    self.assertTask(task)
                    self.assertTrue(self.js("return arguments[0].hidden",
                                            self.panel_button(lens, "Další úloha")))
                self.tap(self.panel(lens) + " button", "Ukázat")
                feedback = self.feedback(lens)
                if task == 3:
                    self.assertIn("&challenge=12345&task=3&answers=100", b.fragment())
                    self.reload()
                    self.assertTask(task)
                    self.assertEqual(self.feedback(lens), feedback)
                if task < 5:
                    self.tap(self.panel(lens) + " button", "Další úloha")
        self.assertTrue(self.feedback(lens).endswith("Hotovo, správně: 1 z 5."),
                        self.feedback(lens))
        # The class's link: the series from its first task, as core::challengeSeries orders
        # its tasks, whatever task this page is at.
        line, link = b.copied(lambda: self.menu(lens, "Kopírovat odkaz na sérii"))
        self.assertEqual(line, "Odkaz na sérii je ve schránce.")
        fragment = "#" + link.split("#", 1)[1]
        self.assertTrue(fragment.endswith("&challenge=12345"), fragment)
        b.open(fragment)
        for task in range(1, 6):
            with self.subTest(shared=task):
                lens = self.assertTask(task)
                self.tap(self.panel(lens) + " button", "Ukázat")
                if task < 5:
                    self.tap(self.panel(lens) + " button", "Další úloha")

    def panel_button(self, lens, text):
        return self.js("return [...document.querySelectorAll(arguments[0] + ' button')]"
                       ".find(b => b.textContent === arguments[1])", self.panel(lens), text)

    def test_a_links_series_and_again(self):
        b = self.browser
        self.emulate(SIZES[1])
        b.open("#challenge=12345")
        for i, (lens, bars) in enumerate(SERIES[12345]):
            with self.subTest(task=i + 1):
                self.assertEqual(b.js("return document.getElementById('dialog').open"),
                                 lens == 1)
                self.assertEqual(self.bars(lens), bars)
                self.assertEqual(self.task_line(lens), "Úloha %d z 5 · Série 12345" % (i + 1))
                # The task's scene stays: its bars take no key, the object no finger (which
                # puts the predicted tip there instead), and no handles invite one.
                b.js("arguments[0].focus()", b.control("ScrollBar2", lens))
                b.keys(Keys.RIGHT)
                tip = (bars[1], 310 - bars[0])
                self.place(*self.at(tip, lens), *self.at((tip[0] + 40, tip[1] - 30), lens))
                self.assertEqual(self.bars(lens), bars)
                self.assertFalse(b.js("return [...document.querySelectorAll('.drag-handles')]"
                                      ".some(h => h.classList.contains('shown'))"))
                b.driver.find_element("css selector", "#predict-%d .predict-arrow" % lens).click()
                self.tap(self.panel(lens) + " button", "Ukázat")
                self.assertTrue(self.feedback(lens).endswith("Úloha je špatně."
                                                             if i < 4 else "Hotovo, správně: 0 z 5."),
                                self.feedback(lens))
                if i < 4:
                    self.tap(self.panel(lens) + " button", "Další úloha")
        self.tap(self.panel(lens) + " button", "Znovu")
        again = NEXT_SEED[12345]
        lens, bars = SERIES[again][0]
        self.assertEqual(self.task_line(lens), "Úloha 1 z 5 · Série %d" % again)
        self.assertEqual(self.bars(lens), bars)
        # What would set another scene waits in the menu; a click on it changes nothing.
        self.tap("#%s .menu-button" % ("dialog" if lens else "main"))
        held = b.js("return [...document.querySelectorAll('#menu-%d [aria-disabled=true]')]"
                    ".map(r => r.textContent)" % lens)
        self.assertEqual(held, ["Otevřít scénu…", "Učebnicové případy", "Výchozí scéna",
                                "Zadat scénu…", "Pracovní list…"])
        self.tap("#menu-%d [role^=menuitem]" % lens, "Výchozí scéna")
        self.assertEqual(self.bars(lens), bars)
        b.keys(Keys.ESCAPE)
        self.tap(self.panel(lens) + " button", "Ukončit procvičování")
        self.assertEqual(b.js("return [...document.querySelectorAll('.predict-panel')]"
                              ".map(p => p.hidden)"), [True, True])
        b.js("arguments[0].focus()", b.control("ScrollBar2", lens))
        b.keys(Keys.RIGHT)
        self.assertEqual(self.bars(lens)[1], bars[1] + 1, "the bars are back")

    def test_a_bad_seed_is_refused_in_one_line(self):
        b = self.browser
        b.open("#challenge=12x")
        self.assertEqual(b.js("return document.getElementById('status').textContent"),
                         "Odkaz nebyl použit (challenge „12x“ není číslo série (povoleno: "
                         "0–4294967295)), zobrazena výchozí scéna.")
        self.assertEqual(b.js("return document.querySelector('#predict-0').hidden"), True)


class Worksheet(PredictTest):
    STUB = """
        window.printed = [];
        window.print = () => window.printed.push(
          [...document.querySelectorAll('#worksheet-print > svg')]
            .map(s => [s.getAttribute('width'), s.getAttribute('height')]));"""

    def fill(self, count, source, seed):
        b = self.browser
        self.menu(0, "Pracovní list…")
        b.js("""
            const d = document.querySelector('dialog.worksheet');
            d.querySelector('select').value = arguments[0];
            d.querySelectorAll('input[type=radio]')[arguments[1]].click();
            const seed = document.getElementById('worksheet-seed');
            seed.value = arguments[2];
            seed.dispatchEvent(new Event('input'));""", str(count), source, seed)

    def print_button(self):
        return self.js("return [...document.querySelectorAll('dialog.worksheet button')]"
                       ".find(b => b.textContent === 'Tisknout…')")

    def test_pages_printed(self):
        b = self.browser
        self.emulate(SIZES[1])
        b.open()
        b.js(self.STUB)
        # Two tasks to a page, then the key, three to a page.
        for count, source, pages in ((1, 0, 2), (3, 2, 3), (6, 1, 5)):
            with self.subTest(count=count, source=source):
                self.fill(count, source, "42")
                self.print_button().click()
                self.assertEqual(b.js("return window.printed.pop()"),
                                 [["210mm", "297mm"]] * pages)
        # What the browser prints: A4 portrait sheets, as many as pages.
        pdf = b.driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True})
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "sheet.pdf")
            with open(path, "wb") as f:
                f.write(base64.b64decode(pdf["data"]))
            info = subprocess.run(["pdfinfo", path], capture_output=True, text=True).stdout
        self.assertRegex(info, r"Pages:\s+5\n")
        self.assertRegex(info, r"Page size:\s+59[45]\.\d+ x 841\.\d+ pts \(A4\)")

    def test_a_scene_files_comment_is_the_first_tasks_words(self):
        b = self.browser
        b.open()
        b.js(self.STUB)
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "lupa.vireska")
            with open(path, "wb") as f:
                f.write("vireska-scene 1\n# Lupa: předmět blíž než ohnisko\nlens = converging\n"
                        "objx = 390\nobjy = 237\nfx = 340\nshow =\n".encode())
            b.driver.find_element(By.CSS_SELECTOR, "#main input[type=file]").send_keys(path)
            for _ in range(100):
                if b.fragment().startswith("#lens=converging&objx=390"):
                    break
                time.sleep(0.05)
        first_page = "return document.querySelector('#worksheet-print > svg').textContent"
        self.fill(1, 1, "42")
        self.print_button().click()
        self.assertIn("Lupa: předmět blíž než ohnisko", b.js(first_page))
        # Once the scene is another, the words are its numbers.
        b.control("ScrollBar2").send_keys(Keys.ARROW_RIGHT)
        self.fill(1, 1, "42")
        self.print_button().click()
        self.assertIn("Spojka: a = 9", b.js(first_page))
        self.assertNotIn("Lupa", b.js(first_page))

    def test_none_while_an_image_is_to_be_predicted(self):
        """"Pracovní list…" waits while a prediction hides the image and while a series runs:
        its current task would give the image away."""
        b = self.browser
        self.emulate(SIZES[1])

        def offered(lens):
            self.tap("#%s .menu-button" % ("dialog" if lens else "main"))
            item = "#menu-%d [role^=menuitem]" % lens
            held = b.js("return [...document.querySelectorAll(arguments[0])].find(r => "
                        "r.textContent === 'Pracovní list…').getAttribute('aria-disabled')", item)
            self.tap(item, "Pracovní list…")
            opened = b.js("return document.querySelector('dialog.worksheet').open")
            self.assertEqual(opened, held != "true")
            b.keys(Keys.ESCAPE)
            return opened

        b.open(SCENE)
        self.menu(0, "Předpověď")
        self.assertFalse(offered(0), "hidden")
        self.tap(self.panel() + " button", "Ukázat")
        self.assertTrue(offered(0), "shown")
        b.open("#challenge=12345")
        self.assertFalse(offered(1), "a task")
        self.tap(self.panel(1) + " button", "Ukázat")
        self.assertFalse(offered(1), "a task shown")

    def test_a_bad_seed_says_so(self):
        b = self.browser
        b.open()
        self.fill(2, 2, "seed")
        self.assertEqual(b.js("return document.getElementById('worksheet-line').textContent"),
                         "Semínko musí být celé číslo od 0 do 4294967295.")
        self.assertTrue(self.print_button().get_attribute("disabled"))


if __name__ == "__main__":
    unittest.main()
