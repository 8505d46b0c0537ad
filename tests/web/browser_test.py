#!/usr/bin/env python3
"""Plays one fight of the browser build in Debian's Chromium, headless, by touch.

Serves build-web/ on a local port, drives the page over the DevTools protocol (a minimal
websocket client below: the standard library has none), and checks that settings and progress
survive a reload. Screenshots and a JSON summary go to the output folder.

    tests/web/browser_test.py [--build build-web] [--out /tmp/inkconvoy-web] [--dpr 2]
"""
import argparse
import base64
import gzip
import importlib.machinery
import importlib.util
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
import zlib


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
        self.console = []  # (level, text) of every console line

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
            level = msg["params"].get("type", "log")
            self.console.append((level, text))
            print(f"page [{level}]: {text}", file=sys.stderr)
        elif method == "Runtime.exceptionThrown":
            details = msg["params"]["exceptionDetails"]
            print(f"page error: {details.get('exception', {}).get('description', details.get('text'))}", file=sys.stderr)

    def eval(self, expression, wait=False):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=wait)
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


# Injected before the page's own scripts: every node the game connects to the speakers is also
# connected to an analyser, and the loudest sample heard since the last reset is kept; calls to
# the Vibration API are recorded (and reach no motor).
PAGE_TAPS = """
(function () {
  window.inkVibrations = [];
  navigator.vibrate = function (pattern) { window.inkVibrations.push(pattern); return true; };
  var taps = [];
  window.inkAudio = { peak: 0, taps: taps };
  var connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (dest) {
    var result = connect.apply(this, arguments);
    if (dest instanceof AudioDestinationNode) {
      var a = this.context.createAnalyser();
      a.fftSize = 2048;
      connect.call(this, a);
      taps.push({ node: a, buffer: new Float32Array(a.fftSize) });
    }
    return result;
  };
  setInterval(function () {
    taps.forEach(function (t) {
      t.node.getFloatTimeDomainData(t.buffer);
      for (var i = 0; i < t.buffer.length; i++) {
        var v = Math.abs(t.buffer[i]);
        if (v > window.inkAudio.peak) window.inkAudio.peak = v;
      }
    });
  }, 20);
})();
"""


# A WebGL 2 canvas of the game's drawing size, cleared every animation frame: what the browser
# manages with no drawing at all, for comparison with the fight's frame rate.
BARE_CLEAR = """
new Promise(function (done) {
  var game = document.getElementById('canvas');
  var c = document.createElement('canvas');
  c.width = game.width; c.height = game.height;
  c.style.cssText = 'position:absolute;left:0;top:0;width:' + game.style.width + ';height:' + game.style.height;
  document.body.appendChild(c);
  var gl = c.getContext('webgl2', { antialias: false });
  var frames = 0, start = 0;
  function frame(t) {
    if (!start) start = t;
    gl.clearColor((frames % 60) / 60, 0.5, 0.5, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    frames++;
    if (t - start < DURATION) requestAnimationFrame(frame);
    else { c.remove(); done(1000 * (frames - 1) / (t - start)); }
  }
  requestAnimationFrame(frame);
})
"""


def png_edges(path):
    """The pixels along the four edges of an 8-bit RGB or RGBA PNG (as Chromium writes them)."""
    data = open(path, "rb").read()
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "only 8-bit RGB or RGBA"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 0xFF
            elif f == 2:
                line[i] = (line[i] + b) & 0xFF
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line))
        prev = line
    px = lambda x, y: tuple(rows[y][x * channels:x * channels + 3])  # noqa: E731
    return ([px(x, 0) for x in range(width)] + [px(x, height - 1) for x in range(width)] +
            [px(0, y) for y in range(height)] + [px(width - 1, y) for y in range(height)])


def audio_peak(page, seconds):
    """The loudest sample the page sent to its speakers over the next seconds."""
    page.eval("window.inkAudio.peak = 0")
    time.sleep(seconds)
    return page.eval("window.inkAudio.peak")


def audio_state(page):
    return page.eval("(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none'")


def wait_for(what, check, timeout):
    end = time.time() + timeout
    while time.time() < end:
        value = check()
        if value:
            return value
        time.sleep(0.1)
    raise TimeoutError(f"timed out after {timeout} s waiting for {what}")


def serve(folder):
    """The README's server (compressed files, cache headers) on a free port."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "web-serve")
    loader = importlib.machinery.SourceFileLoader("web_serve", path)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("web_serve", loader))
    loader.exec_module(module)
    server = module.server(folder, port=0, quiet=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser(profile, width, height):
    chromium = shutil.which("chromium") or "/usr/bin/chromium"
    args = [chromium, "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            f"--window-size={width},{height}", f"--user-data-dir={profile}", "--remote-debugging-port=0",
            "--no-first-run", "--no-default-browser-check", "about:blank"]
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
    """Navigates and waits for the first frame shown; returns milliseconds from navigation start."""
    page.call("Page.navigate", url=url)
    wait_for("the first frame", lambda: page.eval("window.Module && Module.inkFirstFrameMs ? 1 : 0"), 60)
    return page.eval("Module.inkFirstFrameMs")


def tray_count(state, tray):
    """The number a tray button shows ("x3"); 0 when it shows none."""
    text = state.get("labels", {}).get(tray, "")
    return int(text[1:]) if len(text) > 1 and text[1:].isdigit() else 0


def play_fight(page, out, timeout):
    """From the start screen: starts the stage, crews every platform (a sword at the front, archers
    behind), drives, steers towards the enemy and waits for the result, then for the next screen."""
    state = page.probe()
    page.tap(page.to_css(state, state["elements"].get("TapArea", [state["width"] / 2, state["height"] / 2])))
    state = wait_for("the game screen", lambda: (lambda s: s if s["screen"] == "GameScreen" else None)(page.probe()), 15)
    time.sleep(0.5)
    state = page.probe()
    if not state["platforms"] or not (tray_count(state, "Tray0") or tray_count(state, "Tray1")):
        raise AssertionError(f"no crew or platform on the game screen: {state}")
    for slot, target in enumerate(state["platforms"]):
        tray = "Tray1" if slot == 0 and tray_count(state, "Tray1") else "Tray0"
        if not tray_count(state, tray) or tray not in state["elements"]:
            continue
        page.drag(page.to_css(state, state["elements"][tray]), page.to_css(state, target))
        time.sleep(0.8)
        state = page.probe()
    page.screenshot(os.path.join(out, "2-crew-placed.png"))

    page.eval("Module.inkFrames = null")
    page.tap(page.to_css(state, state["elements"]["Drive"]))
    time.sleep(0.3)
    # Hold the joystick and lean it towards the enemy until the fight ends.
    unit = state["height"] / 960
    base_game = [state["width"] / 2, state["height"] / 2 - 260 * unit]
    base = page.to_css(state, base_game)
    page.touch("touchStart", [base])
    start, shot, s, drawn = time.time(), False, state, None
    while time.time() - start < timeout:
        s = page.probe()
        if s["fights"] > state["fights"]:
            page.screenshot(os.path.join(out, "4-result.png"))
            break
        if not shot and time.time() - start > 4:
            page.screenshot(os.path.join(out, "3-fight.png"))
            shot = True
            drawn = s.get("drawn")
        f = s.get("fighters", {})
        dx, dy = 1.0, 0.0
        if "player" in f and "enemy" in f:
            dx, dy = f["enemy"][0] - f["player"][0], f["enemy"][1] - f["player"][1]
            norm = (dx * dx + dy * dy) ** 0.5
            dx, dy = (dx / norm, dy / norm) if norm > 1 else (1.0, 0.0)
        page.touch("touchMove", [page.to_css(s, [base_game[0] + 110 * unit * dx, base_game[1] + 110 * unit * dy])])
        time.sleep(0.2)
    page.touch("touchEnd", [])
    stats = page.eval("Module.inkFrames") or {"count": 0, "total": 0, "max": 0}
    fight = {"fight_frames": stats["count"],
             "fight_frame_ms_mean": round(stats["total"] / max(stats["count"], 1), 2),
             "fight_frame_ms_max": round(stats["max"], 2),
             "fight_seconds": round(time.time() - start, 1)}
    fight["fight_fps"] = round(stats["count"] / max(fight["fight_seconds"], 0.1), 1)
    fight["fight_drawn"] = drawn
    if s["fights"] <= state["fights"]:
        raise AssertionError(f"the fight did not end within {timeout} s")
    fight["result"] = "lost" if s["lastLost"] else "won"

    def next_screen():
        s = page.probe("TapArea,ResetButton,VideoButton")
        # A campaign fight ends on its result screen: a free item offered over it is taken, then
        # NEXT or TRY AGAIN goes on.
        if s["screen"] in ("StageCompleteScreen", "LevelCompleteScreen", "GameOverScreen"):
            fight.setdefault("result_screen", s["screen"])
            button = s["elements"].get("VideoButton") or s["elements"].get("ResetButton")
            if button:
                time.sleep(1.5)
                # The fight's own result, its pay counted in.
                page.screenshot(os.path.join(out, "4a-result-screen.png"))
                page.tap(page.to_css(s, button))
                time.sleep(0.5)
            return None
        return s["screen"] if s["screen"] == "StartScreen" and s["platforms"] and not s["restarting"] else None
    fight["next_screen"] = wait_for("the start screen of the next fight", next_screen, 30)
    time.sleep(0.5)
    return not s["lastLost"], fight


def stored_values(page, key):
    """Every value stored under key in the files of the page's data folder (IndexedDB-backed),
    looking inside string values that hold JSON, plain or as the save store's compressed text."""
    files = page.eval("(function(){var FS=Module.FS,out={};function walk(d){FS.readdir(d).forEach(function(n){"
                      "if(n==='.'||n==='..')return;var p=d+'/'+n,st=FS.stat(p);if(FS.isDir(st.mode))walk(p);"
                      "else if(st.size<(1<<20))out[p]=FS.readFile(p,{encoding:'utf8'});});}walk('/data');"
                      "return out;})()")
    found = []

    def visit(v):
        if isinstance(v, dict):
            for k, x in v.items():
                if k == key:
                    found.append(x)
                visit(x)
        elif isinstance(v, list):
            for x in v:
                visit(x)
        elif isinstance(v, str):
            text = v
            # A bucket is stored as base64 of gzip-compressed JSON.
            if text[:4] == "H4sI":
                try:
                    text = gzip.decompress(base64.b64decode(text)).decode()
                except (ValueError, OSError, EOFError):
                    return
            if text[:1] in "{[":
                try:
                    visit(json.loads(text))
                except ValueError:
                    pass
    for path, text in files.items():
        try:
            visit(json.loads(text))
        except ValueError:
            pass
    return files, found


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build-web")
    ap.add_argument("--out", default=os.path.join(tempfile.gettempdir(), "inkconvoy-web"))
    ap.add_argument("--dpr", type=float, default=3.0, help="device pixel ratio of the emulated phone")
    ap.add_argument("--fight-timeout", type=float, default=180.0)
    ap.add_argument("--fights", type=int, default=1, help="fights to play until one is won (any result counts)")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    folder = os.path.abspath(args.build)
    if not os.path.exists(os.path.join(folder, "inkconvoy.wasm")):
        sys.exit(f"{folder} holds no browser build: run scripts/web first")
    # A 19.5:9 phone.
    width, height = 390, 844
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
        page.call("Page.addScriptToEvaluateOnNewDocument", source=PAGE_TAPS)

        # A download that fails: words and a Retry button, not a stuck page.
        page.call("Network.enable")
        page.call("Network.setBlockedURLs", urls=["*inkconvoy.data*"])
        page.call("Page.navigate", url=url)
        summary["failed_download"] = wait_for("the failed download's message", lambda: page.eval(
            "document.getElementById('retry') ? document.getElementById('status-text').textContent : ''"), 30)
        page.screenshot(os.path.join(args.out, "0-failed-download.png"))
        page.call("Network.setBlockedURLs", urls=[])
        page.call("Network.clearBrowserCache")

        # The first visit, cold, over a phone's network: 9 Mbit/s down, 85 ms.
        page.call("Network.setCacheDisabled", cacheDisabled=True)
        page.call("Network.emulateNetworkConditions", offline=False, latency=85,
                  downloadThroughput=9e6 / 8, uploadThroughput=2e6 / 8)
        summary["first_frame_ms"] = load(page, url)
        page.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                  uploadThroughput=-1)
        page.call("Network.setCacheDisabled", cacheDisabled=False)
        state = wait_for("the start screen", lambda: (lambda s: s if s and s["screen"] == "StartScreen"
                                                      and s["platforms"] else None)(page.probe()), 60)
        summary["canvas_pixels"] = [state["width"], state["height"]]
        before = {"sfx": state["sfx"], "level": state["level"], "stage": state["stage"]}
        page.screenshot(os.path.join(args.out, "1-start.png"))
        # The whole screen is the game's: no page background or black at the edges.
        rect = page.eval("(function(){var r=document.getElementById('canvas').getBoundingClientRect();"
                         "return [r.left, r.top, r.width, r.height];})()")
        edges = png_edges(os.path.join(args.out, "1-start.png"))
        summary["canvas_rect"] = rect
        summary["edge_pixels_bar_coloured"] = sum(1 for p in edges if max(p) < 24 or p == (0x1D, 0x2B, 0x53))
        # Headless Chromium lets sound start without a gesture; a phone does not. Suspended as a
        # phone would hold it, the sound must come on with the first touch.
        summary["audio_at_load"] = audio_state(page)
        page.eval("Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.suspend()")
        wait_for("the sound to hold", lambda: audio_state(page) == "suspended", 5)

        # A setting: the sound toggle in the settings pop-up.
        page.tap(page.to_css(state, state["elements"]["SettingsButton"]))
        s = wait_for("the settings pop-up", lambda: (lambda s: s if "SoundToggle" in s["elements"] else None)(page.probe()), 10)
        # The first touch starts the sound: the menu music and the button's click.
        summary["audio_after_touch"] = audio_state(page)
        summary["audio_peak_sound_on"] = round(audio_peak(page, 1.5), 5)
        summary["vibrations"] = page.eval("window.inkVibrations")
        s = page.probe()
        page.tap(page.to_css(s, s["elements"]["SoundToggle"]))
        wait_for("the sound setting to change", lambda: page.probe()["sfx"] != before["sfx"], 5)
        time.sleep(0.3)
        s = page.probe()
        page.tap(page.to_css(s, s["elements"]["CloseButton"]))
        wait_for("the pop-up to close", lambda: "SoundToggle" not in page.probe()["elements"], 10)
        time.sleep(0.8)
        # Sound effects and music off: nothing reaches the speakers. Music comes back on for the fight.
        s = page.probe()
        page.eval("Module.ccall('ink_web_audio_switches', null, ['number', 'number'], [0, 0])")
        time.sleep(0.5)
        summary["audio_peak_sound_off"] = audio_peak(page, 1.5)
        page.eval(f"Module.ccall('ink_web_audio_switches', null, ['number', 'number'], [{int(s['sfx'])}, 1])")

        # One fight played to its end, as a player would; at most --fights of them until one is won.
        for attempt in range(1, args.fights + 1):
            won, fight = play_fight(page, args.out, args.fight_timeout)
            summary.setdefault("fights", []).append(fight)
            if won:
                break
        summary.update({k: fight[k] for k in ("fight_frames", "fight_frame_ms_mean", "fight_frame_ms_max", "fight_fps")})
        summary["result"] = "won" if won else "lost"

        # Beside it, in the same browser: a bare clear of the same size, the game paused meanwhile.
        page.eval("Module._ink_web_set_paused(1)")
        summary["bare_clear_fps"] = round(page.eval(BARE_CLEAR.replace("DURATION", "4000"), wait=True), 1)
        page.eval("Module._ink_web_set_paused(0)")
        summary["fight_fps_per_bare_clear_fps"] = round(summary["fight_fps"] / max(summary["bare_clear_fps"], 1), 2)

        # Hidden: the loop and the sound stop and the game saves; shown again, both go on.
        persisted = page.eval("Module.inkPersist ? Module.inkPersist.count : 0")
        hide = ("Object.defineProperty(document, 'hidden', {value: %s, configurable: true});"
                "document.dispatchEvent(new Event('visibilitychange'))")
        page.eval(hide % "true")
        time.sleep(0.3)
        frames = page.eval("Module.inkFrames.count")
        time.sleep(1.0)
        summary["hidden"] = {"frames_while_hidden": page.eval("Module.inkFrames.count") - frames,
                             "audio": audio_state(page),
                             "saved": wait_for("the save on hiding", lambda: page.eval(
                                 f"Module.inkPersist && Module.inkPersist.count > {persisted} ? 1 : 0"), 5) == 1}
        page.eval(hide % "false")
        time.sleep(0.5)
        frames = page.eval("Module.inkFrames.count")
        time.sleep(0.5)
        summary["shown"] = {"frames": page.eval("Module.inkFrames.count") - frames, "audio": audio_state(page)}

        # Turned sideways: a card over the paused game; upright again, it goes on.
        page.call("Emulation.setDeviceMetricsOverride", width=height, height=width, deviceScaleFactor=args.dpr, mobile=True)
        time.sleep(0.5)
        frames = page.eval("Module.inkFrames.count")
        time.sleep(0.5)
        summary["landscape"] = {"card": page.eval("getComputedStyle(document.getElementById('turn')).display"),
                                "frames": page.eval("Module.inkFrames.count") - frames}
        page.screenshot(os.path.join(args.out, "5a-landscape.png"))
        page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=args.dpr, mobile=True)
        time.sleep(0.5)

        # The WebGL context lost and given back: the game draws again.
        page.eval("window.inkLose = document.getElementById('canvas').getContext('webgl2')"
                  ".getExtension('WEBGL_lose_context'); inkLose.loseContext()")
        time.sleep(0.5)
        page.eval("inkLose.restoreContext()")
        time.sleep(1.5)
        page.screenshot(os.path.join(args.out, "5b-context-restored.png"))
        blank = sum(1 for p in png_edges(os.path.join(args.out, "5b-context-restored.png")) if min(p) > 250)
        frames = page.eval("Module.inkFrames.count")
        time.sleep(0.5)
        summary["context_restored"] = {"blank_edge_pixels": blank, "frames": page.eval("Module.inkFrames.count") - frames}

        # The won fight completed its stage and stored the advanced progress. When every fight was
        # lost, the flow's own stage completion advances it instead, so the reload still has
        # progress to read back.
        persisted = 0
        if won:
            summary["stage_complete_screen"] = fight.get("result_screen")
        else:
            persisted = page.eval("Module.inkPersist ? Module.inkPersist.count : 0")
            if page.eval("Module.ccall('ink_web_complete_stage', 'number', [], [])") != 1:
                raise AssertionError("the page has no game to complete a stage of")
            time.sleep(1.0)
            page.screenshot(os.path.join(args.out, "5-stage-complete.png"))
            summary["stage_complete_screen"] = page.probe()["screen"]
        after = wait_for("the progress to advance", lambda: (lambda s: s if (s["level"], s["stage"]) != (
            before["level"], before["stage"]) else None)(page.probe()), 10)
        saved = {"sfx": after["sfx"], "level": after["level"], "stage": after["stage"]}
        summary["before"], summary["saved"] = before, saved

        # Everything written must be in IndexedDB before the reload: a copy made after the
        # completion, and none under way.
        wait_for("the browser storage to take the new progress", lambda: page.eval(
            f"Module.inkPersist && Module.inkPersist.count > {persisted} && !Module.inkPersist.running"
            " && !Module.inkPersist.again ? 1 : 0"), 15)
        summary["reload_first_frame_ms"] = load(page, url)
        s = wait_for("the start screen after the reload",
                     lambda: (lambda s: s if s and s["screen"] == "StartScreen" else None)(page.probe()), 60)
        reloaded = {"sfx": s["sfx"], "level": s["level"], "stage": s["stage"]}
        summary["reloaded"] = reloaded
        page.screenshot(os.path.join(args.out, "6-reloaded.png"))
        # The stored files themselves, as the reloaded page read them from IndexedDB.
        files, stored_stage = stored_values(page, "progress_manager_stage_index")
        _, stored_level = stored_values(page, "progress_manager_level_index")
        summary["stored_files"] = sorted(files)
        summary["stored_progress"] = {"level": stored_level, "stage": stored_stage}

        # What a player's console showed while playing (the failed download before excepted).
        summary["console_warnings"] = [t for level, t in page.console if level in ("warning", "error")
                                       and "Download failed" not in t and "context was lost" not in t]

        # A second visit with the server gone: the service worker's copy starts the game.
        summary["offline_copy"] = page.eval("navigator.serviceWorker && navigator.serviceWorker.controller ? 1 : 0")
        server.shutdown()
        server.server_close()
        summary["offline_first_frame_ms"] = load(page, url)
        page.screenshot(os.path.join(args.out, "7-offline.png"))

        # Storage refused: the game plays and says once that progress is not kept.
        script = page.call("Page.addScriptToEvaluateOnNewDocument", source=(
            "Object.defineProperty(window, 'indexedDB', {get: function () {"
            " throw new DOMException('refused', 'SecurityError'); }, configurable: true});"))["identifier"]
        load(page, url)
        summary["no_storage_note"] = page.eval("document.getElementById('note').style.display === 'block' ? "
                                               "document.getElementById('note').textContent : ''")
        page.screenshot(os.path.join(args.out, "8-no-storage.png"))
        page.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script)

        # No WebGL 2: words on the page, and no game running unseen.
        script = page.call("Page.addScriptToEvaluateOnNewDocument", source=(
            "delete window.WebGL2RenderingContext; var get = HTMLCanvasElement.prototype.getContext;"
            "HTMLCanvasElement.prototype.getContext = function (kind) {"
            " return kind === 'webgl2' ? null : get.apply(this, arguments); };"))["identifier"]
        page.call("Page.navigate", url=url)
        time.sleep(1.5)
        summary["no_webgl2"] = page.eval("({text: document.getElementById('status-text').textContent,"
                                         " running: !!(window.Module && Module.calledRun)})")
        page.screenshot(os.path.join(args.out, "9-no-webgl2.png"))
        page.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script)

        failures = []
        if "could not be downloaded" not in summary["failed_download"]:
            failures.append(f"a failed download went unsaid: {summary['failed_download']!r}")
        if not summary["offline_copy"]:
            failures.append("no service worker controls the page")
        if "not be kept" not in summary["no_storage_note"]:
            failures.append(f"refused storage went unsaid: {summary['no_storage_note']!r}")
        if "WebGL 2" not in summary["no_webgl2"]["text"] or summary["no_webgl2"]["running"]:
            failures.append(f"no word on the page without WebGL 2: {summary['no_webgl2']}")
        if summary["audio_at_load"] == "none":
            failures.append("the page opened no sound output")
        if summary["audio_after_touch"] != "running":
            failures.append(f"the first touch did not start the sound: {summary['audio_after_touch']}")
        if summary["audio_peak_sound_on"] < 1e-3:
            failures.append(f"silence with the sound on: peak {summary['audio_peak_sound_on']}")
        if summary["audio_peak_sound_off"] > 1e-4:
            failures.append(f"sound with sound and music off: peak {summary['audio_peak_sound_off']}")
        if rect != [0, 0, width, height]:
            failures.append(f"the canvas does not fill the {width}x{height} page: {rect}")
        if summary["edge_pixels_bar_coloured"] > len(edges) // 20:
            failures.append(f"{summary['edge_pixels_bar_coloured']} of {len(edges)} edge pixels are bars, not the game")
        if not summary["vibrations"]:
            failures.append("a tap reached no navigator.vibrate")
        if summary["hidden"]["frames_while_hidden"] > 1 or summary["hidden"]["audio"] != "suspended":
            failures.append(f"the hidden page went on: {summary['hidden']}")
        if not summary["shown"]["frames"] or summary["shown"]["audio"] != "running":
            failures.append(f"the page shown again did not go on: {summary['shown']}")
        if summary["landscape"]["card"] == "none" or summary["landscape"]["frames"] > 1:
            failures.append(f"sideways, no card over a paused game: {summary['landscape']}")
        if summary["context_restored"]["blank_edge_pixels"] > 100 or not summary["context_restored"]["frames"]:
            failures.append(f"the game did not draw again after losing its context: {summary['context_restored']}")
        if saved["sfx"] == before["sfx"]:
            failures.append("the sound setting did not change")
        if (saved["level"], saved["stage"]) <= (before["level"], before["stage"]):
            failures.append(f"completing the stage did not advance the progress: {before} then {saved}")
        if reloaded != saved:
            failures.append(f"the reload lost state: saved {saved}, read back {reloaded}")
        # A stage or level of 0 may be left out of the file as the default.
        if saved["stage"] not in (stored_stage or [0]) or saved["level"] not in (stored_level or [0]):
            failures.append(f"the stored files do not hold the progress {saved}: {summary['stored_progress']}")
        summary["failures"] = failures
    finally:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
        server.shutdown()
        server.server_close()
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
