"""The page in Debian's headless Firefox, driven over Firefox's own remote protocol
(Marionette: length-prefixed JSON on a local socket), which needs no driver program."""
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time

from browser import PAGE, PageDriver

FIREFOX = os.environ.get("VIRESKA_FIREFOX", "/usr/bin/firefox-esr")


class Firefox(PageDriver):
    def __init__(self, scale=1, width=1040, height=820):
        self.profile = tempfile.mkdtemp(prefix="vireska-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            # Any free port, written back into the profile; no first-run pages or updates.
            f.write('user_pref("marionette.port", 0);\n'
                    'user_pref("browser.shell.checkDefaultBrowser", false);\n'
                    'user_pref("app.update.enabled", false);\n'
                    'user_pref("intl.locale.requested", "en-US");\n'
                    'user_pref("layout.css.devPixelsPerPx", "%d.0");\n' % scale)
        env = dict(os.environ, MOZ_HEADLESS="1", MOZ_HEADLESS_WIDTH=str(width),
                   MOZ_HEADLESS_HEIGHT=str(height))
        self.process = subprocess.Popen(
            [FIREFOX, "--headless", "--marionette", "--no-remote", "--profile", self.profile,
             "about:blank"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "MarionetteActivePort")
        port = ""
        for _ in range(600):
            if os.path.exists(port_file):
                with open(port_file) as f:
                    port = f.read().strip()
                if port:
                    break
            if self.process.poll() is not None:
                raise RuntimeError("firefox ended at start (%d)" % self.process.returncode)
            time.sleep(0.05)
        else:
            raise RuntimeError("firefox opened no remote port")
        self.sock = socket.create_connection(("127.0.0.1", int(port)))
        self.buffer = b""
        self._read()  # the greeting
        self.id = 0
        self.command("WebDriver:NewSession", {"capabilities": {}})

    def _read(self):
        while b":" not in self.buffer:
            self.buffer += self.sock.recv(65536)
        length, rest = self.buffer.split(b":", 1)
        while len(rest) < int(length):
            rest += self.sock.recv(65536)
        self.buffer = rest[int(length):]
        return json.loads(rest[:int(length)])

    def command(self, name, params=None):
        self.id += 1
        data = json.dumps([0, self.id, name, params or {}]).encode()
        self.sock.sendall(b"%d:%s" % (len(data), data))
        while True:
            kind, msgid, error, result = self._read()
            if kind == 1 and msgid == self.id:
                if error:
                    raise RuntimeError("%s: %s" % (name, error))
                return result

    def quit(self):
        try:
            self.command("Marionette:Quit")
        except (OSError, RuntimeError):
            pass
        self.sock.close()
        try:
            self.process.wait(20)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)

    def js(self, script, *args):
        return self.command("WebDriver:ExecuteScript",
                            {"script": script, "args": list(args)}).get("value")

    def open(self, fragment=""):
        self.command("WebDriver:Navigate", {"url": "about:blank"})
        self.command("WebDriver:Navigate", {"url": "file://" + PAGE + fragment})
        self.wait_ready()

    def click(self, selector):
        element = self.command("WebDriver:FindElement", {"using": "css selector", "value": selector})
        self.command("WebDriver:ElementClick", {"id": list(element["value"].values())[0]})

    def keys(self, *keys):
        """Presses and releases each key (WebDriver key values, e.g. "\\ue014" for Right)."""
        actions = []
        for k in keys:
            actions += [{"type": "keyDown", "value": k}, {"type": "keyUp", "value": k}]
        self.command("WebDriver:PerformActions",
                     {"actions": [{"type": "key", "id": "keyboard", "actions": actions}]})
        self.command("WebDriver:ReleaseActions")

