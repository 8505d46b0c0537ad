#!/usr/bin/env python3
"""Plays one fight of the browser build in Debian's Chromium, headless, by touch.

Serves build-web/ on a local port, drives the page over the DevTools protocol (a minimal
websocket client below: the standard library has none), and checks that settings and progress
survive a reload. Screenshots and a JSON summary go to the output folder.

    tests/web/browser_test.py [--build build-web] [--out /tmp/inkconvoy-web] [--dpr 2]
"""
import argparse
import base64
import http.server
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request


class WebSocket:
    """Just enough of RFC 6455 for the DevTools protocol: text frames, client-side masking."""

    def __init__(self, url):
        assert url.startswith("ws://")
        host_port, path = url[5:].split("/", 1)
        host, port = host_port.split(":")
        self.sock = socket.create_connection((host, int(port)), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET /{path} HTTP/1.1\r\nHost: {host_port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        answer = b""
        while b"\r\n\r\n" not in answer:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("websocket handshake closed")
            answer += chunk
        head, self.buffer = answer.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise ConnectionError("websocket handshake refused: " + head.decode(errors="replace"))

    def send(self, text):
        data = text.encode()
        header = bytearray([0x81])
        n = len(data)
        if n < 126:
            header.append(0x80 | n)
        elif n < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", n)
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", n)
        mask = os.urandom(4)
        header += mask
        self.sock.sendall(bytes(header) + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise ConnectionError("websocket closed")
            self.buffer += chunk
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def receive(self):
        message = b""
        while True:
            b0, b1 = self._read(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(n)
            opcode = b0 & 0x0F
            if opcode == 0x8:
                raise ConnectionError("websocket closed by the browser")
            if opcode in (0x9, 0xA):
                continue
            message += payload
            if b0 & 0x80:
                return message.decode()


class Page:
    def __init__(self, ws):
        self.ws = ws
        self.next_id = 0

    def call(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.receive())
            self.note(msg)
            if msg.get("id") == my_id:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})

    def note(self, msg):
        """The page's console lines and uncaught errors go to standard error."""
        method = msg.get("method")
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in msg["params"]["args"])
            print(f"page: {text}", file=sys.stderr)
        elif method == "Runtime.exceptionThrown":
            details = msg["params"]["exceptionDetails"]
            print(f"page error: {details.get('exception', {}).get('description', details.get('text'))}", file=sys.stderr)

    def eval(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in r:
            raise RuntimeError(f"page script failed: {expression}: {r['exceptionDetails'].get('text')}")
        return r["result"].get("value")

    def probe(self, names="TapArea,Tray0,Tray1,Drive,SettingsButton,SoundToggle,CloseButton"):
        text = self.eval("window.Module && Module.calledRun && Module.ccall ? "
                         f"Module.ccall('ink_web_probe', 'string', ['string'], ['{names}']) : null")
        return json.loads(text) if text else None

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        print(f"screenshot: {path}", file=sys.stderr)

    def to_css(self, state, point):
        """Game pixels (bottom-left origin) to page CSS pixels."""
        rect = self.eval("(function(){var r=document.getElementById('canvas').getBoundingClientRect();"
                         "return [r.left, r.top, r.width, r.height];})()")
        x = rect[0] + point[0] / state["width"] * rect[2]
        y = rect[1] + (state["height"] - 1 - point[1]) / state["height"] * rect[3]
        return x, y

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)])

    def tap(self, xy):
        self.touch("touchStart", [xy])
        time.sleep(0.12)
        self.touch("touchEnd", [])
        time.sleep(0.12)

    def drag(self, a, b, steps=20):
        self.touch("touchStart", [a])
        time.sleep(0.1)
        for i in range(1, steps + 1):
            t = i / steps
            self.touch("touchMove", [(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)])
            time.sleep(0.05)
        time.sleep(0.1)
        self.touch("touchEnd", [])


def wait_for(what, check, timeout):
    end = time.time() + timeout
    while time.time() < end:
        value = check()
        if value:
            return value
        time.sleep(0.1)
    raise TimeoutError(f"timed out after {timeout} s waiting for {what}")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def serve(folder):
    handler = lambda *a, **k: QuietHandler(*a, directory=folder, **k)  # noqa: E731
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser(profile, width, height):
    chromium = shutil.which("chromium") or "/usr/bin/chromium"
    args = [chromium, "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            f"--window-size={width},{height}", f"--user-data-dir={profile}", "--remote-debugging-port=0",
            "--no-first-run", "--no-default-browser-check", "--mute-audio", "about:blank"]
    # Chromium's sandbox cannot start as root; elsewhere it stays on.
    if os.geteuid() == 0:
        args.insert(1, "--no-sandbox")
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    port_file = os.path.join(profile, "DevToolsActivePort")
    wait_for("Chromium's DevTools port", lambda: os.path.exists(port_file) and os.path.getsize(port_file) > 0, 30)
    port = int(open(port_file).read().split()[0])
    return proc, port


def page_socket(port):
    def find():
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as r:
            pages = [t for t in json.load(r) if t.get("type") == "page"]
        return pages[0]["webSocketDebuggerUrl"] if pages else None
    return WebSocket(wait_for("a page target", find, 10))


def load(page, url):
    """Navigates and waits for the first frame; returns milliseconds from navigation start."""
    page.call("Page.navigate", url=url)
    wait_for("the first frame", lambda: page.eval("window.Module && Module.inkFrames ? 1 : 0"), 60)
    return page.eval("Module.inkFrames.first")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build-web")
    ap.add_argument("--out", default=os.path.join(tempfile.gettempdir(), "inkconvoy-web"))
    ap.add_argument("--dpr", type=float, default=2.0, help="device pixel ratio of the emulated phone")
    ap.add_argument("--fight-timeout", type=float, default=180.0)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    folder = os.path.abspath(args.build)
    if not os.path.exists(os.path.join(folder, "inkconvoy.wasm")):
        sys.exit(f"{folder} holds no browser build: run scripts/web first")
    width, height = 405, 720
    server = serve(folder)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    profile = tempfile.mkdtemp(prefix="inkconvoy-chromium-")
    proc, port = start_browser(profile, width, height)
    summary = {"dpr": args.dpr}
    try:
        page = Page(page_socket(port))
        page.call("Page.enable")
        page.call("Runtime.enable")
        page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=args.dpr, mobile=True)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

        summary["first_frame_ms"] = load(page, url)
        state = wait_for("the start screen", lambda: (lambda s: s if s and s["screen"] == "StartScreen"
                                                      and s["platforms"] else None)(page.probe()), 60)
        summary["canvas_pixels"] = [state["width"], state["height"]]
        before = {"sfx": state["sfx"], "level": state["level"], "stage": state["stage"]}
        page.screenshot(os.path.join(args.out, "1-start.png"))

        # A setting: the sound toggle in the settings pop-up.
        page.tap(page.to_css(state, state["elements"]["SettingsButton"]))
        s = wait_for("the settings pop-up", lambda: (lambda s: s if "SoundToggle" in s["elements"] else None)(page.probe()), 10)
        time.sleep(0.6)
        s = page.probe()
        page.tap(page.to_css(s, s["elements"]["SoundToggle"]))
        wait_for("the sound setting to change", lambda: page.probe()["sfx"] != before["sfx"], 5)
        time.sleep(0.3)
        s = page.probe()
        page.tap(page.to_css(s, s["elements"]["CloseButton"]))
        wait_for("the pop-up to close", lambda: "SoundToggle" not in page.probe()["elements"], 10)
        time.sleep(0.8)

        # Start the stage, put a crew member on the cart, drive.
        state = page.probe()
        page.tap(page.to_css(state, state["elements"].get("TapArea", [state["width"] / 2, state["height"] / 2])))
        state = wait_for("the game screen", lambda: (lambda s: s if s["screen"] == "GameScreen" else None)(page.probe()), 15)
        time.sleep(0.5)
        state = page.probe()
        tray = state["elements"].get("Tray0") or state["elements"].get("Tray1")
        if not tray or not state["platforms"]:
            raise AssertionError(f"no crew tray or platform on the game screen: {state}")
        target = state["platforms"][-1]
        page.drag(page.to_css(state, tray), page.to_css(state, target))
        time.sleep(1.0)
        page.screenshot(os.path.join(args.out, "2-crew-placed.png"))

        state = page.probe()
        page.eval("Module.inkFrames = null")
        page.tap(page.to_css(state, state["elements"]["Drive"]))
        # Hold the joystick towards the enemy until the fight ends.
        base = page.to_css(state, [state["width"] / 2, state["height"] / 2 - 260 * state["height"] / 960])
        page.touch("touchStart", [base])
        start, shot = time.time(), False
        while time.time() - start < args.fight_timeout:
            s = page.probe()
            if s["fights"] > state["fights"]:
                page.screenshot(os.path.join(args.out, "4-result.png"))
                break
            if not shot and time.time() - start > 4:
                page.screenshot(os.path.join(args.out, "3-fight.png"))
                shot = True
            page.touch("touchMove", [(base[0] + 40, base[1] - 10 * ((time.time() * 2) % 2 - 1))])
            time.sleep(0.2)
        page.touch("touchEnd", [])
        stats = page.eval("Module.inkFrames")
        summary["fight_frames"] = stats["count"]
        summary["fight_frame_ms_mean"] = round(stats["total"] / max(stats["count"], 1), 2)
        summary["fight_frame_ms_max"] = round(stats["max"], 2)
        summary["fight_seconds"] = round(time.time() - start, 1)
        if s["fights"] <= state["fights"]:
            raise AssertionError(f"the fight did not end within {args.fight_timeout} s")
        summary["result"] = "lost" if s["lastLost"] else "won"
        summary["after_result_screen"] = wait_for("the next screen", lambda: (lambda s: s["screen"] if s["screen"] != "GameScreen" else None)(page.probe()), 30)
        after = page.probe()
        saved = {"sfx": after["sfx"], "level": after["level"], "stage": after["stage"]}
        summary["before"], summary["saved"] = before, saved

        # Everything written must be in IndexedDB before the reload.
        wait_for("the browser storage to settle", lambda: page.eval(
            "Module.inkPersist && !Module.inkPersist.running && !Module.inkPersist.again ? 1 : 0"), 10)
        time.sleep(1.5)
        wait_for("the browser storage to settle", lambda: page.eval(
            "Module.inkPersist && !Module.inkPersist.running && !Module.inkPersist.again ? 1 : 0"), 10)
        summary["reload_first_frame_ms"] = load(page, url)
        s = wait_for("the start screen after the reload",
                     lambda: (lambda s: s if s and s["screen"] == "StartScreen" else None)(page.probe()), 60)
        reloaded = {"sfx": s["sfx"], "level": s["level"], "stage": s["stage"]}
        summary["reloaded"] = reloaded
        page.screenshot(os.path.join(args.out, "5-reloaded.png"))
        failures = []
        if saved["sfx"] == before["sfx"]:
            failures.append("the sound setting did not change")
        if reloaded != saved:
            failures.append(f"the reload lost state: saved {saved}, read back {reloaded}")
        summary["failures"] = failures
    finally:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    with open(os.path.join(args.out, "summary.json"), "w") as f:
        json.dump(summary, f, indent=2)
    print(json.dumps(summary, indent=2))
    if summary["failures"]:
        print("FAILED: " + "; ".join(summary["failures"]), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
