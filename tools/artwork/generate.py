#!/usr/bin/python3
"""Renders every picture of the game from Noto Color Emoji, writes the face names and assets/pictures.qrc.

Run from anywhere: /usr/bin/python3 tools/artwork/generate.py
The output is deterministic, so re-running it leaves the committed files unchanged."""

import sys

sys.dont_write_bytecode = True  # keep tools/artwork free of __pycache__

from pathlib import Path  # noqa: E402

import writers  # noqa: E402
from backs import BACKS, back_picture, cleared_picture  # noqa: E402
from face_pictures import face_picture  # noqa: E402
from faces import FACES, GIF_PALETTE_SIZES, TRANSPARENT_FACES, face_format, is_progressive  # noqa: E402
from icon import icon_picture  # noqa: E402
from qrc import qrc_text  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
PICTURES = ASSETS / "pictures"
HICOLOR = ASSETS / "icons" / "hicolor"
HICOLOR_SIZES = (32, 48, 64, 128, 256)
ICON_SIZE = 32
FACE_NAMES = "facenames.txt"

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


def remove_stale(keep):
    """Drops pictures left over from an earlier run with other names or formats."""
    for path in PICTURES.iterdir():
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


def main():
    PICTURES.mkdir(parents=True, exist_ok=True)
    names = write_pictures()
    remove_stale(set(names))
    write_face_names()
    # Each picture keeps its file's suffix in the program (":/pictures/face004.bmp"): Qt's image
    # reader then loads only that format's plugin instead of probing every plugin it has.
    sections = [("/pictures", [(name, f"pictures/{name}") for name in names]),
                ("/text", [(FACE_NAMES, FACE_NAMES)])]
    (ASSETS / "pictures.qrc").write_text(qrc_text(sections), encoding="utf-8")
    write_hicolor_icons()
    print(f"wrote {len(names)} pictures to {PICTURES} and {len(HICOLOR_SIZES)} icon sizes to {HICOLOR}")


if __name__ == "__main__":
    main()
