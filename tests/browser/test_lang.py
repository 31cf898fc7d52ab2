"""The page in each of its languages: a link's lang= chooses it before anything is shown (texts,
accessible names, the picture with its decimal separator), the menu's "Jazyk" switches by keys in
place, keeping both scenes, the aids, the zoom and a series, every caption fits its control, and a
bad lang= is refused in Czech."""
import os
import re
import unittest

from browser import By, Keys, PageTest, render

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
LANGS = ["cs", "sk", "en", "uk"]
SCENE = "#lens=converging&objx=250&objy=180&fx=350&show=p1,p3,obraz,info&aids=2f,scale"
DIVERGING = "#lens=diverging&objx=200&objy=100&fx=300&show=p2,obraz,info&aids=scale"

# Each control of a bench: its caption's key and the key of what a screen reader calls it.
CONTROLS = {
    0: [("Label3", "control.size", None), ("Label5", "control.position", None),
        ("Label4", "control.focus", None), ("Label1", "control.rays", None),
        ("ScrollBar1", None, "control.size.name"),
        ("ScrollBar2", None, "control.position.name"),
        ("ScrollBar3", None, "control.focus.name"),
        ("CheckBox5", "control.info", "control.info"),
        ("CheckBox1", "control.parallel", "control.parallel"),
        ("CheckBox2", "control.central", "control.central"),
        ("CheckBox3", "control.focal", "control.focal"),
        ("CheckBox4", "control.image", "control.image"),
        ("BitBtn2", "control.toDiverging", "control.toDiverging"),
        ("BitBtn1", "control.quit", "control.quit"),
        ("Image1", None, "window.converging")],
}
CONTROLS[1] = [c for c in CONTROLS[0] if c[0] not in ("BitBtn2", "Image1")] + [
    ("BitBtn2", "control.toConverging", "control.toConverging"),
    ("Image1", None, "window.diverging")]


def read_po(path):
    """{key: text} of a gettext file whose entries have the key as their context; a fuzzy or
    empty translation is the Czech text, as the core takes it."""
    entries, entry, field, fuzzy = {}, {}, None, False

    def finish():
        if "msgctxt" in entry:
            text = entry.get("msgstr") if not entry.get("fuzzy") else ""
            entries[entry["msgctxt"]] = text or entry["msgid"]

    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("#,") and "fuzzy" in line:
                fuzzy = True
            m = re.match(r'^(msgctxt|msgid|msgstr) (".*")$', line)
            if m:
                if m.group(1) == "msgctxt" or (m.group(1) == "msgid" and "msgid" in entry):
                    finish()
                    entry = {"fuzzy": fuzzy}
                    fuzzy = False
                field = m.group(1)
                entry[field] = ""
                line = m.group(2)
            if line.startswith('"') and field:
                entry[field] += re.sub(r'\\(.)', lambda e: {"n": "\n", "t": "\t"}.get(
                    e.group(1), e.group(1)), line[1:-1])
    finish()
    return entries


def texts(code):
    """The core's texts in a language, read from its translation file (Czech from the
    template)."""
    name = "vireska.pot" if code == "cs" else code + ".po"
    return read_po(os.path.join(ROOT, "po", name))


NAMES = [texts(code)["language.name"] for code in LANGS]


class LangTest(PageTest):
    def setUp(self):
        self.b = self.browser

    def tearDown(self):
        self.b.unemulate()

    def status(self):
        return self.b.driver.find_element(By.ID, "status").text

    def named(self, name, lens):
        """What a screen reader calls a control, as Chromium computes it."""
        return self.b.control(name, lens).accessible_name

    def caption(self, name, lens):
        return self.b.js("return document.querySelector('#form%d [data-name=%s]').textContent"
                         % (lens + 1, name))

    def choose_language(self, name):
        """The language chosen by keys from the open window's menu button: "Jazyk", then its
        submenu. The page stays: nothing is loaded again."""
        b = self.b
        window = "dialog" if b.js("return document.getElementById('dialog').open") else "main"
        b.js("window.beforeSwitch = 1;"
             "document.querySelector('#%s .menu-button').focus()" % window)
        # "Jazyk", before the three items of prediction.
        b.keys(Keys.ARROW_DOWN, Keys.END, Keys.ARROW_UP * 3, Keys.ARROW_RIGHT)
        sub = b.js("return [...document.querySelectorAll('.menu.cases:not([hidden]) "
                   "[role=menuitemradio]')].map(i => [i.textContent, i.lang, "
                   "i.getAttribute('aria-checked')])")
        self.assertEqual([s[:2] for s in sub], [list(p) for p in zip(NAMES, LANGS)])
        current = b.js("return document.documentElement.lang")
        self.assertEqual([s[2] for s in sub], ["true" if c == current else "false" for c in LANGS])
        for _ in range(len(LANGS)):
            if b.js("return document.activeElement.textContent") == name:
                break
            b.keys(Keys.ARROW_DOWN)
        b.keys(Keys.ENTER)
        self.assertEqual(b.js("return window.beforeSwitch"), 1, "the page was loaded again")

    def texts_shown(self):
        """Every text of the page and what a screen reader is told of each element (the menus,
        made afresh when opened, left out)."""
        return self.b.js("""
            const own = (e) => [...e.childNodes].filter(n => n.nodeType === 3)
              .map(n => n.data).join('');
            return [document.documentElement.lang, document.title,
                    [...document.body.querySelectorAll('*')]
                      .filter(e => !e.closest('script, style, .menu'))
                      .map(e => [e.tagName, e.id, e.dataset.name || '', own(e),
                                 e.getAttribute('aria-label') || ''])];""")


class Lang(LangTest):
    def assertTexts(self, code, lens):
        """The window's texts and names in the language."""
        b, t = self.b, texts(code)
        self.assertEqual(b.js("return document.documentElement.lang"), code)
        self.assertEqual(b.driver.title, t["window.converging"])
        self.assertEqual(b.js(
            "return [...document.querySelectorAll('#main .title span, "
            "#dialog-title')].map(e => e.textContent)"),
            [t["window.converging"], t["window.diverging"]])
        for name, caption, said in CONTROLS[lens]:
            if caption:
                self.assertEqual(self.caption(name, lens), t[caption], name)
            if said:
                self.assertEqual(self.named(name, lens), t[said], name)
        window = "#dialog" if lens else "#main"
        self.assertEqual(b.driver.find_element(By.CSS_SELECTOR, window + " .menu-button")
                         .accessible_name, t["page.menu"])
        self.assertEqual(b.driver.find_element(By.ID, "dialog-close")
                         .get_attribute("aria-label"), t["page.close"])

    def test_link_chooses_the_language(self):
        b = self.b
        for code in LANGS:
            for lens, fragment in [(0, SCENE), (1, DIVERGING)]:
                with self.subTest(lang=code, lens=lens):
                    b.open(fragment + "&lang=" + code)
                    self.assertTexts(code, lens)
                    # The picture in the language, with its decimal separator.
                    self.assertPicture(b.picture(lens), render(fragment + "&lang=" + code),
                                       code)
                    self.assertEqual(b.fragment(), fragment + "&lang=" + code)
                    self.assertEqual(self.status(), "")

    def test_without_lang_the_page_is_czech(self):
        # The browser's locale (English) gives the separator, and the link no lang=.
        b = self.b
        b.open(SCENE)
        self.assertEqual(b.js("return document.documentElement.lang"), "cs")
        self.assertEqual(self.caption("BitBtn1", 0), texts("cs")["control.quit"])
        self.assertPicture(b.picture(), render(SCENE), "no lang")
        self.assertEqual(b.fragment(), SCENE)

    def test_bad_lang_is_refused_in_czech(self):
        b = self.b
        cs = texts("cs")
        for fragment, value in [("#objx=41&lang=de", "„de“"), ("#lang=EN", "„EN“"),
                                ("#lang=", "„“"), ("#lang=en&lang=en", None)]:
            with self.subTest(fragment=fragment):
                b.open(fragment)
                why = ("neznámý jazyk %s (povoleno: cs, sk, en, uk)" % value if value
                       else "klíč lang je v odkazu podruhé")
                self.assertEqual(self.status(), cs["page.linkIgnored"].replace("%1", why))
                self.assertEqual(b.js("return document.documentElement.lang"), "cs")
                self.assertEqual(self.caption("Label3", 0), cs["control.size"])
                self.assertEqual(b.fragment(), "#lens=converging&objx=300&objy=155&fx=400&show=")
        # A good lang= with a scene the page refuses: the whole link is refused, in Czech.
        b.open("#fx=600&lang=en")
        self.assertTrue(self.status().startswith("Odkaz nebyl použit (fx 600"), self.status())
        self.assertEqual(b.js("return document.documentElement.lang"), "cs")

    def test_menu_switches_keeping_both_scenes(self):
        b = self.b
        b.open(DIVERGING + "&zoom=100")
        # Another scene on the converging bench, the diverging one open over it.
        b.control("BitBtn2", 1).click()
        b.js("arguments[0].focus()", b.control("ScrollBar2"))
        b.keys(Keys.END)
        b.control("CheckBox2").click()
        converging = "#lens=converging&objx=460&objy=155&fx=400&show=p2&aids=scale&zoom=100"
        self.assertEqual(b.fragment(), converging)
        b.control("BitBtn2").click()
        for code, name in [("sk", NAMES[1]), ("en", NAMES[2]), ("uk", NAMES[3]),
                           ("cs", NAMES[0])]:
            with self.subTest(lang=code):
                self.choose_language(name)
                self.assertTexts(code, 1)
                self.assertTrue(b.js("return document.getElementById('dialog').open"))
                self.assertEqual(b.js("return document.documentElement.dataset.zoom"), "100")
                self.assertEqual(b.fragment(), DIVERGING + "&zoom=100&lang=" + code)
                self.assertPicture(b.picture(1), render(DIVERGING + "&lang=" + code), code)
        # The converging bench kept its scene through the four languages.
        b.control("BitBtn2", 1).click()
        self.assertEqual(b.fragment(), converging + "&lang=cs")
        self.assertPicture(b.picture(0), render(converging + "&lang=cs"), "converging")
        # From the main view, with the diverging bench never opened: the same scene in English.
        b.open(SCENE)
        self.choose_language(NAMES[2])
        self.assertFalse(b.js("return document.getElementById('dialog').open"))
        self.assertEqual(b.fragment(), SCENE + "&lang=en")

    def test_in_the_middle_of_a_series(self):
        """A language chosen at a series' third task: the task and the score stay, and the page
        says all it says as a page opened in that language does."""
        b = self.b
        b.open("#challenge=12345&task=3&answers=10")
        before = b.fragment()
        self.choose_language(NAMES[2])
        self.assertEqual(b.fragment(), before.replace("&predict=1", "&lang=en&predict=1"))
        self.assertIn("&challenge=12345&task=3&answers=10", b.fragment())
        shown, fragment = self.texts_shown(), b.fragment()
        en = texts("en")
        self.assertEqual(b.js("return document.querySelector('#predict-0 .predict-task')"
                              ".textContent"),
                         en["challenge.task"].replace("%1", "3").replace("%2", "5") + " · " +
                         en["challenge.series"].replace("%1", "12345"))
        # The series goes on in English to its end, with the first task's right answer.
        for task in range(3, 6):
            with self.subTest(task=task):
                lens = 1 if b.js("return document.getElementById('dialog').open") else 0
                for text in [en["predict.show"]] + ([en["challenge.next"]] if task < 5 else []):
                    b.js("[...document.querySelectorAll('#predict-%d button')]"
                         ".find(e => e.textContent === arguments[0]).click()" % lens, text)
        result = en["challenge.result"].replace(
            "%1", en["challenge.score"].replace("%1", "1").replace("%2", "5"))
        self.assertTrue(b.js("return document.querySelector('#predict-%d .predict-feedback')"
                             ".textContent" % lens).endswith(result))
        # Every text as in a page opened in English from the link.
        b.open(fragment)
        self.assertEqual(self.texts_shown(), shown)

    def test_copied_link_carries_the_language(self):
        b = self.b
        b.allow_clipboard()
        for code, lang in [("cs", ""), ("uk", "&lang=uk")]:
            with self.subTest(lang=code):
                b.open(SCENE + lang)
                # "Kopírovat odkaz na lekci": the sixth item from the menu's end.
                b.js("document.querySelector('#main .menu-button').focus()")
                line, copied = b.copied(lambda: b.keys(Keys.ARROW_DOWN, Keys.END,
                                                       Keys.ARROW_UP * 5, Keys.ENTER))
                self.assertEqual(line, texts(code)["page.linkCopied"])
                self.assertEqual(copied.split("#", 1)[1], SCENE[1:] + lang)

    def test_captions_fit_their_controls(self):
        b = self.b
        # Measured once the page's faces are in: a fallback face has other widths.
        overflow = ("document.fonts.ready.then(() => arguments[0]("
                    "[...document.querySelectorAll('.title, .label, .checkbox, .button')]"
                    ".filter(e => e.scrollWidth > e.clientWidth)"
                    ".map(e => (e.dataset.name || e.className) + ': ' + e.textContent)))")
        for width, height, mobile, layout in [(1040, 920, False, "zoom"),
                                              (390, 844, True, "compact")]:
            b.emulate(width, height, 1, mobile)
            for code in LANGS:
                with self.subTest(lang=code, width=width):
                    b.open(DIVERGING + "&lang=" + code)
                    self.assertEqual(b.js("return document.documentElement.dataset.layout"),
                                     layout)
                    self.assertEqual(b.driver.execute_async_script(overflow), [])
            b.unemulate()


if __name__ == "__main__":
    unittest.main()
