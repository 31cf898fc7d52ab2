#!/usr/bin/python3
"""Screenshots of the page in headless Chromium, for the README: the window at a desktop's
size, or with --size, on a screen of that many CSS pixels (a phone's or tablet's laid out as
the page does there; --touch after a finger has touched it, its rings shown), of a lesson link's
fragment with --link.

usage: web-screenshot.py [--size WxH] [--touch] [--link FRAGMENT] PAGE OUT.png"""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "browser"))

SCENE = "#lens=converging&objx=190&objy=157&fx=390&show=p1,p2,p3,obraz,info"


def main():
    p = argparse.ArgumentParser(usage=__doc__.strip().splitlines()[-1])
    p.add_argument("--size")
    p.add_argument("--touch", action="store_true")
    p.add_argument("--link", default=SCENE)
    p.add_argument("page")
    p.add_argument("out")
    a = p.parse_args()
    os.environ["VIRESKA_PAGE"] = os.path.abspath(a.page)
    from browser import Browser

    b = Browser(1, "cs-CZ")
    try:
        if a.size:
            width, height = (int(v) for v in a.size.split("x"))
            # A phone's or tablet's screen where the window does not fit its width, else a
            # desktop's; pixel ratio 1 keeps the pictures small.
            b.emulate(width, height, 1, width < 1000, a.touch)
        b.open(a.link)
        if a.touch:
            # A finger lifted from an empty corner of the page: the rings show, nothing moves.
            b.touch("touchStart", 2, 2)
            b.touch("touchEnd", 2, 2)
        b.js("document.activeElement.blur(); window.scrollTo(0, 0)")
        if not a.size:
            b.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                     {"width": 1010, "height": 770, "deviceScaleFactor": 1,
                                      "mobile": False})
        b.screenshot(a.out)
    finally:
        b.quit()


if __name__ == "__main__":
    main()
