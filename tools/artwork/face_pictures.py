"""Composes each face picture at any size: the face's glyph centred on its tile."""

from functools import cache

from PIL import Image

import glyphs
import tiles
from faces import FACES, GIF_PALETTE_SIZES, TRANSPARENT_FACES

# The glyph's larger side, in 65-pixel units: a margin of 4 pixels inside the tile.
GLYPH_BOX = 57

# Faces stored with 64 colours get a flat tile, so their few colours go to the glyph.
FLAT_PALETTE = 64


@cache
def _glyph(face, size):
    return glyphs.fitted_glyph(FACES[face][0], round(GLYPH_BOX * size / tiles.PICTURE_SIZE))


@cache
def _tile_colours():
    size = tiles.PICTURE_SIZE
    return tiles.tile_colours([glyphs.average_colour(_glyph(face, size)) for face in range(len(FACES))])


def is_flat(face):
    return GIF_PALETTE_SIZES.get(face) == FLAT_PALETTE


def _offset(glyph, size):
    return (size - glyph.width) // 2, (size - glyph.height) // 2


def face_picture(face, size=tiles.PICTURE_SIZE):
    """RGBA picture of a face number, size x size. Transparent faces have a rounded
    tile whose corners are clear; all others are opaque."""
    glyph = _glyph(face, size)
    colour = _tile_colours()[face]
    if face in TRANSPARENT_FACES:
        picture = tiles.rounded_tile(colour, size, is_flat(face))
    else:
        picture = tiles.tile(colour, size, is_flat(face)).convert("RGBA")
    picture.alpha_composite(glyph, _offset(glyph, size))
    return picture


def figure_mask(face, size=tiles.PICTURE_SIZE):
    """Greyscale picture of how much of each pixel the face's figure covers."""
    glyph = _glyph(face, size)
    mask = Image.new("L", (size, size), 0)
    mask.paste(glyph.getchannel("A"), _offset(glyph, size))
    return mask
