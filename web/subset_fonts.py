#!/usr/bin/python3
"""Writes the browser's fonts cut down to the characters the game can show.

    web/subset_fonts.py OUT-DIR

The characters are printable ASCII and Latin-1, and every other character in the content
(assets/) and the program's own texts (src/, which holds the names in Chinese, kana and Hangul).
Each font keeps its file name; the CJK collection becomes a single font under the same name.
"""
import io
import logging
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FONTS = [
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
]


def characters(root):
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    # Ellipsis, dashes, quotes and the replacement box the text layout may draw.
    chars |= set("…–—‘’“”•€\ufffd")
    for folder, patterns in (("assets", ("*.json",)), ("src", ("*.cpp", "*.h"))):
        for pattern in patterns:
            for path in (root / folder).rglob(pattern):
                chars |= {c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7F}
    return {c for c in chars if c.isprintable()}


def main():
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    root = pathlib.Path(__file__).resolve().parent.parent
    text = "".join(sorted(characters(root)))
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    for source in FONTS:
        font = TTFont(source, fontNumber=0, lazy=False)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        target = out / pathlib.Path(source).name
        buffer = io.BytesIO()
        font.save(buffer)
        # Unchanged fonts keep their time stamp: the program is not linked again for them.
        if not target.exists() or target.read_bytes() != buffer.getvalue():
            target.write_bytes(buffer.getvalue())
        print(f"fonts: {pathlib.Path(source).name} {pathlib.Path(source).stat().st_size} -> {target.stat().st_size} bytes",
              file=sys.stderr)


if __name__ == "__main__":
    main()
