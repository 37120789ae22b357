#!/usr/bin/python3
"""Renders every picture of the game from Noto Color Emoji, writes the face names and assets/pictures.qrc.

Every face, back and the cleared picture is written at 65 x 65 in its own format
and at 130 x 130 as PNG from the same design. Then the 65-pixel faces are read
back and measured: their fidelity to the lossless render and the ten closest pairs.

Run from anywhere: /usr/bin/python3 tools/artwork/generate.py
The output is deterministic, so re-running it leaves the committed files unchanged."""

import sys

sys.dont_write_bytecode = True  # keep tools/artwork free of __pycache__

from pathlib import Path  # noqa: E402

from PIL import Image  # noqa: E402

import quality  # noqa: E402
import writers  # noqa: E402
from backs import BACKS, back_picture, cleared_picture  # noqa: E402
from face_pictures import face_picture, figure_mask  # noqa: E402
from faces import FACES, GIF_PALETTE_SIZES, TRANSPARENT_FACES, face_format, is_progressive  # noqa: E402
from icon import icon_picture  # noqa: E402
from qrc import qrc_text  # noqa: E402
from tiles import PICTURE_SIZE  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
PICTURES = ASSETS / "pictures"
PICTURES_2X = ASSETS / "pictures-2x"
HICOLOR = ASSETS / "icons" / "hicolor"
# What the picture tests measure the committed faces against.
REFERENCE = ROOT / "tests" / "assets" / "reference"
HICOLOR_SIZES = (32, 48, 64, 128, 256)
ICON_SIZE = 32
FACE_NAMES = "facenames.txt"
SHEET_COLUMNS = 15

EXTENSIONS = {"gif": "gif", "bmp": "bmp", "jpeg-progressive": "jpg", "jpeg-baseline": "jpg"}


def write_face(face):
    """Writes one face in its format; returns its file name."""
    kind = face_format(face)
    name = f"face{face:03d}.{EXTENSIONS[kind]}"
    path = PICTURES / name
    picture = face_picture(face)
    if kind == "gif":
        writers.save_gif(picture, path, GIF_PALETTE_SIZES[face], face in TRANSPARENT_FACES)
    elif kind == "bmp":
        writers.save_bmp8(picture, path)
    else:
        writers.save_jpeg(picture, path, progressive=kind == "jpeg-progressive")
    return name


def write_pictures():
    """Writes faces, backs, the cleared picture and the icon; returns their file names."""
    names = [write_face(face) for face in range(len(FACES))]
    for back in range(len(BACKS)):
        name = f"back{back}.jpg"
        writers.save_jpeg(back_picture(back), PICTURES / name, progressive=is_progressive(back))
        names.append(name)
    writers.save_jpeg(cleared_picture(), PICTURES / "cleared.jpg", progressive=False)
    names.append("cleared.jpg")
    writers.save_ico(icon_picture(ICON_SIZE), PICTURES / "icon.ico")
    names.append("icon.ico")
    return names


def write_pictures_2x():
    """Writes faces, backs and the cleared picture at twice the size; returns their file names."""
    size = 2 * PICTURE_SIZE
    pictures = [(f"face{face:03d}.png", face_picture(face, size)) for face in range(len(FACES))]
    pictures += [(f"back{back}.png", back_picture(back, size)) for back in range(len(BACKS))]
    pictures.append(("cleared.png", cleared_picture(size)))
    for name, picture in pictures:
        writers.save_png(picture, PICTURES_2X / name)
    return [name for name, _ in pictures]


def remove_stale(folder, keep):
    """Drops pictures left over from an earlier run with other names or formats."""
    for path in folder.iterdir():
        if path.name not in keep:
            path.unlink()


def write_hicolor_icons():
    for size in HICOLOR_SIZES:
        folder = HICOLOR / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        writers.save_png(icon_picture(size), folder / "duomori.png")


def write_face_names():
    """One name per line in face order, UTF-8, each line ended by LF."""
    text = "".join(f"{name}\n" for _, _, name in FACES)
    (ASSETS / FACE_NAMES).write_bytes(text.encode("utf-8"))


def sheet(pictures, mode, background):
    """Lays 65-pixel pictures out edge to edge, SHEET_COLUMNS to a row."""
    rows = -(-len(pictures) // SHEET_COLUMNS)
    out = Image.new(mode, (SHEET_COLUMNS * PICTURE_SIZE, rows * PICTURE_SIZE), background)
    for i, picture in enumerate(pictures):
        out.paste(picture, ((i % SHEET_COLUMNS) * PICTURE_SIZE, (i // SHEET_COLUMNS) * PICTURE_SIZE))
    return out


def write_references(lossless, masks):
    """The lossless faces over the slot grey and the figures' coverage, for the tests."""
    REFERENCE.mkdir(parents=True, exist_ok=True)
    writers.save_png(sheet(lossless, "RGB", quality.SLOT_GREY), REFERENCE / "faces-lossless.png")
    writers.save_png(sheet(masks, "L", 0), REFERENCE / "figures.png")


def report(face_names):
    """Measures the written faces and prints the worst fidelity and the closest pairs."""
    faces = range(len(FACES))
    lossless = [quality.shown(face_picture(face)) for face in faces]
    masks = [figure_mask(face) for face in faces]
    written = []
    for face in faces:
        with Image.open(PICTURES / face_names[face]) as image:
            written.append(quality.shown(image))
    write_references(lossless, masks)

    fidelity = sorted((quality.psnr(written[f], lossless[f]), quality.feature_error(written[f], lossless[f]), f)
                      for f in faces)
    print("lowest PSNR (dB) against the lossless render, with the largest 3x3 colour change:")
    for db, change, face in fidelity[:8]:
        print(f"  {db:5.1f} dB  {change:5.1f}  face {face:3d} {FACES[face][1]} ({face_format(face)})")
    worst_change = max(fidelity, key=lambda item: item[1])
    print(f"largest 3x3 colour change: {worst_change[1]:.1f} on face {worst_change[2]}")

    signatures = [quality.signature(written[f], masks[f]) for f in faces]
    print("closest ten pairs of faces:")
    for d, a, b in quality.closest_pairs(signatures, 10):
        print(f"  {d:5.2f}  {a:3d} {FACES[a][1]}  /  {b:3d} {FACES[b][1]}")


def main():
    PICTURES.mkdir(parents=True, exist_ok=True)
    PICTURES_2X.mkdir(parents=True, exist_ok=True)
    names = write_pictures()
    remove_stale(PICTURES, set(names))
    names_2x = write_pictures_2x()
    remove_stale(PICTURES_2X, set(names_2x))
    write_face_names()
    # Each picture keeps its file's suffix in the program (":/pictures/face004.bmp"): Qt's image
    # reader then loads only that format's plugin instead of probing every plugin it has.
    sections = [("/pictures", [(name, f"pictures/{name}") for name in names]),
                ("/text", [(FACE_NAMES, FACE_NAMES)])]
    (ASSETS / "pictures.qrc").write_text(qrc_text(sections), encoding="utf-8")
    # The 130 x 130 set is a resource file of its own, built in apart from the rest (assets/CMakeLists.txt).
    sections_2x = [("/pictures-2x", [(name, f"pictures-2x/{name}") for name in names_2x])]
    (ASSETS / "pictures-2x.qrc").write_text(qrc_text(sections_2x), encoding="utf-8")
    write_hicolor_icons()
    print(f"wrote {len(names)} pictures to {PICTURES}, {len(names_2x)} to {PICTURES_2X} "
          f"and {len(HICOLOR_SIZES)} icon sizes to {HICOLOR}")
    report(names)


if __name__ == "__main__":
    main()
