#!/usr/bin/env python3
"""Writes the shop's item icons (assets/Sprites/Shop/*.png) from simple shapes."""
import math
import os
import struct
import sys
import zlib

SIZE = 128


def hex_colour(text):
    text = text.lstrip("#")
    r, g, b = int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16)
    a = int(text[6:8], 16) if len(text) == 8 else 255
    return (r, g, b, a)


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]

    def put(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, colour, radius=0):
        c = hex_colour(colour)
        for y in range(int(y0), int(y1)):
            for x in range(int(x0), int(x1)):
                dx = max(x0 + radius - x - 0.5, 0, x + 0.5 - (x1 - radius))
                dy = max(y0 + radius - y - 0.5, 0, y + 0.5 - (y1 - radius))
                if radius == 0 or dx * dx + dy * dy <= radius * radius:
                    self.put(x, y, c)

    def circle(self, cx, cy, r, colour):
        c = hex_colour(colour)
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def polygon(self, points, colour):
        c = hex_colour(colour)
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            fy = y + 0.5
            xs = []
            for i in range(len(points)):
                (ax, ay), (bx, by) = points[i], points[(i + 1) % len(points)]
                if (ay <= fy < by) or (by <= fy < ay):
                    xs.append(ax + (fy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[i] - 0.5)), int(math.floor(xs[i + 1] - 0.5)) + 1):
                    self.put(x, y, c)

    def star(self, cx, cy, r, colour):
        pts = []
        for i in range(10):
            rr = r if i % 2 == 0 else r * 0.45
            a = -math.pi / 2 + i * math.pi / 5
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.polygon(pts, colour)

    def write(self, path):
        raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in self.px)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def paint(colour):
    c = Canvas()
    c.rect(18, 30, 110, 98, "#00000040", 18)
    c.rect(14, 24, 106, 92, colour, 18)
    c.rect(24, 32, 60, 44, "#FFFFFF66", 6)
    return c


def hat(kind):
    c = Canvas()
    if kind == "cap":
        c.circle(64, 72, 34, "#2F6FD6")
        c.rect(20, 70, 108, 100, "#00000000")
        c.rect(28, 72, 118, 84, "#1F4F9E", 6)
    elif kind == "tophat":
        c.rect(40, 20, 88, 88, "#2B2B3A", 4)
        c.rect(40, 70, 88, 80, "#D9483B")
        c.rect(20, 86, 108, 98, "#2B2B3A", 6)
    elif kind == "crown":
        c.polygon([(20, 96), (20, 40), (42, 64), (64, 30), (86, 64), (108, 40), (108, 96)], "#E8B923")
        c.circle(64, 80, 8, "#D9483B")
        c.circle(36, 82, 6, "#2F6FD6")
        c.circle(92, 82, 6, "#3FA34D")
    elif kind == "helmet":
        c.circle(64, 76, 40, "#9AA4AE")
        c.rect(20, 76, 108, 120, "#00000000")
        c.rect(22, 74, 106, 86, "#6F7A84", 4)
        c.rect(60, 30, 68, 76, "#6F7A84")
    elif kind == "wizard":
        c.polygon([(64, 10), (98, 92), (30, 92)], "#6B3FA0")
        c.rect(18, 88, 110, 102, "#4B2A75", 6)
        c.star(62, 60, 12, "#E8B923")
    elif kind == "pirate":
        c.polygon([(14, 88), (34, 44), (64, 36), (94, 44), (114, 88)], "#2B2B3A")
        c.circle(64, 62, 12, "#F2F2F2")
        c.rect(56, 74, 72, 80, "#F2F2F2")
    elif kind == "viking":
        c.polygon([(18, 70), (10, 28), (34, 58)], "#F2E6C9")
        c.polygon([(110, 70), (118, 28), (94, 58)], "#F2E6C9")
        c.circle(64, 80, 38, "#9AA4AE")
        c.rect(20, 80, 108, 120, "#00000000")
        c.rect(24, 78, 104, 90, "#B07A3B", 4)
    return c


def flag(kind):
    c = Canvas()
    c.rect(18, 12, 26, 118, "#7A5A3A", 3)
    if kind == "pennant":
        c.polygon([(26, 18), (112, 40), (26, 62)], "#D9483B")
    elif kind == "star":
        c.rect(26, 18, 110, 74, "#2F6FD6", 4)
        c.star(68, 46, 20, "#F2F2F2")
    elif kind == "skull":
        c.rect(26, 18, 110, 74, "#2B2B3A", 4)
        c.circle(68, 42, 15, "#F2F2F2")
        c.rect(60, 50, 76, 62, "#F2F2F2")
        c.circle(62, 40, 4, "#2B2B3A")
        c.circle(74, 40, 4, "#2B2B3A")
    elif kind == "checker":
        c.rect(26, 18, 110, 74, "#F2F2F2")
        for i in range(4):
            for j in range(2):
                if (i + j) % 2 == 0:
                    c.rect(26 + i * 21, 18 + j * 28, 47 + i * 21, 46 + j * 28, "#2B2B3A")
    elif kind == "rainbow":
        for i, col in enumerate(["#D9483B", "#E8B923", "#3FA34D", "#2F6FD6", "#8E44AD"]):
            c.rect(26, 18 + i * 11, 110, 29 + i * 11, col)
    return c


def look(body, trim):
    c = Canvas()
    c.circle(64, 34, 20, "#F1C9A5")
    c.rect(34, 56, 94, 116, body, 14)
    c.rect(34, 80, 94, 90, trim)
    return c


def tab(kind):
    return {"paint": paint("#D9483B"), "hats": hat("tophat"), "flags": flag("pennant")}[kind]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../assets/Sprites/Shop")
    os.makedirs(out, exist_ok=True)
    icons = {
        "paint_red": paint("#D9483B"), "paint_blue": paint("#2F6FD6"), "paint_green": paint("#3FA34D"),
        "paint_gold": paint("#E8B923"), "paint_purple": paint("#8E44AD"), "paint_black": paint("#2B2B3A"),
        "paint_white": paint("#F2F2F2"),
        "hat_cap": hat("cap"), "hat_tophat": hat("tophat"), "hat_crown": hat("crown"), "hat_helmet": hat("helmet"),
        "hat_wizard": hat("wizard"), "hat_pirate": hat("pirate"), "hat_viking": hat("viking"),
        "flag_pennant": flag("pennant"), "flag_star": flag("star"), "flag_skull": flag("skull"),
        "flag_checker": flag("checker"), "flag_rainbow": flag("rainbow"),
        "look_scout": look("#3FA34D", "#7A5A3A"), "look_knight": look("#9AA4AE", "#D9483B"),
        "look_ninja": look("#2B2B3A", "#D9483B"), "look_jester": look("#E8643A", "#E8B923"),
        "tab_paint": tab("paint"), "tab_hats": tab("hats"), "tab_flags": tab("flags"),
    }
    for name, canvas in icons.items():
        canvas.write(os.path.join(out, name + ".png"))


if __name__ == "__main__":
    main()
