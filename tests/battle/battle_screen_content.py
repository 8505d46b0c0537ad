"""The battle's game screen template and its tray pictures, for make_battle_content.py."""
import math
import struct
import zlib

from battle_content_base import BLUE, BLUE_DARK, BLUE_LIGHT, GOLD, INK, RED, SKIN, STEEL, WHITE, WOOD_DARK, obj, ref


# ---------------------------------------------------------------- tray pictures

def hexrgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


class Canvas:
    """A tiny anti-aliased painter (4x4 supersampling) for the tray pictures."""

    def __init__(self, size):
        self.size = size
        self.px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def shape(self, inside, color, alpha=1.0):
        r, g, b = hexrgb(color)
        n = self.size
        for y in range(n):
            for x in range(n):
                hits = sum(inside((x + (i + 0.5) / 4) / n, (y + (j + 0.5) / 4) / n) for i in range(4) for j in range(4))
                if not hits:
                    continue
                a = alpha * hits / 16
                pr, pg, pb, pa = self.px[y][x]
                out = a + pa * (1 - a)
                mix = lambda c, d: (c * a + d * pa * (1 - a)) / out
                self.px[y][x] = (mix(r, pr), mix(g, pg), mix(b, pb), out)

    def circle(self, cx, cy, rad, color):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad, color)

    def box(self, x0, y0, x1, y1, color):
        self.shape(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, color)

    def bar(self, ax, ay, bx, by, width, color):
        def inside(x, y):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (width / 2) ** 2
        self.shape(inside, color)

    def arc(self, cx, cy, rad, a0, a1, width, color):
        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            ang = math.degrees(math.atan2(cy - y, x - cx))
            return abs(d - rad) <= width / 2 and a0 <= ang <= a1
        self.shape(inside, color)

    def png(self, path):
        raw = b"".join(b"\0" + b"".join(struct.pack("BBBB", *(int(round(v)) if i < 3 else int(round(v * 255))
                                                              for i, v in enumerate(p))) for p in row)
                       for row in self.px)
        chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def tray_picture(kind, path):
    c = Canvas(128)
    c.circle(0.5, 0.56, 0.36, BLUE)  # body
    c.circle(0.5, 0.40, 0.22, SKIN)  # face
    c.circle(0.42, 0.40, 0.035, INK)
    c.circle(0.58, 0.40, 0.035, INK)
    if kind == "Archer":
        c.arc(0.5, 0.24, 0.23, 0, 180, 0.11, BLUE_DARK)  # hood
        c.bar(0.64, 0.12, 0.82, 0.04, 0.06, GOLD)  # feather
        c.arc(0.66, 0.62, 0.3, -70, 70, 0.06, WOOD_DARK)  # bow
        c.bar(0.76, 0.34, 0.76, 0.90, 0.02, WHITE)
    else:
        c.box(0.27, 0.16, 0.73, 0.27, STEEL)  # helmet
        c.box(0.46, 0.06, 0.54, 0.17, RED if False else BLUE_DARK)
        c.bar(0.80, 0.30, 0.80, 0.86, 0.08, STEEL)  # blade
        c.bar(0.68, 0.74, 0.92, 0.74, 0.06, GOLD)  # guard
    c.png(path)


def stick_pictures(folder):
    ring = Canvas(128)
    ring.arc(0.5, 0.5, 0.44, -180, 180, 0.07, WHITE)
    ring.shape(lambda x, y: (x - 0.5) ** 2 + (y - 0.5) ** 2 <= 0.4 ** 2, INK, alpha=0.18)
    ring.png(folder + "/StickRing.png")
    knob = Canvas(128)
    knob.circle(0.5, 0.5, 0.46, WHITE)
    knob.circle(0.5, 0.5, 0.38, "#7B5CFF")
    for sign in (-1, 1):
        knob.bar(0.5 + sign * 0.26, 0.5, 0.5 + sign * 0.12, 0.36, 0.07, WHITE)
        knob.bar(0.5 + sign * 0.26, 0.5, 0.5 + sign * 0.12, 0.64, 0.07, WHITE)
    knob.png(folder + "/StickKnob.png")


# ---------------------------------------------------------------- the game screen

def rect(amin, amax, size=(0, 0), pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "m_anchorMin": list(amin), "m_anchorMax": list(amax), "m_pivot": list(pivot),
            "m_sizeDelta": list(size), "m_anchoredPosition": list(pos)}


def ui(name, r, comps=None, children=None, oid=None, active=None):
    return obj(name, comps=[r] + (comps or []), children=children, oid=oid, active=active)


def image(color, raycast=True, sprite=None, **extra):
    c = {"type": "Image", "m_color": color, "m_raycastTarget": raycast}
    if sprite:
        c["m_sprite"] = sprite
    c.update(extra)
    return c


def label(text, size, color=WHITE, align="MiddleCenter", bold=True):
    return {"type": "Text", "m_text": text, "m_fontSize": size, "m_color": color, "m_alignment": align,
            "m_fontStyle": "Bold" if bold else "Normal", "m_raycastTarget": False}


def tray_button(i, kind):
    # Caption strip along the bottom, count badge in the top corner: they can never meet.
    return ui("Tray%d" % i, rect((0.5, 0.5), (0.5, 0.5), (250, 250), (-300 + 300 * i, 0)),
              [image(WHITE), {"type": "Button", "id": "Button%d" % i, "m_onClick": []}, {"type": "EventTrigger"}],
              children=[
                  ui("Face", rect((0, 0), (1, 1), (-16, -16)), [image(BLUE_LIGHT, raycast=False)]),
                  ui("Picture", rect((0.5, 1), (0.5, 1), (150, 150), (0, -46), (0.5, 1)),
                     [image(WHITE, raycast=False, sprite="Prefabs/Battle/Sprites/" + kind, id="Picture%d" % i)]),
                  ui("Holder", rect((1, 1), (1, 1), (96, 56), (-12, -12), (1, 1)), [image(INK, raycast=False)],
                     oid="Holder%d" % i, children=[
                         ui("Count", rect((0, 0), (1, 1)), [dict(label("x3", 38, GOLD), id="Count%d" % i)])]),
                  ui("Name", rect((0, 0), (1, 0), (-16, 44), (0, 8), (0.5, 0)),
                     [label(kind.upper(), 30, BLUE_DARK)])])


def result_banner():
    """The fight's outcome, shown over the battle for the second before the restart."""
    return ui("Result", rect((0, 0.5), (1, 0.5), (0, 300), (0, 160)), [image("#22202EE0", raycast=False)],
              oid="Result", active=False, children=[
                  ui("Edge", rect((0, 1), (1, 1), (0, 12), (0, 0), (0.5, 1)), [image(GOLD, raycast=False)]),
                  ui("EdgeLow", rect((0, 0), (1, 0), (0, 12), (0, 0), (0.5, 0)), [image(GOLD, raycast=False)]),
                  ui("Text", rect((0, 0), (1, 1)), [dict(label("Victory", 150, GOLD), id="ResultText")])])


def game_screen(economy=True):
    gauge = ui("InkGauge", rect((0.5, 1), (0.5, 1), (760, 96), (0, -120), (0.5, 1)), [image(INK, raycast=False)], children=[
        ui("Well", rect((0, 0), (1, 1), (-16, -16)), [image("#4B4560", raycast=False)]),
        ui("Fill", rect((0, 0), (1, 1), (-16, -16)),
           [image("#7B5CFF", raycast=False, m_type="Filled", m_fillMethod="Horizontal", m_fillAmount=1.0, id="Gauge")]),
        ui("Label", rect((0, 0), (1, 1), (-40, 0)), [label("INK", 44, WHITE, "MiddleLeft")])])
    hint = ui("Hint", rect((0.5, 1), (0.5, 1), (960, 70), (0, -236), (0.5, 1)),
              [label("Drag your crew onto the cart. Ink strokes become blocks that shield it. Then DRIVE!", 34, INK,
                     bold=False)])
    tray = ui("Tray", rect((0.5, 0), (0.5, 0), (1040, 330), (0, 40), (0.5, 0)), [image("#FFFFFFD9", raycast=False)],
              children=[tray_button(0, "Archer"), tray_button(1, "Sword"),
                        ui("Drive", rect((0.5, 0.5), (0.5, 0.5), (300, 250), (330, 0)),
                           [image("#3DBE5C"), {"type": "Button", "id": "DriveButton",
                                               "m_onClick": [{"target": {"$ref": "Screen"}, "method": "Drive"}]}],
                           children=[ui("Text", rect((0, 0), (1, 1)), [label("DRIVE", 64, WHITE)]),
                                     ui("NeedCrew", rect((0, 0), (1, 0), (-16, 56), (0, 10), (0.5, 0)),
                                        [label("CREW FIRST", 30, INK)], oid="NeedCrew", active=False)])])
    draw_ui = ui("DrawUi", rect((0, 0), (1, 1)), oid="DrawUi", children=[gauge, hint, tray])
    touch = ui("TouchArea", rect((0, 0), (1, 1)), [image("#FFFFFF00"), {"type": "TouchArea"}])
    stick = ui("Stick", rect((0.5, 0.5), (0.5, 0.5), (300, 300)),
               [image(WHITE, raycast=False, sprite="Prefabs/Battle/Sprites/StickRing")], oid="Stick", active=False,
               children=[ui("Knob", rect((0.5, 0.5), (0.5, 0.5), (140, 140)),
                            [image(WHITE, raycast=False, sprite="Prefabs/Battle/Sprites/StickKnob")])])
    screen = {"type": "GameScreen", "id": "Screen",
              "m_warrior1": [ref("Picture0"), ref("Picture1")], "m_warrior1Text": [ref("Count0"), ref("Count1")],
              "m_textHolder": [ref("Holder0"), ref("Holder1")], "m_warrior1Button": [ref("Button0"), ref("Button1")],
              "m_slider": ref("Gauge"), "m_DrawUi": ref("DrawUi"), "m_stick": ref("Stick"),
              "m_resultBanner": ref("Result"), "m_resultText": ref("ResultText"),
              "m_driveButton": ref("DriveButton"), "m_driveHint": ref("NeedCrew")}
    # The touch area sits under everything and outlives the drawing controls.
    return ui("GameScreen", rect((0, 0), (1, 1)), [screen], children=[touch, draw_ui, stick, result_banner()] + (economy_strip() if economy else []))


def economy_strip():
    """The coin counter and the run's score panel, under the hint, letting touches through."""
    import os
    import sys
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "economy"))
    from economy_widgets_content import coin_counter, score_panel
    return [coin_counter("CoinCounter", (0, 1), (30, -320), (0, 1), (360, 100)),
            score_panel("GAME", (250, -320), (520, 110))]
