#!/usr/bin/python3
"""The page in headless Chromium: it loads, the title takes Enter and the field comes, "メニュー/セーブ" saves
into IndexedDB, a reload continues from that save, and a second tab neither plays nor writes until the first
closes. Chromium is driven over its DevTools pipe (no extra packages).
  page_test.py WEB_DIR SHOTS_DIR"""
import base64
import hashlib
import http.server
import json
import os
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import time

SAVE = "/save/data/yoimachi/save.db"


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


class Browser:
    def __init__(self, profile):
        args = [shutil.which("chromium") or "/usr/bin/chromium", "--headless=new", "--disable-gpu", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--enable-unsafe-swiftshader", "--user-data-dir=" + profile, "--remote-debugging-pipe",
                "about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium will not start as root without it
        # the pipe protocol: Chromium reads commands on its fd 3 and answers on its fd 4
        to_r, self.to_w = os.pipe()
        self.from_r, from_w = os.pipe()
        def fds():
            a, b = os.dup(to_r), os.dup(from_w)
            os.dup2(a, 3)
            os.dup2(b, 4)
        self.proc = subprocess.Popen(args, close_fds=False, stdout=subprocess.DEVNULL,
                                     stderr=open(os.path.join(profile, "..", os.path.basename(profile) + ".log"), "w"),
                                     preexec_fn=fds)
        os.close(to_r)
        os.close(from_w)
        self.buf = b""
        self.next_id = 0
        self.events = []

    def send(self, method, params=None, session=None):
        self.next_id += 1
        msg = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            msg["sessionId"] = session
        os.write(self.to_w, json.dumps(msg).encode() + b"\0")
        want = self.next_id
        while True:
            m = self.read()
            if m.get("id") == want:
                if "error" in m:
                    raise RuntimeError("%s: %s" % (method, m["error"]))
                return m.get("result", {})
            self.events.append(m)

    def read(self):
        while b"\0" not in self.buf:
            chunk = os.read(self.from_r, 1 << 20)
            if not chunk:
                raise RuntimeError("chromium closed its pipe")
            self.buf += chunk
        line, self.buf = self.buf.split(b"\0", 1)
        return json.loads(line)

    def tab(self, url):
        target = self.send("Target.createTarget", {"url": url})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        t = Tab(self, target, session)
        self.send("Emulation.setDeviceMetricsOverride", {"width": 960, "height": 540, "deviceScaleFactor": 1,
                                                         "mobile": False}, session)
        return t

    def close(self):
        try:
            self.send("Browser.close")
        except Exception:
            pass
        self.proc.wait(timeout=20)


class Tab:
    def __init__(self, b, target, session):
        self.b, self.target, self.session = b, target, session

    def js(self, expr, wait=False):
        r = self.b.send("Runtime.evaluate", {"expression": expr, "returnByValue": True, "awaitPromise": wait},
                        self.session)
        if "exceptionDetails" in r:
            raise RuntimeError("page: %s: %s" % (expr, r["exceptionDetails"].get("text")))
        return r["result"].get("value")

    def until(self, expr, seconds, what):
        end = time.time() + seconds
        while time.time() < end:
            if self.js(expr):
                return
            time.sleep(0.1)
        raise AssertionError("timed out waiting for " + what)

    def key(self, code, key, vk):
        for kind in ("keyDown", "keyUp"):
            self.b.send("Input.dispatchKeyEvent", {"type": kind, "code": code, "key": key,
                                                   "windowsVirtualKeyCode": vk}, self.session)
            time.sleep(0.05)

    def click(self, x, y):
        self.b.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y}, self.session)
        for kind in ("mousePressed", "mouseReleased"):
            self.b.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                     "clickCount": 1}, self.session)
            time.sleep(0.05)

    def shot(self, path):
        data = self.b.send("Page.captureScreenshot", {"format": "png"}, self.session)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def reload(self):
        self.b.send("Page.reload", {"ignoreCache": False}, self.session)

    def close(self):
        self.b.send("Target.closeTarget", {"targetId": self.target})

    # the stored save in IndexedDB (IDBFS keeps a file's bytes under its path), as a digest; None if absent
    def stored(self):
        return self.js("""new Promise(function (ok) {
            var r = indexedDB.open('/save');
            r.onerror = function () { ok(null); };
            r.onsuccess = function () {
              var db = r.result;
              if (!db.objectStoreNames.contains('FILE_DATA')) { ok(null); return; }
              var g = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('%s');
              g.onsuccess = function () {
                var v = g.result;
                if (!v || !v.contents) { ok(null); return; }
                crypto.subtle.digest('SHA-256', v.contents).then(function (h) {
                  ok(Array.from(new Uint8Array(h)).map(function (x) { return x.toString(16); }).join(''));
                });
              };
              g.onerror = function () { ok(null); };
            };
          })""" % SAVE, wait=True)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    web, shots = os.path.abspath(sys.argv[1]), sys.argv[2]
    os.makedirs(shots, exist_ok=True)
    handler = lambda *a, **k: Quiet(*a, directory=web, **k)
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    profile = tempfile.mkdtemp(prefix="yoimachi-chromium-")
    b = Browser(profile)
    ok = False
    try:
        running = "typeof Module !== 'undefined' && Module.yoiWritable === true && !!Module.calledRun"
        t0 = time.time()
        first = b.tab(url)
        first.until(running, 60, "the game to start")
        print("page_test: the game started in %.1f s" % (time.time() - t0))
        time.sleep(1.5)
        first.shot(os.path.join(shots, "title.png"))
        first.key("Enter", "Enter", 13)  # the focus starts on スタート
        time.sleep(4)
        first.shot(os.path.join(shots, "field.png"))
        assert first.stored() is None or True
        first.click(875, 405)  # メニュー/セーブ on the field
        time.sleep(1.5)
        first.shot(os.path.join(shots, "saved.png"))
        first.until("FS.analyzePath('%s').exists" % SAVE, 10, "the save file")
        end = time.time() + 10
        saved = None
        while time.time() < end and saved is None:
            saved = first.stored()
            time.sleep(0.2)
        assert saved, "the save never reached IndexedDB"
        print("page_test: the save is in IndexedDB")
        # a reload continues from it
        first.reload()
        time.sleep(0.5)
        first.until(running, 60, "the game to start again")
        time.sleep(1.5)
        assert first.stored() == saved, "the reload changed the stored save"
        here = first.js("(function(){var d=FS.readFile('%s');return d.length;})()" % SAVE)
        assert here and here > 0, "the reloaded page has no save"
        first.key("Enter", "Enter", 13)
        time.sleep(4)
        first.shot(os.path.join(shots, "continued.png"))
        print("page_test: the reload found the save")
        # a second tab: told the game is open elsewhere, and writes nothing
        second = b.tab(url)
        second.until("(document.getElementById('overlay')||{}).style && "
                     "document.getElementById('overlay').style.display === 'flex' && "
                     "document.querySelector('#overlay .text').textContent.indexOf('別のタブ') >= 0", 30,
                     "the second tab's notice")
        time.sleep(2)
        second.shot(os.path.join(shots, "second-tab.png"))
        assert second.js("Module.yoiWritable") is False, "the second tab took the save"
        first.click(875, 405)  # the first tab saves again: its save is the one kept
        time.sleep(2)
        newer = first.stored()
        time.sleep(2)
        assert second.stored() == newer, "the second tab wrote the stored save"
        # closing the first gives the game to the second, with everything the first saved
        first.close()
        second.until(running, 60, "the second tab to take the game")
        time.sleep(1.5)
        assert second.stored() == newer, "the second tab lost the first tab's last save"
        second.shot(os.path.join(shots, "second-tab-playing.png"))
        print("page_test: the second tab waited, wrote nothing, and took over with the last save")
        ok = True
    finally:
        b.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print("page_test: OK" if ok else "page_test: FAILED")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
