#!/usr/bin/python3
"""A screenshot of the page in headless Chromium, for the README.

usage: web-screenshot.py PAGE OUT.png"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "browser"))
if len(sys.argv) != 3:
    sys.exit(__doc__.strip().splitlines()[-1])
os.environ["VIRESKA_PAGE"] = os.path.abspath(sys.argv[1])

from browser import Browser  # noqa: E402

b = Browser(1, "cs-CZ")
try:
    b.open("#lens=converging&objx=190&objy=157&fx=390&show=p1,p2,p3,obraz,info")
    b.js("document.activeElement.blur(); window.scrollTo(0, 0)")
    b.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                             {"width": 1010, "height": 770, "deviceScaleFactor": 1,
                              "mobile": False})
    b.driver.save_screenshot(sys.argv[2])
finally:
    b.quit()
