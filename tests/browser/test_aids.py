"""The teaching aids in the page: one setting of both benches, set from either bench's menu by
keys and drawn as vireska-render --aids draws them; carried by links and scene files. A scene
typed in a dialog, by keys and by finger. The other focal point dragged."""
import os
import time
import unittest

from browser import By, Keys, render
from test_drag import DragTest
from test_menu import MenuTest

AIDS = ["2f", "scale", "sight", "lines"]
TEXTS = ["Značky 2F a 2F´", "Měřítko v centimetrech", "Ukazatel obrazu mimo obrázek",
         "Silné čáry pro zadní lavice"]
CONVERGING = "#lens=converging&objx=250&objy=180&fx=350&show=p1,p2,p3,obraz,info"
DIVERGING = "#lens=diverging&objx=500&objy=100&fx=300&show=p2,obraz,info"
# The image far beyond the picture's right edge and above its top.
OFF_PICTURE = "#lens=converging&objx=380&objy=155&fx=400&show=p1,p2,p3,obraz,info"
DIVERGING_START = "#lens=diverging&objx=300&objy=155&fx=400&show="
SUBMENU = "document.querySelector('#%s .menu.cases')"


def with_aids(scene, aids):
    return scene + ("&aids=" + ",".join(aids) if aids else "")


class AidsTest(MenuTest):
    def aids_menu(self):
        """Opens the open window's menu at its aids by keys: [(text, aria-checked)]."""
        self.choose("Pomůcky")
        return self.b.js(
            "return [...%s.querySelectorAll('[role=menuitemcheckbox]')]"
            ".map(i => [i.textContent, i.getAttribute('aria-checked')])" % (SUBMENU % self.window()))

    def set_aids(self, aids):
        """Sets the aids from the open window's menu by keys, Space and Enter by turns, the
        submenu staying open; then closes the menu."""
        shown = self.aids_menu()
        for i, name in enumerate(AIDS):
            self.assertEqual(self.focused_text(), TEXTS[i])
            if (shown[i][1] == "true") != (name in aids):
                self.b.keys(Keys.SPACE if i % 2 else Keys.ENTER)
                self.assertEqual(self.b.js("return document.activeElement.getAttribute("
                                           "'aria-checked')"), str(name in aids).lower())
            self.b.keys(Keys.ARROW_DOWN)
        self.assertEqual(len(self.shown_menus()), 2, "the submenu stays open")
        self.b.keys(Keys.ESCAPE, Keys.ESCAPE)
        self.assertEqual(self.shown_menus(), [])

    def checked(self):
        shown = self.aids_menu()
        self.b.keys(Keys.ESCAPE, Keys.ESCAPE)
        return [name for name, (_, on) in zip(AIDS, shown) if on == "true"]


class Aids(AidsTest):
    def test_each_aid_from_the_menu_on_both_benches(self):
        b = self.b
        for scene in [CONVERGING, DIVERGING, OFF_PICTURE]:
            lens = 1 if "diverging" in scene else 0
            b.open(scene)
            for aids in [["2f"], ["scale"], ["sight"], ["lines"], AIDS, []]:
                with self.subTest(scene=scene, aids=aids):
                    self.set_aids(aids)
                    self.assertEqual(b.fragment(), with_aids(scene, aids))
                    self.assertPicture(b.picture(lens), render(with_aids(scene, aids)), "shown")
        # Set from one bench, drawn and shown checked on the other.
        b.open(CONVERGING)
        self.set_aids(["2f", "sight"])
        b.control("BitBtn2").click()
        other = with_aids(DIVERGING_START, ["2f", "sight"])
        self.assertEqual(b.fragment(), other)
        self.assertPicture(b.picture(1), render(other), "the other bench")
        self.assertEqual(self.checked(), ["2f", "sight"])
        self.set_aids(["lines"])
        self.assertPicture(b.picture(0), render(with_aids(CONVERGING, ["lines"])),
                           "the bench under the dialog")
        b.control("BitBtn2", 1).click()
        self.assertEqual(self.checked(), ["lines"])
        self.assertEqual(b.fragment(), with_aids(CONVERGING, ["lines"]))

    def test_links_and_scene_files_carry_them(self):
        b = self.b
        b.allow_clipboard()
        # Opened with them, on both benches; the link copied with them.
        linked = with_aids(DIVERGING, ["scale", "lines"])
        b.open(linked)
        self.assertEqual(self.window(), "dialog")
        self.assertPicture(b.picture(1), render(linked), linked)
        self.assertEqual(self.checked(), ["scale", "lines"])
        self.assertEqual(b.copied(lambda: self.choose("Kopírovat odkaz na lekci"))[1],
                         "file://" + os.environ["VIRESKA_PAGE"] + linked)
        # Saved with them, the newer version of the format.
        self.choose("Uložit scénu…")
        self.assertEqual(self.downloaded("rozptylka-500-100-300.vireska"),
                         b"vireska-scene 2\nlens = diverging\nobjx = 500\nobjy = 100\nfx = 300\n"
                         b"show = p2,obraz,info\naids = scale,lines\n")
        # A file without aids is the whole scene: they go off on both benches.
        path = os.path.join(self.downloads.name, "plain.vireska")
        with open(path, "wb") as f:
            f.write(b"vireska-scene 1\nlens = converging\nobjx = 250\nobjy = 180\nfx = 350\n"
                    b"show = p1,p2,p3,obraz,info\n")
        b.driver.find_element(By.CSS_SELECTOR, "#dialog input[type=file]").send_keys(path)
        for _ in range(50):
            if b.fragment() == CONVERGING:
                break
            time.sleep(0.05)
        self.assertEqual(b.fragment(), CONVERGING)
        self.assertPicture(b.picture(0), render(CONVERGING), "plain file")
        self.assertEqual(self.checked(), [])
        # A bad list: one line, and the page starts as it would with no link.
        b.open(with_aids(CONVERGING, ["2f", "pen"]))
        self.assertIn("pen", self.status())
        self.assertEqual(b.fragment(), "#lens=converging&objx=300&objy=155&fx=400&show=")
        self.assertEqual(self.checked(), [])


class TypedTest(MenuTest):
    FIELDS = ["typed-a", "typed-f", "typed-y"]

    def dialog(self):
        """Whether the dialog is open, its line, whether Nastavit can be pressed, the fields."""
        return self.b.js(
            "const d = document.querySelector('dialog.typed');"
            "return [d.open, d.querySelector('[aria-live]').textContent,"
            " !d.querySelector('.typed-buttons button').disabled,"
            " [...d.querySelectorAll('input[type=text]')].map(i => i.value)]")

    def type_into(self, *values):
        """The fields typed over from the focused one, Tab after each."""
        for i, value in enumerate(values):
            if i:
                self.b.keys(Keys.TAB)
            self.b.chord(Keys.CONTROL, "a")
            self.b.keys(value)

    def bars(self, lens=0):
        return tuple(self.b.value("ScrollBar%d" % i, lens) for i in (1, 2, 3))


class Typed(TypedTest):
    # (scene, px, typed a, f, y, the bars after: velikost, poloha, ohnisko)
    CASES = [
        (CONVERGING, False, ("25", "10", "4,2"), (55, 240, 390)),
        (CONVERGING, True, ("200", "120", "80"), (93, 290, 370)),
        (DIVERGING, False, ("30", "-15", "5.5"), (68, 300, 450)),
    ]

    def test_by_keys(self):
        b = self.b
        for scene, px, values, bars in self.CASES:
            lens = 1 if "diverging" in scene else 0
            with self.subTest(scene=scene, values=values):
                b.open(scene)
                self.choose("Zadat scénu…")
                open_, line, can_set, start = self.dialog()
                self.assertTrue(open_)
                self.assertEqual(b.js("return document.activeElement.id"), "typed-a")
                self.assertTrue(all(start), start)
                if px:
                    # The unit by keys: the fields show the same scene in px.
                    b.keys(Keys.TAB * 3, Keys.ARROW_RIGHT)
                    self.assertEqual(self.dialog()[3][0], str(int(float(start[0]) * 10)))
                    for _ in range(3):
                        b.chord(Keys.SHIFT, Keys.TAB)
                    self.assertEqual(b.js("return document.activeElement.id"), "typed-a")
                self.type_into(*values)
                open_, line, can_set, _ = self.dialog()
                self.assertEqual(line, "Nastaví se přesně zadaná scéna.")
                self.assertTrue(can_set)
                b.keys(Keys.ENTER)
                self.assertFalse(self.dialog()[0])
                self.assertEqual(self.bars(lens), bars)
                self.assertTrue(b.js("return document.activeElement.classList"
                                     ".contains('menu-button')"), "focus back")
                link = b.fragment()
                velikost, poloha, ohnisko = bars
                self.assertIn("objx=%d&objy=%d&fx=%d&" % (poloha, 310 - velikost, ohnisko), link)
                self.assertPicture(b.picture(lens), render(link), "typed")

    def test_errors_nearest_and_cancel(self):
        b = self.b
        b.open(CONVERGING)
        self.choose("Zadat scénu…")
        self.type_into("abc")
        open_, line, can_set, _ = self.dialog()
        self.assertIn("není číslo", line)
        self.assertFalse(can_set)
        self.assertEqual(b.js("return document.getElementById('typed-a')"
                              ".getAttribute('aria-invalid')"), "true")
        b.keys(Keys.ENTER)  # nothing to set
        self.assertTrue(self.dialog()[0])
        # A NUL pasted inside a value is read, not taken for the value's end.
        b.chord(Keys.CONTROL, "a")
        b.driver.execute_cdp_cmd("Input.insertText", {"text": "25\x004"})
        open_, line, can_set, fields = self.dialog()
        self.assertEqual(fields[0], "25\x004")
        self.assertEqual(line, "a není číslo: „25\\x004“")
        self.assertFalse(can_set)
        # Between two positions of a bar: the nearest scene, said before it is set.
        self.type_into("25,04")
        open_, line, can_set, _ = self.dialog()
        self.assertTrue(line.startswith("Nastaví se a = "), line)
        self.assertTrue(can_set)
        # Tab goes round inside the dialog: three fields, the unit, Nastavit, Zrušit.
        b.keys(Keys.TAB * 6)
        self.assertEqual(b.js("return document.activeElement.id"), "typed-a")
        b.keys(Keys.ESCAPE)
        self.assertFalse(self.dialog()[0])
        self.assertEqual(self.bars(), (130, 250, 350))
        self.assertEqual(b.fragment(), CONVERGING)
        self.assertTrue(b.js("return document.activeElement.classList.contains('menu-button')"))


class TypedInAnArabicLocale(TypedTest):
    """A browser whose locale writes the decimal separator ٫: the dialog shows its values with
    it and takes them back, and the Arabic-Indic digits such a keyboard types."""
    lang = "ar-EG"

    def test_takes_what_it_shows(self):
        b = self.b
        b.open(CONVERGING)
        self.choose("Zadat scénu…")
        _, line, can_set, start = self.dialog()
        self.assertEqual(start, ["24", "14", "11\u066b7"])
        self.assertEqual((line, can_set), ("Nastaví se přesně zadaná scéna.", True))
        self.type_into("19\u066b05", "\u0661\u0660", "4\u066b2")
        _, line, can_set, _ = self.dialog()
        self.assertEqual(line, "Nastaví se a = 19 cm, f = 10 cm, y = 4\u066b2 cm")
        self.assertTrue(can_set)
        b.keys(Keys.ENTER)
        self.assertFalse(self.dialog()[0])
        self.assertEqual(self.bars(), (55, 300, 390))


class TypedOnAPhone(TypedTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.browser.emulate(390, 844, 3, mobile=True)

    def tap(self, selector):
        x, y, w, h = self.b.box(selector)
        self.b.touch("touchStart", x + w / 2, y + h / 2)
        self.b.touch("touchEnd", x + w / 2, y + h / 2)

    def test_by_finger(self):
        b = self.b
        b.open(CONVERGING)
        self.tap("#main .menu-button")
        b.js("[...document.querySelectorAll('#main [role=menuitem]')]"
             ".find(i => i.textContent === 'Zadat scénu…').id = 'typed-item'")
        self.tap("#typed-item")
        self.assertTrue(self.dialog()[0])
        # On the screen, every target large enough for a finger.
        rects = b.js("const d = document.querySelector('dialog.typed');"
                     "return [d, ...d.querySelectorAll('input[type=text], label:has(> input), "
                     "button')].map(e => { const r = e.getBoundingClientRect();"
                     " return [r.left, r.top, r.right, r.bottom]; })")
        self.assertEqual(len(rects), 1 + 3 + 2 + 2)
        left, top, right, bottom = rects[0]
        self.assertTrue(left >= 0 and top >= 0 and right <= 390 and bottom <= 844, rects[0])
        for r in rects[1:]:
            self.assertGreaterEqual(r[3] - r[1], 44, r)
        self.tap("dialog.typed .typed-units label:last-child")
        self.tap("#typed-a")
        self.type_into("200", "120", "80")
        # Typed values not yet set: leaving the page asks first; once set, it does not.
        leave = ("const e = new Event('beforeunload', {cancelable: true});"
                 " dispatchEvent(e); return e.defaultPrevented")
        self.assertTrue(b.js(leave))
        self.tap("dialog.typed .typed-buttons button")
        self.assertFalse(b.js(leave))
        self.assertFalse(self.dialog()[0])
        self.assertEqual(self.bars(), (93, 290, 370))


class MirrorDrag(DragTest):
    """The other focal point, beyond the lens, moves the "ohnisko" bar mirrored."""

    def test_by_mouse_and_by_finger(self):
        # (scene, where the point is, how far the mouse moves it; a finger twice as far)
        cases = [("#lens=converging&objx=300&objy=155&fx=400&show=p1,p2,p3,obraz,info",
                  (580, 297), 30),
                 ("#lens=diverging&objx=300&objy=155&fx=400&show=p1,p2,p3,obraz,info",
                  (800, 297), -40)]
        for scene, mirror, move in cases:
            with self.subTest(scene=scene, device="mouse"):
                self.open(scene)
                self.mouse(self.at(mirror)).perform()
                self.assertEqual(self.cursor(), "ew-resize")
                chain = self.mouse(self.at(mirror))
                chain.w3c_actions.pointer_action.pointer_down()
                chain.w3c_actions.pointer_action.move_to_location(
                    *map(int, self.at((mirror[0] + move, mirror[1] + 20))))
                chain.w3c_actions.pointer_action.pointer_up()
                chain.perform()
                self.assertScene((155, 300, 400 - move), "mouse")
            with self.subTest(scene=scene, device="touch"):
                self.open(scene)
                # Off the point, within a finger's reach; it moves by as much as the finger.
                start = (mirror[0] + 9, mirror[1] + 8)
                self.finger(self.at(start), [self.at((start[0] + move * 2 * i // 4, start[1]))
                                             for i in range(1, 5)])
                self.assertScene((155, 300, 400 - 2 * move), "touch")


if __name__ == "__main__":
    unittest.main()
