#!/usr/bin/python3
"""Lays the generated faces, backs and the cleared picture out in one numbered grid for checking by eye.

Reads the files in assets/pictures (as the game would) and shows them at 1:1 over
the slot grey; writes docs/contact-sheet.png. Run after generate.py:
/usr/bin/python3 tools/artwork/contact_sheet.py"""

from pathlib import Path

from PIL import Image, ImageDraw

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[1]
PICTURES = ROOT / "assets" / "pictures"
COLUMNS = 15
PICTURE = 65
GAP = 6  # like the gaps between the board's slots
LABEL = 12  # room for the number under each picture
SLOT_GREY = (239, 239, 239)
BOARD = (255, 224, 192)


def main():
    files = sorted(PICTURES.glob("face*")) + sorted(PICTURES.glob("back*")) + [PICTURES / "cleared.jpg"]
    labels = [str(i) for i in range(len(files) - 9)] + [f"back {b}" for b in range(8)] + ["cleared"]
    cell_w, cell_h = PICTURE + GAP, PICTURE + GAP + LABEL
    rows = -(-len(files) // COLUMNS)
    sheet = Image.new("RGB", (COLUMNS * cell_w + GAP, rows * cell_h + GAP), BOARD)
    draw = ImageDraw.Draw(sheet)
    for i, (path, label) in enumerate(zip(files, labels)):
        with Image.open(path) as picture:
            picture = picture.convert("RGBA")
        x, y = GAP + (i % COLUMNS) * cell_w, GAP + (i // COLUMNS) * cell_h
        sheet.paste(SLOT_GREY, (x, y, x + picture.width, y + picture.height))
        sheet.paste(picture, (x, y), picture)
        draw.text((x, y + PICTURE + 1), label, fill=(60, 60, 60))
    out = ROOT / "docs" / "contact-sheet.png"
    sheet.save(out, optimize=True)
    print(f"{len(files)} pictures -> {out}")


if __name__ == "__main__":
    main()
