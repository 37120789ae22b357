#!/usr/bin/python3
"""Lays the generated faces, backs and the cleared picture out in one grid for checking by eye.

Reads the files in assets/pictures (as the game would), writes tools/artwork/contact-sheet.png,
which is not committed. Run after generate.py: /usr/bin/python3 tools/artwork/contact_sheet.py"""

from pathlib import Path

from PIL import Image

HERE = Path(__file__).resolve().parent
PICTURES = HERE.parents[1] / "assets" / "pictures"
COLUMNS = 15
CELL = 71  # a 65-pixel picture with a gap, like the board's slots
# The usual face colour of controls, which shows through transparent pixels.
SLOT_BACKGROUND = (240, 240, 240)


def main():
    files = sorted(PICTURES.glob("face*")) + sorted(PICTURES.glob("back*")) + [PICTURES / "cleared.jpg"]
    rows = -(-len(files) // COLUMNS)
    sheet = Image.new("RGB", (COLUMNS * CELL + 3, rows * CELL + 3), (255, 224, 192))
    for i, path in enumerate(files):
        with Image.open(path) as picture:
            picture = picture.convert("RGBA")
        x, y = 3 + (i % COLUMNS) * CELL, 3 + (i // COLUMNS) * CELL
        sheet.paste(SLOT_BACKGROUND, (x, y, x + picture.width, y + picture.height))
        sheet.paste(picture, (x, y), picture)
    out = HERE / "contact-sheet.png"
    sheet.save(out)
    print(f"{len(files)} pictures -> {out}")


if __name__ == "__main__":
    main()
