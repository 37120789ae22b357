"""Composes each 65 x 65 face picture: the face's glyph centred on its tile."""

from functools import cache

from PIL import Image

import glyphs
import tiles
from faces import FACES, TRANSPARENT_FACES

# Leaves a margin of about 6 pixels around the glyph's larger side.
GLYPH_BOX = 53


@cache
def _glyph(face):
    return glyphs.fitted_glyph(FACES[face][0], GLYPH_BOX)


@cache
def _tile_colours():
    return tiles.tile_colours([glyphs.average_colour(_glyph(face)) for face in range(len(FACES))])


def face_picture(face):
    """RGBA picture of a face number. Transparent faces keep only the glyph."""
    glyph = _glyph(face)
    size = tiles.PICTURE_SIZE
    offset = ((size - glyph.width) // 2, (size - glyph.height) // 2)
    if face in TRANSPARENT_FACES:
        picture = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    else:
        picture = tiles.tile(_tile_colours()[face]).convert("RGBA")
    picture.alpha_composite(glyph, offset)
    return picture
