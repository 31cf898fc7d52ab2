"""The picture's menu in the page: opened by its button, the picture's context menu, a long press
and keys; the ready-made cases and the start-up scene; the picture saved (the bytes of
vireska-render), copied and printed; scene files opened and saved; the lesson link; starting
again with the scene the page ended with."""
import base64
import io
import os
import re
import subprocess
import tempfile
import time
import unittest

from PIL import Image

from browser import ActionChains, By, Keys, PageTest, RENDER, render

START = "#lens=converging&objx=300&objy=155&fx=400&show="
SCENE = "#lens=converging&objx=250&objy=180&fx=350&show=p1,p3,obraz,info"
DIVERGING = "#lens=diverging&objx=500&objy=100&fx=300&show=p2,info"
ITEMS = ["Kopírovat obrázek", "Uložit obrázek jako PNG…", "Uložit obrázek jako SVG…",
         "Tisknout…", "Otevřít scénu…", "Uložit scénu…", "Učebnicové případy", "Výchozí scéna",
         "Zadat scénu…", "Pomůcky", "Kopírovat odkaz na lekci", "Celá obrazovka", "Jazyk",
         "Procvičování", "Pracovní list…"]
MENU = "document.querySelector('#main .menu:not(.cases)')"


def render_file(args, suffix, scale=1):
    """What vireska-render writes with the arguments, as bytes."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "out." + suffix)
        subprocess.run([RENDER, "--scale", str(scale)] + args + ["--" + suffix, out], check=True,
                       env=dict(os.environ, LC_ALL="C", LANG="C"))
        with open(out, "rb") as f:
            return f.read()


def link_args(fragment):
    args = []
    for pair in fragment.lstrip("#").split("&"):
        key, value = pair.split("=", 1)
        args += ["--" + key, value]
    return args


class MenuTest(PageTest):
    def setUp(self):
        self.b = self.browser
        self.downloads = tempfile.TemporaryDirectory()
        self.b.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                      {"behavior": "allow", "downloadPath": self.downloads.name})

    def tearDown(self):
        self.downloads.cleanup()

    def window(self):
        return "dialog" if self.b.js("return document.getElementById('dialog').open") else "main"

    def shown_menus(self):
        """The texts of the open menus' items, outermost first; [] when none is open."""
        return self.b.js(
            "return [...document.querySelectorAll('.menu')].filter(m => !m.hidden)"
            ".sort((a, b) => a.classList.contains('cases') - b.classList.contains('cases'))"
            ".map(m => [...m.querySelectorAll('[role=menuitem]')].map(i => i.textContent))")

    def focused_text(self):
        return self.b.js("return document.activeElement.textContent")

    def button(self):
        return self.b.driver.find_element(By.CSS_SELECTOR, "#%s .menu-button" % self.window())

    def choose(self, *path):
        """Chooses an item by keys from the title strip's button: the menu, then the submenu."""
        self.b.js("arguments[0].focus()", self.button())
        self.b.keys(Keys.ARROW_DOWN)
        for text in path:
            for _ in range(20):
                if self.focused_text() == text:
                    break
                self.b.keys(Keys.ARROW_DOWN)
            self.assertEqual(self.focused_text(), text)
            self.b.keys(Keys.ENTER)

    def downloaded(self, name):
        path = os.path.join(self.downloads.name, name)
        for _ in range(100):
            if os.path.exists(path):
                with open(path, "rb") as f:
                    return f.read()
            time.sleep(0.05)
        self.fail("%s not downloaded: %s" % (name, os.listdir(self.downloads.name)))

    def status(self):
        return self.b.driver.find_element(By.ID, "status").text


class Menu(MenuTest):
    def test_button_and_keys(self):
        b = self.b
        b.open(SCENE)
        button = self.button()
        self.assertEqual(button.get_attribute("aria-label"), "Nabídka")
        self.assertEqual(button.rect["width"], 32)
        # Opened by a click, closed by Esc, the focus back on the button and the page going on.
        button.click()
        self.assertEqual(self.shown_menus(), [ITEMS])
        self.assertEqual(button.get_attribute("aria-expanded"), "true")
        self.assertEqual(self.focused_text(), ITEMS[0])
        b.keys(Keys.ESCAPE)
        self.assertEqual(self.shown_menus(), [])
        self.assertEqual(button.get_attribute("aria-expanded"), "false")
        self.assertTrue(b.js("return document.activeElement.classList.contains('menu-button')"))
        self.assertFalse(b.js("return document.getElementById('main').hidden"))
        # Keys on the button, and arrows walking the menu round.
        for key, first in [(Keys.ENTER, 0), (Keys.SPACE, 0), (Keys.ARROW_DOWN, 0),
                           (Keys.ARROW_UP, -1)]:
            with self.subTest(key=repr(key)):
                b.keys(key)
                self.assertEqual(self.focused_text(), ITEMS[first])
                b.keys(Keys.ARROW_UP)
                self.assertEqual(self.focused_text(), ITEMS[first - 1])
                b.keys(Keys.HOME)
                self.assertEqual(self.focused_text(), ITEMS[0])
                b.keys(Keys.ESCAPE)
        # The submenu: right opens it, left and Esc go back to its item.
        b.keys(Keys.ARROW_DOWN, Keys.END, Keys.ARROW_UP * 9)
        self.assertEqual(self.focused_text(), "Učebnicové případy")
        b.keys(Keys.ARROW_RIGHT)
        cases = self.shown_menus()[1]
        self.assertEqual(len(cases), 5)
        self.assertEqual(self.focused_text(), cases[0])
        b.keys(Keys.ARROW_LEFT)
        self.assertEqual(self.focused_text(), "Učebnicové případy")
        self.assertEqual(len(self.shown_menus()), 1)
        b.keys(Keys.ENTER, Keys.ARROW_UP)
        self.assertEqual(self.focused_text(), cases[-1])
        b.keys(Keys.ESCAPE)
        self.assertEqual(self.focused_text(), "Učebnicové případy")
        b.keys(Keys.TAB)  # Tab leaves the menu: closed
        self.assertEqual(self.shown_menus(), [])
        self.assertEqual(b.fragment(), SCENE)

    def test_picture_menu_and_its_keys(self):
        b = self.b
        b.open()
        picture = b.driver.find_element(By.CSS_SELECTOR, "#form1 canvas")
        # A right click at the pointer.
        ActionChains(b.driver).move_to_element_with_offset(picture, -100, -50).context_click() \
            .perform()
        self.assertEqual(self.shown_menus(), [ITEMS])
        menu = b.js("return %s.getBoundingClientRect()" % MENU)
        at = b.js("const r = arguments[0].getBoundingClientRect();"
                  "return [r.left + r.width / 2 - 100, r.top + r.height / 2 - 50]", picture)
        self.assertLess(abs(menu["left"] - at[0]), 2)
        self.assertLess(abs(menu["top"] - at[1]), 2)
        # A click elsewhere closes it.
        b.control("CheckBox1").click()
        self.assertEqual(self.shown_menus(), [])
        self.assertTrue(b.control("CheckBox1").is_selected())
        # Shift+F10 and the Menu key (which WebDriver cannot press) wherever the focus is in the
        # window; Esc gives the focus back.
        for name, press in [("Shift+F10", lambda: b.chord(Keys.SHIFT, Keys.F10)),
                            ("Menu", lambda: b.js(
                                "document.activeElement.dispatchEvent(new KeyboardEvent("
                                "'keydown', {key: 'ContextMenu', bubbles: true, "
                                "cancelable: true}))"))]:
            with self.subTest(key=name):
                b.js("arguments[0].focus()", b.control("ScrollBar2"))
                press()
                self.assertEqual(self.shown_menus(), [ITEMS])
                self.assertEqual(self.focused_text(), ITEMS[0])
                b.keys(Keys.ESCAPE)
                self.assertEqual(self.shown_menus(), [])
                self.assertEqual(b.focused(), "ScrollBar2")
                self.assertEqual(b.value("ScrollBar2"), 300)

    def test_long_press(self):
        b = self.b
        b.emulate(1040, 900, 1, False, True)
        self.addCleanup(b.unemulate)
        # At 100 %, which a finger would otherwise have laid out compactly.
        b.open("#zoom=100")
        left, top = b.box("#form1 canvas")[:2]
        x, y = left + 200, top + 150  # nothing there to drag
        # A finger: (moved by, held for) -> opens, and stays open once the finger is lifted.
        for moved, held, opens in ((0, 0.7, True), (12, 0.7, False), (0, 0.2, False)):
            with self.subTest(moved=moved, held=held):
                b.touch("touchStart", x, y)
                if moved:
                    b.touch("touchMove", x + moved, y)
                time.sleep(held)
                b.touch("touchEnd", x + moved, y)
                time.sleep(0.4)
                self.assertEqual(self.shown_menus(), [ITEMS] if opens else [])
                b.keys(Keys.ESCAPE)
        # A pen, which the protocol cannot press: its events as the browser sends them.
        b.js("""
            const pic = document.querySelector('#form1 canvas');
            const r = pic.getBoundingClientRect();
            const at = {pointerId: 7, pointerType: 'pen', bubbles: true, cancelable: true,
                        clientX: r.left + 200, clientY: r.top + 150};
            pic.dispatchEvent(new PointerEvent('pointerdown', at));
            setTimeout(() => pic.dispatchEvent(new PointerEvent('pointerup', at)), 700);""")
        time.sleep(1.1)
        self.assertEqual(self.shown_menus(), [ITEMS])
        b.keys(Keys.ESCAPE)

    def test_fits_a_small_touch_screen(self):
        b = self.b
        d = b.driver
        d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True,
                                                                 "maxTouchPoints": 5})
        d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 360, "height": 300, "deviceScaleFactor": 1, "mobile": False})
        try:
            b.open()
            self.assertTrue(b.js("return matchMedia('(any-pointer: coarse)').matches"))
            b.js("window.scrollTo(400, 0)")
            b.js("document.querySelector('#main .menu-button').click()")
            b.keys(Keys.END, Keys.ARROW_UP * 9, Keys.ARROW_RIGHT)
            self.assertEqual(len(self.shown_menus()), 2)
            # The menus inside the screen (the taller one scrolls), every item tall enough for a
            # finger.
            rects = b.js("return [...document.querySelectorAll('.menu:not([hidden]), "
                         ".menu:not([hidden]) [role=menuitem]')].map(e => {"
                         "const r = e.getBoundingClientRect();"
                         "return [e.getAttribute('role'), r.left, r.top, r.right, r.bottom]})")
            self.assertEqual(len(rects), 2 + 15 + 5)
            for role, left, top, right, bottom in rects:
                if role == "menu":
                    self.assertGreaterEqual(left, 0)
                    self.assertGreaterEqual(top, 0)
                    self.assertLessEqual(right, 360)
                    self.assertLessEqual(bottom, 300)
                else:
                    self.assertGreaterEqual(bottom - top, 32)
            b.keys(Keys.ENTER)  # a case, chosen by touch
            self.assertIn("objx=190&", b.fragment())
        finally:
            d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def test_ready_cases_and_start_up_scene(self):
        b = self.b
        cases = [
            (0, 0, "#lens=converging&objx=190&objy=157&fx=390&show=p1,p2,p3,obraz,info"),
            # The object in F: no ray through F, and the lesson's scene holds none.
            (0, 3, "#lens=converging&objx=390&objy=207&fx=390&show=p1,p2,obraz,info"),
            (0, 4, "#lens=converging&objx=390&objy=237&fx=340&show=p1,p2,p3,obraz,info"),
            (1, 0, "#lens=diverging&objx=500&objy=117&fx=450&show=p1,p2,p3,obraz,info"),
            (1, 1, "#lens=diverging&objx=150&objy=117&fx=450&show=p1,p2,p3,obraz,info"),
        ]
        for lens, index, scene in cases:
            with self.subTest(scene=scene):
                b.open(DIVERGING if lens else SCENE)
                self.choose("Učebnicové případy")
                b.keys(Keys.ARROW_DOWN * index, Keys.ENTER)
                self.assertEqual(self.shown_menus(), [])
                self.assertEqual(b.fragment(), scene)
                self.assertPicture(b.picture(lens), render(scene), scene)
                self.assertTrue(b.control("CheckBox5", lens).is_selected())
        for lens, scene in [(0, SCENE), (1, DIVERGING)]:
            with self.subTest(start_up=lens):
                b.open(scene)
                self.choose("Výchozí scéna")
                start = START.replace("converging", "diverging" if lens else "converging")
                self.assertEqual(b.fragment(), start)
                self.assertPicture(b.picture(lens), render(start), start)
                self.assertEqual(b.value("ScrollBar2", lens), 300)
                self.assertFalse(b.control("CheckBox1", lens).is_selected())

    def test_scene_files(self):
        b = self.b
        tmp = self.downloads.name
        # Saved: the format's bytes, which vireska-render reads back as the same scene.
        b.open(DIVERGING)
        self.choose("Uložit scénu…")
        saved = self.downloaded("rozptylka-500-100-300.vireska")
        self.assertEqual(saved, b"vireska-scene 1\nlens = diverging\nobjx = 500\nobjy = 100\n"
                                b"fx = 300\nshow = p2,info\n")
        path = os.path.join(tmp, "rozptylka-500-100-300.vireska")
        self.assertEqual(render_file(["--scene", path], "png"),
                         render_file(link_args(DIVERGING), "png"))

        def open_file(name, text):
            p = os.path.join(tmp, name)
            with open(p, "wb") as f:
                f.write(text)
            b.driver.find_element(By.CSS_SELECTOR, "#%s input[type=file]" % self.window()) \
                .send_keys(p)

        # Opened from the diverging bench, a converging scene goes to the main view, as on the
        # desktop, and the other way round.
        open_file("a.vireska", b"vireska-scene 1\n# comment\nshow = p1\nlens = converging\n"
                               b"fx = 450\nobjx = 100\nobjy = 60\n")
        scene = "#lens=converging&objx=100&objy=60&fx=450&show=p1"
        for _ in range(50):
            if b.fragment() == scene:
                break
            time.sleep(0.05)
        self.assertEqual(b.fragment(), scene)
        self.assertEqual(self.window(), "main")
        self.assertPicture(b.picture(0), render(scene), scene)
        open_file("b.vireska", saved)
        for _ in range(50):
            if b.fragment() == DIVERGING:
                break
            time.sleep(0.05)
        self.assertEqual(self.window(), "dialog")
        self.assertPicture(b.picture(1), render(DIVERGING), DIVERGING)
        self.assertEqual(self.status(), "")
        # A bad file: one line saying why, the scene as it was.
        before = b.picture(1)
        bad = [
            ("c.txt", b"hello\n",
             "Scénu „c.txt“ nelze otevřít: řádek 1: není to soubor scény Vireska "
             "(první řádek má být „vireska-scene 1“)"),
            ("d.vireska", saved.replace(b"objx = 500", b"objx = 900"),
             "Scénu „d.vireska“ nelze otevřít: řádek 3: objx 900 je mimo rozsah 40–580 "
             "(diverging)"),
            ("e.vireska", saved + b"#" * 70000,
             "Scénu „e.vireska“ nelze otevřít: řádek 1: soubor je příliš velký na scénu "
             "(nejvýš 64 KiB)"),
            ("f.vireska", b"vireska-scene 1\n\x00\n",
             "Scénu „f.vireska“ nelze otevřít: řádek 2: obsahuje řídicí znak \\x00"),
        ]
        for name, text, message in bad:
            with self.subTest(name=name):
                open_file(name, text)
                for _ in range(50):
                    if self.status():
                        break
                    time.sleep(0.05)
                self.assertEqual(self.status(), message)
                self.assertEqual(b.fragment(), DIVERGING)
                self.assertPicture(b.picture(1), before, name)
                b.js("document.getElementById('status').textContent = ''")
        # The menu's item asks for a file by the same input.
        b.js("window.asked = 0; document.querySelector('#dialog input[type=file]')"
             ".addEventListener('click', (e) => { e.preventDefault(); window.asked++; })")
        self.choose("Otevřít scénu…")
        self.assertEqual(b.js("return window.asked"), 1)

    def test_copy_link_and_picture(self):
        b = self.b
        d = b.driver
        b.allow_clipboard()
        b.open(SCENE)
        b.control("CheckBox2").click()
        link = "file://" + os.environ["VIRESKA_PAGE"] + SCENE.replace("p1,", "p1,p2,")
        self.assertEqual(b.copied(lambda: self.choose("Kopírovat odkaz na lekci")),
                         ("Odkaz na lekci je ve schránce.", link))
        # The picture as PNG, where the browser allows it.
        self.assertEqual(b.said(lambda: self.choose("Kopírovat obrázek")),
                         "Obrázek je ve schránce.")
        types = d.execute_async_script(
            "navigator.clipboard.read().then(items => arguments[0](items[0].types),"
            " e => arguments[0](String(e)))")
        self.assertIn("image/png", types)
        # Where it is not, one line says so.
        b.js("window.ClipboardItem = undefined")
        self.assertEqual(b.said(lambda: self.choose("Kopírovat obrázek")),
                         "Prohlížeč nedovolil vložit obrázek do schránky; uložte jej jako PNG.")

    def test_print(self):
        b = self.b
        d = b.driver
        b.open(DIVERGING)
        b.js("window.printed = 0; window.print = () => window.printed++")
        self.choose("Tisknout…")
        self.assertEqual(b.js("return window.printed"), 1)
        svg = b.js("return document.querySelector('#print-picture svg').outerHTML")
        self.assertIn("Zobrazení rozptylkou", svg)
        # Printed: one A4 landscape page with the picture alone, large and centred.
        pdf = d.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True})
        data = base64.b64decode(pdf["data"])
        self.assertIn(b"/Count 1", data)
        self.assertTrue(re.search(rb"/MediaBox \[0 0 841\.9\d* 59[45]\.9?\d*\]", data),
                        re.findall(rb"/MediaBox[^\]]*\]", data))
        d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            shown = b.js("return [...document.body.children].filter(e => "
                         "getComputedStyle(e).display !== 'none').map(e => e.id)")
            self.assertEqual(shown, ["print-picture"])
        finally:
            d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})

    def test_full_screen(self):
        b = self.b
        b.open()
        self.choose("Celá obrazovka")
        for _ in range(50):
            if b.js("return !!document.fullscreenElement"):
                break
            time.sleep(0.05)
        self.assertTrue(b.js("return !!document.fullscreenElement"))
        self.choose("Ukončit celou obrazovku")
        for _ in range(50):
            if not b.js("return !!document.fullscreenElement"):
                break
            time.sleep(0.05)
        self.assertFalse(b.js("return !!document.fullscreenElement"))

    def test_starting_again_keeps_the_scene(self):
        b = self.b
        b.open(SCENE)
        b.control("BitBtn2").click()
        b.control("CheckBox4", 1).click()
        scene = "#lens=diverging&objx=300&objy=155&fx=400&show=obraz"
        self.assertEqual(b.fragment(), scene)
        b.control("BitBtn1", 1).click()  # Konec in the diverging bench
        self.assertTrue(b.js("return document.getElementById('main').hidden"))
        self.assertEqual(b.js("return location.hash"), "")
        b.js("document.documentElement.dataset.ready = ''")
        b.driver.find_element(By.ID, "restart").click()
        b.wait_ready()
        self.assertEqual(b.fragment(), scene)
        self.assertEqual(self.window(), "dialog")
        self.assertPicture(b.picture(1), render(scene), scene)


class SavedPictures(MenuTest):
    """The saved PNG and SVG are vireska-render's bytes for the scene, the PNG at the scale the
    page renders at."""

    def test_png_and_svg(self):
        b = self.b
        for scene, name in [(SCENE, "spojka-250-180-350"), (DIVERGING, "rozptylka-500-100-300")]:
            with self.subTest(scene=scene):
                b.open(scene)
                self.choose("Uložit obrázek jako PNG…")
                self.assertEqual(self.downloaded(name + ".png"),
                                 render_file(link_args(scene), "png", self.scale))
                self.choose("Uložit obrázek jako SVG…")
                self.assertEqual(self.downloaded(name + ".svg"),
                                 render_file(link_args(scene), "svg"))


class SavedPicturesAtRatio2(SavedPictures):
    scale = 2


class HiddenPrediction(MenuTest):
    def test_a_hidden_prediction_stays_hidden(self):
        """Whatever leaves the page while a prediction hides the image hides it as the screen
        does: vireska-render --predict's picture, which no ticked box changes."""
        b, d = self.b, self.b.driver
        b.allow_clipboard()
        scene = "#lens=converging&objx=250&objy=180&fx=350&show=p1,p2,p3,obraz,info&aids=2f,scale"
        name = "spojka-250-180-350"
        hidden = link_args(scene) + ["--predict"]
        png, svg = render_file(hidden, "png", self.scale), render_file(hidden, "svg")
        self.assertEqual(png, render_file(link_args(scene.replace("p1,p2,p3,obraz,info", ""))
                                          + ["--predict"], "png", self.scale))
        b.open(scene)
        self.choose("Předpověď")
        self.choose("Uložit obrázek jako PNG…")
        self.assertEqual(self.downloaded(name + ".png"), png)
        os.remove(os.path.join(self.downloads.name, name + ".png"))
        self.choose("Uložit obrázek jako SVG…")
        self.assertEqual(self.downloaded(name + ".svg"), svg)
        b.js("window.print = () => {}")
        self.choose("Tisknout…")
        self.assertEqual(b.js("return document.querySelector('#print-picture svg').outerHTML"),
                         b.js("return document.importNode(new DOMParser().parseFromString("
                              "arguments[0], 'image/svg+xml').documentElement, true).outerHTML",
                              svg.decode()))
        # The clipboard's PNG is the browser's own encoding: its pixels.
        self.assertEqual(b.said(lambda: self.choose("Kopírovat obrázek")),
                         "Obrázek je ve schránce.")
        copied = d.execute_async_script("""
            const done = arguments[0];
            navigator.clipboard.read().then((items) => items[0].getType('image/png'))
              .then((blob) => blob.arrayBuffer())
              .then((bytes) => done(btoa(String.fromCharCode(...new Uint8Array(bytes)))),
                    (e) => done(String(e)));""")
        self.assertShown(Image.open(io.BytesIO(base64.b64decode(copied))).convert("RGB"), png,
                         "the clipboard")
        # The scene is saved as a prediction, and opens as one in a new page.
        self.choose("Uložit scénu…")
        saved = self.downloaded(name + ".vireska")
        self.assertIn(b"\npredict = 1\n", saved)
        b.open()
        b.driver.find_element(By.CSS_SELECTOR, "#main input[type=file]").send_keys(
            os.path.join(self.downloads.name, name + ".vireska"))
        for _ in range(100):
            if "predict=1" in b.fragment():
                break
            time.sleep(0.05)
        self.assertFalse(b.js("return document.getElementById('predict-0').hidden"))
        self.choose("Uložit obrázek jako PNG…")
        self.assertEqual(self.downloaded(name + ".png"), png)

    def assertShown(self, picture, png, what):
        self.assertPicture(picture, Image.open(io.BytesIO(png)).convert("RGB"), what)


if __name__ == "__main__":
    unittest.main()
