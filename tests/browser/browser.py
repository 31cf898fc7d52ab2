"""The page in Debian's headless Chromium, driven through chromedriver as a user drives it, and
the pictures vireska-render draws for comparison."""
import base64
import io
import os
import subprocess
import tempfile
import time
import unittest

from PIL import Image, ImageChops
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

PAGE = os.environ.get("VIRESKA_PAGE", "")
RENDER = os.environ.get("VIRESKA_RENDER", "")

__all__ = ["PageDriver", "Browser", "Keys", "By", "ActionChains", "render", "same_picture", "PageTest"]


class PageDriver:
    """What any driver of the page can do once it runs scripts in it (`js`)."""

    def wait_ready(self):
        for _ in range(200):
            if self.js("return document.documentElement.dataset.ready === '1'"):
                return
            time.sleep(0.05)
        raise AssertionError("the page did not start: %s" % self.log())

    def log(self):
        return ""

    def painted(self):
        """Waits for the frame that shows what the last input changed (the page marks it
        `data-pending` until then)."""
        for _ in range(200):
            if not self.js("return document.documentElement.dataset.pending"):
                return
            time.sleep(0.01)
        raise AssertionError("no frame showed the last change")

    def described(self, lens=0):
        """The picture in words, as a screen reader is told it once the frame has shown it."""
        self.painted()
        return self.js("return document.getElementById('popis-%d').textContent" % lens)

    def fragment(self):
        """The address's fragment, once the page has written its last change there."""
        self.painted()
        for _ in range(100):
            if not self.js("return document.documentElement.dataset.linkPending"):
                break
            time.sleep(0.02)
        return self.js("return location.hash")

    def said(self, act):
        """What the status line says once `act` has had it said. Some lines come only once a
        promise settles (the clipboard's): the line is emptied first, and waited for."""
        self.js("document.getElementById('status').textContent = ''")
        act()
        for _ in range(100):
            line = self.js("return document.getElementById('status').textContent")
            if line:
                return line
            time.sleep(0.02)
        return ""

    def picture(self, lens=0):
        """The picture's device pixels as the canvas holds them."""
        self.painted()
        url = self.js("return document.querySelector('#form%d canvas').toDataURL('image/png')"
                      % (lens + 1))
        return Image.open(io.BytesIO(base64.b64decode(url.split(",", 1)[1]))).convert("RGB")


class Browser(PageDriver):
    def __init__(self, scale=1, lang="en-US"):
        if not os.path.isfile(PAGE):
            raise FileNotFoundError(
                "no page at %r: build it with `make web`" % PAGE)
        o = webdriver.ChromeOptions()
        o.binary_location = os.environ.get("VIRESKA_CHROMIUM", "/usr/bin/chromium")
        for a in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1040,920",
                  "--force-device-scale-factor=%d" % scale, "--lang=" + lang,
                  "--disable-dev-shm-usage",
                  # A page under test is never a background tab: no throttled timers or
                  # lowered priority, which also steadies the benchmark's figures.
                  "--disable-renderer-backgrounding", "--disable-background-timer-throttling",
                  "--disable-backgrounding-occluded-windows"):
            o.add_argument(a)
        service = Service(os.environ.get("VIRESKA_CHROMEDRIVER", "/usr/bin/chromedriver"))
        self.driver = webdriver.Chrome(service=service, options=o)
        # The locale the page's number format sees, whatever the machine's.
        self.driver.execute_cdp_cmd("Emulation.setLocaleOverride", {"locale": lang})
        self.scale = scale
        self.ratio = scale

    def quit(self):
        self.driver.quit()

    def open(self, fragment=""):
        """Opens the page afresh (with a link's fragment) and waits until it is ready."""
        d = self.driver
        d.get("about:blank")
        d.get("file://" + PAGE + fragment)
        self.wait_ready()

    def log(self):
        return self.driver.get_log("browser")

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def control(self, name, lens=0):
        """A control of a bench by its designer name (the box itself for a check box)."""
        el = self.driver.find_element(
            By.CSS_SELECTOR, "#form%d [data-name=%s]" % (lens + 1, name))
        return el.find_element(By.TAG_NAME, "input") if name.startswith("CheckBox") else el

    def focused(self):
        """The focused control's name, with " (2)" for one of the diverging bench."""
        return self.js("const a = document.activeElement;"
                       "const name = (a.closest('[data-name]') || a).dataset.name || a.id;"
                       "return a.closest('#form2') ? name + ' (2)' : name")

    def allow_clipboard(self):
        """The page may write the clipboard and the test read it back."""
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def copied(self, act):
        """What `act` copies: the status line saying so, once it does, and the clipboard's text
        then."""
        line = self.said(act)
        return line, self.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], e => arguments[0](''))")

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def chord(self, modifier, key):
        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()

    def value(self, name, lens=0):
        return int(self.control(name, lens).get_attribute("aria-valuenow"))

    # Devices: the page seen on another screen through Chromium's emulation (CDP).

    def emulate(self, width, height, ratio=1, mobile=False, touch=None):
        """A viewport of width x height CSS px at a device pixel ratio; a mobile one honours the
        page's viewport meta. Touch is on for a mobile one unless told."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {
            "enabled": mobile if touch is None else touch, "maxTouchPoints": 5})
        self.ratio = ratio
        self.settle()

    def unemulate(self):
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        self.ratio = self.scale
        self.settle()

    def settle(self):
        """Waits two frames, so that what a new viewport sets off in the page (its resize and
        refit, which the browser runs before a frame) has run."""
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "requestAnimationFrame(() => requestAnimationFrame(() => done()));")

    def screenshot(self, path):
        """The viewport as the device shows it (device pixels), written as a PNG."""
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    def touch(self, kind, x, y, id=0):
        """One touch event ("touchStart", "touchMove", "touchEnd") at CSS px x, y."""
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": id}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": kind, "touchPoints": points})

    def touch_drag(self, x0, y0, x1, y1, steps=8):
        """A finger put down at (x0, y0), moved in steps to (x1, y1) and lifted."""
        self.touch("touchStart", x0, y0)
        for i in range(1, steps + 1):
            self.touch("touchMove", x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps)
        self.touch("touchEnd", x1, y1)

    def box(self, selector):
        """An element's bounding box in CSS px of the viewport: [left, top, width, height]."""
        return self.js("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height]", selector)


def render(fragment, scale=1, locale="C"):
    """vireska-render's PNG for a link's scene (a prediction's as it shows before "Ukázat")."""
    args = [RENDER, "--scale", str(scale)]
    for pair in fragment.lstrip("#").split("&"):
        key, value = pair.split("=", 1)
        if key == "predict":
            args.append("--predict")
        elif key not in ("zoom", "challenge", "task", "answers"):  # the page's alone
            args += ["--" + key, value]
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "p.png")
        env = dict(os.environ, LC_ALL=locale, LANG=locale)
        subprocess.run(args + ["--png", out], check=True, env=env)
        return Image.open(out).convert("RGB")


def same_picture(page, expected):
    """None when equal, otherwise what differs."""
    if page.size != expected.size:
        return "size %s, expected %s" % (page.size, expected.size)
    box = ImageChops.difference(page, expected).getbbox()
    if box is None:
        return None
    # Any channel that differs counts, however little.
    diff = ImageChops.difference(page, expected).point(lambda v: 255 if v else 0).convert("L")
    diff = diff.point(lambda v: 255 if v else 0)
    return "%d pixels differ, within %s" % (diff.histogram()[255], box)


class PageTest(unittest.TestCase):
    scale = 1
    lang = "en-US"

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser(cls.scale, cls.lang)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def assertPicture(self, page, expected, what=""):
        problem = same_picture(page, expected)
        if problem:
            self.fail("%s: %s" % (what, problem))
