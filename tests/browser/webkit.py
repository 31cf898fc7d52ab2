"""The page in WebKit, the engine every browser on an iPad uses: Debian's WebKitGTK, driven
through its WebDriver (WebKitWebDriver) with its MiniBrowser on an X server (the test runs
under xvfb-run)."""
import os
import time

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.webkitgtk.options import Options

from browser import PAGE, PageDriver

DRIVER = os.environ.get("VIRESKA_WEBKITDRIVER", "/usr/bin/WebKitWebDriver")
BROWSER = os.environ.get("VIRESKA_MINIBROWSER",
                         "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser")


class WebKit(PageDriver):
    def __init__(self):
        o = Options()
        o.binary_location = BROWSER
        o.add_argument("--automation")
        self.driver = webdriver.WebKitGTK(executable_path=DRIVER, options=o)

    def quit(self):
        self.driver.quit()

    def open(self, fragment=""):
        self.driver.get("about:blank")
        self.driver.get("file://" + PAGE + fragment)
        self.wait_ready()
        # The controls' faces are data: URLs; their texts are laid out once they are loaded.
        for _ in range(100):
            if self.js("return document.fonts.status === 'loaded'"):
                break
            time.sleep(0.05)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def element(self, css):
        return self.driver.find_element(By.CSS_SELECTOR, css)

    def drag(self, css, dx, at=None):
        """A mouse press on the element (its centre, or `at` CSS px from its top left), a move
        by dx CSS px, a release."""
        el = self.element(css)
        chain = ActionChains(self.driver)
        if at:
            size = el.size
            chain.move_to_element_with_offset(el, at[0] - size["width"] / 2,
                                              at[1] - size["height"] / 2).click_and_hold()
        else:
            chain.click_and_hold(el)
        chain.move_by_offset(dx // 2, 0).move_by_offset(dx - dx // 2, 0).release().perform()
