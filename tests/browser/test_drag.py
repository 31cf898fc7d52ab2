"""Dragging in the picture by finger, pen and mouse: what a press takes (a finger's reach being
larger), the scroll bars, the link and the picture after a drag, the cursor, the handles a finger
sees, and that a drag keeps the picture's menu away."""
import base64
import io
import time
import unittest

from PIL import Image, ImageChops

from browser import ActionChains, Keys, PageTest, render

SCENES = [
    "#lens=converging&objx=300&objy=155&fx=400&show=p1,p2,p3,obraz,info",
    "#lens=diverging&objx=300&objy=155&fx=400&show=p1,p2,p3,obraz,info",
]
START_BARS = (155, 300, 400)  # velikost (310 - objy), poloha (objx), ohnisko (fx)
WIDTH, HEIGHT = 977, 585

# What a finger takes when it lands off the handle (in picture px, beyond the mouse's reach of
# 6 px for the tip and F and 4 px for the shaft, within a finger's 22), and the bars after it
# moves by `move`: what it holds moves by as much, without jumping to the finger.
FINGER_CASES = [
    ("tip", (308, 150), (-60, 40), (115, 240, 400)),
    ("shaft", (291, 240), (50, -30), (155, 350, 400)),
    ("F", (407, 305), (-70, -20), (155, 300, 330)),
]


class DragTest(PageTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.browser.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                           {"enabled": True, "maxTouchPoints": 2})

    # The window at 100 %, which a finger would otherwise have laid out compactly.
    zoom = "&zoom=100"

    def open(self, scene):
        self.b = self.browser
        self.b.open(scene + self.zoom)
        self.lens = 1 if "diverging" in scene else 0
        self.rect = self.b.js("return document.querySelector('#form%d canvas')"
                              ".getBoundingClientRect().toJSON()" % (self.lens + 1))

    def at(self, p):
        """A picture pixel's middle in the page's CSS px."""
        r = self.rect
        return (r["left"] + (p[0] + 0.5) * r["width"] / WIDTH,
                r["top"] + (p[1] + 0.5) * r["height"] / HEIGHT)

    def touch(self, kind, p):
        cdp = self.b.driver.execute_cdp_cmd
        if self.device == "touch":
            cdp("Input.dispatchTouchEvent", {"type": "touch" + kind,
                                             "touchPoints": [] if kind == "End" else [
                                                 {"x": p[0], "y": p[1]}]})
        else:
            kind = {"Start": "mousePressed", "Move": "mouseMoved", "End": "mouseReleased"}[kind]
            cdp("Input.dispatchMouseEvent", {"type": kind, "x": p[0], "y": p[1], "button": "left",
                                             "buttons": 0 if kind == "mouseReleased" else 1,
                                             "clickCount": 1, "pointerType": "pen"})

    def finger(self, start, moves, hold=None, device="touch"):
        """A finger (or pen) down at `start`, moved through `moves` (CSS px), `hold()` while
        down, up."""
        self.device = device
        self.touch("Start", start)
        for p in moves:
            self.touch("Move", p)
        held = hold() if hold else None
        self.touch("End", (moves or [start])[-1])
        # What a finger changed is shown at the next frame.
        self.b.painted()
        return held

    def mouse(self, p):
        chain = ActionChains(self.b.driver)
        chain.w3c_actions.pointer_action.move_to_location(int(p[0]), int(p[1]))
        return chain

    def bars(self):
        return tuple(self.b.value("ScrollBar%d" % i, self.lens) for i in (1, 2, 3))

    def menu_heard(self):
        """Whether the picture hears a context menu (a long press, the right button) now."""
        return self.b.js(
            "const pic = document.querySelector('#form%d canvas'); let heard = false;"
            "const hear = () => { heard = true; };"
            "pic.addEventListener('contextmenu', hear);"
            "pic.dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, cancelable: true}));"
            "pic.removeEventListener('contextmenu', hear); return heard" % (self.lens + 1))

    def cursor(self):
        return self.b.js("return getComputedStyle(document.querySelector('#form%d canvas'))"
                         ".cursor" % (self.lens + 1))

    def assertScene(self, bars, what, scale=1):
        """The bars, the link and the picture all show the scene with these bars."""
        self.assertEqual(self.bars(), bars, what)
        link = self.b.fragment()
        velikost, poloha, ohnisko = bars
        self.assertIn("objx=%d&objy=%d&fx=%d&" % (poloha, 310 - velikost, ohnisko), link, what)
        self.assertPicture(self.b.picture(self.lens), render(link, scale), what)

    def screen(self):
        """What the screen shows of the picture, handles included."""
        png = self.b.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"]
        r = self.rect
        box = (r["left"], r["top"], r["right"], r["bottom"])
        return Image.open(io.BytesIO(base64.b64decode(png))).convert("RGB").crop(box)


class Drag(DragTest):
    def test_finger_takes_tip_shaft_and_focal_point_within_its_reach(self):
        devices = ["touch", "pen"] * 3  # each part and each lens by finger and by pen
        for n, scene in enumerate(SCENES):
            for (what, press, move, bars), device in zip(FINGER_CASES, devices[n:]):
                with self.subTest(scene=scene, what=what, device=device):
                    self.open(scene)
                    start = self.at(press)
                    steps = [self.at((press[0] + move[0] * i // 4, press[1] + move[1] * i // 4))
                             for i in range(1, 5)]
                    menu = self.finger(start, steps, self.menu_heard, device)
                    self.assertFalse(menu, "no menu while a drag holds something")
                    self.assertTrue(self.menu_heard(), "the menu again once let go")
                    self.assertScene(bars, what)

    def test_finger_on_a_window_shown_at_half_size(self):
        self.open(SCENES[0])
        self.b.js("Object.assign(document.getElementById('main').style,"
                  " {transform: 'scale(0.5)', transformOrigin: '0 0'})")
        self.rect = self.b.js("return document.querySelector('#form1 canvas')"
                              ".getBoundingClientRect().toJSON()")
        self.assertEqual(self.rect["width"], WIDTH / 2)
        # 30 px of the picture off the tip is 15 px of the screen: within a finger's reach.
        press = (324, 137)
        self.finger(self.at(press), [self.at((press[0] - 80, press[1] + 60))])
        self.assertScene((95, 220, 400), "at half size")
        # The handles as large on the screen as ever.
        self.assertEqual(self.b.js("return [...document.querySelectorAll('#form1 ellipse')]"
                                   ".map(e => Math.round(e.getBoundingClientRect().width))"),
                         [20, 20, 20, 20])

    def test_a_long_press_on_a_handle_opens_no_menu(self):
        self.open(SCENES[0])
        menus = "return document.querySelectorAll('[role=menu]:not([hidden])').length"

        def hold():
            time.sleep(0.8)
            return self.b.js(menus)
        # Held still on nothing, the same press opens the picture's menu.
        for what, press, opens in [("tip", (303, 158), False), ("nothing", (700, 100), True)]:
            with self.subTest(what=what):
                self.assertEqual(self.finger(self.at(press), [], hold) > 0, opens)
                if self.b.js(menus):
                    self.b.keys(Keys.ESCAPE)
                self.assertEqual(self.b.js(menus), 0)
        self.assertScene(START_BARS, "after long presses")

    def test_where_a_finger_reaches_two_parts_the_nearest_handle_wins(self):
        # A short object: its tip is within a finger's reach of the shaft's middle, 17 px below.
        self.open("#lens=converging&objx=300&objy=262&fx=400&show=obraz")
        self.finger(self.at((296, 283)), [self.at((316, 288)), self.at((336, 293))])
        self.assertScene((48, 340, 400), "the shaft, not the tip")

    def test_mouse_drags_the_tip_as_on_the_desktop(self):
        for scene in SCENES:
            with self.subTest(scene=scene):
                self.open(scene)
                # The cursor shows what a press would take.
                for p, cursor in [((300, 155), "move"), ((302, 230), "grab"),
                                  ((405, 297), "ew-resize"), ((700, 100), "auto"),
                                  ((308, 150), "auto")]:
                    self.mouse(self.at(p)).perform()
                    self.assertEqual(self.cursor(), cursor, p)
                chain = self.mouse(self.at((303, 157)))
                chain.w3c_actions.pointer_action.pointer_down()
                chain.perform()
                self.assertEqual(self.cursor(), "grabbing")
                # The mouse puts the tip under itself.
                chain = self.mouse(self.at((280, 140)))
                chain.w3c_actions.pointer_action.move_to_location(*map(int, self.at((250, 100))))
                chain.perform()
                self.assertFalse(self.menu_heard())
                chain = ActionChains(self.b.driver)
                chain.w3c_actions.pointer_action.pointer_up()
                chain.perform()
                self.assertEqual(self.cursor(), "move")
                self.assertScene((210, 250, 400), "mouse")

    def test_a_press_on_nothing_changes_nothing(self):
        self.open(SCENES[0])
        before = self.b.picture()
        empty, off_tip = self.at((700, 100)), self.at((308, 150))  # the latter a finger's only
        self.finger(empty, [self.at((600, 200))])
        chain = self.mouse(off_tip)
        chain.w3c_actions.pointer_action.pointer_down()
        chain.w3c_actions.pointer_action.move_to_location(*map(int, self.at((200, 250))))
        chain.w3c_actions.pointer_action.pointer_up()
        chain.perform()
        self.assertTrue(self.menu_heard())
        self.assertEqual(self.bars(), START_BARS)
        self.assertEqual(self.b.fragment(), SCENES[0] + self.zoom)
        self.assertPicture(self.b.picture(), before, "after presses on nothing")

    def test_handles_after_a_finger_and_not_after_a_mouse(self):
        self.open(SCENES[0])
        layer = "document.querySelector('#form1 .drag-handles')"
        shown = lambda: self.b.js("return getComputedStyle(%s).display !== 'none'" % layer)
        before, screen_before = self.b.picture(), self.screen()
        self.assertFalse(shown())
        self.finger(self.at((700, 100)), [])
        self.assertTrue(shown())
        self.assertEqual(self.b.js("return [%s.getAttribute('aria-hidden'),"
                                   " getComputedStyle(%s).pointerEvents]" % (layer, layer)),
                         ["true", "none"])
        self.assertPicture(self.b.picture(), before, "with handles")
        # On the screen: round the tip, the shaft's middle and both focal points, and nowhere
        # else.
        screen = self.screen()
        near = lambda p, size: (p[0] - size, p[1] - size, p[0] + size + 1, p[1] + size + 1)
        changed = ImageChops.difference(screen, screen_before).getbbox()
        self.assertIsNotNone(changed)
        self.assertTrue(changed[0] >= 300 - 14 and changed[2] <= 580 + 15 and
                        changed[1] >= 155 - 14 and changed[3] <= 297 + 15, changed)
        for name, p in [("tip", (300, 155)), ("shaft", (300, 226)), ("F", (400, 297)),
                        ("F'", (580, 297))]:
            self.assertIsNotNone(ImageChops.difference(screen.crop(near(p, 12)),
                                                       screen_before.crop(near(p, 12))).getbbox(),
                                 name)
        # They follow a drag, and stay off the picture's pixels.
        self.finger(self.at((300, 226)), [self.at((350, 226))])
        self.assertEqual(self.bars(), (155, 350, 400))
        box = near((350, 226), 12)
        self.assertIsNotNone(ImageChops.difference(
            self.screen().crop(box), self.screen_without_handles().crop(box)).getbbox())
        self.assertPicture(self.b.picture(), render(self.b.fragment()), "with handles")
        self.mouse(self.at((700, 100))).click().perform()
        self.assertFalse(shown())

    def test_one_picture_a_frame_however_fast_the_input(self):
        self.open(SCENES[0])
        # The pictures shown (data-repaints) counted at each frame from here on.
        self.b.js("""
            const root = document.documentElement, seen = window.picturesAFrame = [];
            let last = +root.dataset.repaints;
            const tick = () => {
              seen.push(+root.dataset.repaints - last);
              last = +root.dataset.repaints;
              if (!window.stopCounting) requestAnimationFrame(tick);
            };
            requestAnimationFrame(tick);""")
        tip = (300, 155)
        self.finger(self.at(tip), [self.at((tip[0] - 3 * i, tip[1] + 2 * i)) for i in range(1, 31)])
        self.assertEqual(self.bars(), (155 - 60, 300 - 90, 400))
        # Five key steps at once, as a slow machine sees a held key: one picture for them.
        self.b.js("""
            const bar = document.querySelector('#form1 [data-name=ScrollBar2]');
            for (let i = 0; i < 5; ++i)
              bar.dispatchEvent(new KeyboardEvent('keydown', {key: 'ArrowRight', bubbles: true}));""")
        self.assertEqual(self.bars(), (95, 215, 400))
        self.b.painted()
        seen = self.b.js("window.stopCounting = true; return window.picturesAFrame")
        self.assertEqual(max(seen), 1, seen)
        self.assertGreater(sum(seen), 1, "the picture follows the finger")
        # The handles and the words follow the last picture.
        self.assertEqual(self.b.js("return [...document.querySelectorAll('#form1 .drag-handles "
                                   "ellipse')].find(e => e.dataset.grab === 'tip')"
                                   ".getAttribute('cx')"), "215")
        self.assertScene((95, 215, 400), "after the drag and the keys")
        words = self.b.described()
        self.b.open(self.b.fragment())
        self.assertEqual(self.b.described(), words)

    def screen_without_handles(self):
        self.b.js("document.querySelector('#form1 .drag-handles').style.visibility = 'hidden'")
        try:
            return self.screen()
        finally:
            self.b.js("document.querySelector('#form1 .drag-handles').style.visibility = ''")


class DragOnAPhone(DragTest):
    """A phone's screen, where the picture is shown at less than half its size: a finger still
    reaches 22 px of the screen round each handle, which is more than 22 px of the picture."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.browser.emulate(412, 915, 2, mobile=True)

    zoom = ""

    def test_finger_takes_the_tip_from_further_off(self):
        self.open(SCENES[0])
        shown = self.rect["width"] / WIDTH
        self.assertLess(shown, 0.5)
        # 18 px of the screen off the tip, twice 22 px of the picture; then moved by 80 and 60
        # px of the picture.
        tip = self.at((300, 155))
        start = (tip[0] + 18 * 0.6, tip[1] - 18 * 0.8)
        self.finger(start, [(start[0] - 40 * shown, start[1] + 30 * shown),
                            (start[0] - 80 * shown, start[1] + 60 * shown)])
        velikost, poloha, ohnisko = self.bars()
        self.assertAlmostEqual(poloha, 220, delta=1)
        self.assertAlmostEqual(velikost, 95, delta=1)
        self.assertEqual(ohnisko, 400)
        link = self.b.fragment()
        self.assertIn("objx=%d&objy=%d&" % (poloha, 310 - velikost), link)
        # The picture as the page shows that link's scene on this screen.
        dragged = self.b.picture()
        self.b.open(link)
        self.assertPicture(dragged, self.b.picture(), "as the link shows it")


if __name__ == "__main__":
    unittest.main()
