"""Coloured tiles behind the face glyphs, with tile colours chosen to contrast with each glyph."""

from PIL import Image, ImageDraw

PICTURE_SIZE = 65

# Light, clearly different hues; none is white (white means a cleared slot).
TILE_COLOURS = [
    (150, 205, 255),  # sky blue
    (170, 235, 185),  # mint
    (255, 185, 210),  # pink
    (205, 190, 255),  # lavender
    (255, 236, 140),  # lemon
    (255, 200, 160),  # peach
    (150, 230, 230),  # aqua
    (210, 240, 140),  # lime
    (245, 160, 160),  # rose
    (170, 180, 240),  # periwinkle
    (230, 215, 175),  # sand
    (240, 185, 240),  # lilac
    (120, 200, 185),  # teal
    (255, 165, 120),  # coral
]

# Minimum distance between a glyph's mean colour and its tile colour.
MIN_CONTRAST = 140

# Corner radius of the rounded tiles of transparent faces, in 65-pixel units.
ROUNDED_RADIUS = 9


def colour_distance(a, b):
    """Perceptually weighted RGB distance ("redmean")."""
    rmean = (a[0] + b[0]) / 2
    dr, dg, db = a[0] - b[0], a[1] - b[1], a[2] - b[2]
    return ((2 + rmean / 256) * dr * dr + 4 * dg * dg + (2 + (255 - rmean) / 256) * db * db) ** 0.5


# Glyphs whose mean colours are closer than this count as alike in colour.
SIMILAR_GLYPHS = 90


def tile_colours(glyph_colours):
    """One tile colour per face, chosen in face order.

    A tile must stand out against its glyph; among those that do, the one
    least used by earlier faces with a glyph of similar colour wins, so that
    two pink creatures do not also share a tile. Ties go to the first in a
    face-dependent walk through the colours, which spreads the hues."""
    count = len(TILE_COLOURS)
    chosen = []
    for face, glyph_colour in enumerate(glyph_colours):
        start = (face * 5) % count
        walk = [TILE_COLOURS[(start + k) % count] for k in range(count)]
        contrasting = [c for c in walk if colour_distance(c, glyph_colour) >= MIN_CONTRAST]
        if not contrasting:
            contrasting = [max(walk, key=lambda c: colour_distance(c, glyph_colour))]
        alike = [tile for tile, other in zip(chosen, glyph_colours)
                 if colour_distance(other, glyph_colour) < SIMILAR_GLYPHS]
        chosen.append(min(contrasting, key=alike.count))
    return chosen


def _lighter(colour, amount):
    return tuple(round(c + (255 - c) * amount) for c in colour)


def _darker(colour, amount):
    return tuple(round(c * (1 - amount)) for c in colour)


def rim_width(size):
    """One pixel at 65 x 65, two at 130 x 130: the rim scales with the picture."""
    return max(1, round(size / PICTURE_SIZE))


def tile(colour, size=PICTURE_SIZE, flat=False):
    """An opaque tile of size x size: lighter at the centre unless flat, a slightly darker rim."""
    edge = Image.new("RGB", (size, size), colour)
    if flat:
        image = edge
    else:
        centre = Image.new("RGB", (size, size), _lighter(colour, 0.5))
        distance = Image.radial_gradient("L").resize((size, size), Image.Resampling.BILINEAR)
        image = Image.composite(edge, centre, distance)
    ImageDraw.Draw(image).rectangle((0, 0, size - 1, size - 1), outline=_darker(colour, 0.18),
                                    width=rim_width(size))
    return image


def rounded_tile(colour, size=PICTURE_SIZE, flat=False):
    """The tile with rounded corners, transparent outside them.

    The outline is hard-edged, every pixel fully opaque or fully clear, so that
    on a transparent-colour file no pixel carries a blend with one particular
    background: the rim reads the same on a light and on a dark slot."""
    shape = Image.new("L", (size, size), 0)
    radius = round(ROUNDED_RADIUS * size / PICTURE_SIZE)
    ImageDraw.Draw(shape).rounded_rectangle((0, 0, size - 1, size - 1), radius=radius, fill=255)
    inner = Image.new("L", (size, size), 0)
    rim = rim_width(size)
    ImageDraw.Draw(inner).rounded_rectangle((rim, rim, size - 1 - rim, size - 1 - rim),
                                            radius=radius - rim, fill=255)
    body = tile(colour, size, flat).convert("RGBA")
    picture = Image.new("RGBA", (size, size), _darker(colour, 0.18) + (255,))
    picture.paste(body, (0, 0), inner)
    picture.putalpha(shape)
    return picture
