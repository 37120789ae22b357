"""The eight card backs and the cleared picture: one-colour tiles with a fine texture, at any size."""

import math

from PIL import Image

from tiles import PICTURE_SIZE

# (colour, texture) for back numbers 0..7.
BACKS = [
    ((28, 128, 58), "diagonal"),       # green
    ((205, 32, 38), "weave"),          # red
    ((140, 62, 180), "dots"),          # purple
    ((32, 80, 200), "grain"),          # blue
    ((246, 202, 28), "antidiagonal"),  # yellow
    ((74, 22, 108), "crosshatch"),     # dark violet
    ((72, 222, 72), "grain"),          # bright green
    ((122, 14, 24), "waves"),          # dark red
]

WHITE = (255, 255, 255)

# How far a texture pixel moves from the base colour: enough to be seen at
# 1:1 on the board, little enough that every back still reads as one colour.
TEXTURE_STRENGTH = 40

# Textures are drawn in 65-pixel units and sampled SUPERSAMPLE^2 times per
# pixel, so the 130-pixel back is the same pattern drawn twice as fine.
SUPERSAMPLE = 4
PERIOD = 4


def _grain(x, y):
    """Deterministic pseudo-random value in -1..1 for a cell (integer hash)."""
    h = (x * 73856093) ^ (y * 19349663) ^ 0x5BD1E995
    h = (h ^ (h >> 13)) * 0x2C1B3C6D & 0xFFFFFFFF
    h ^= h >> 15
    return (h % 2001) / 1000 - 1


def _line(t, width):
    """1 within width/2 of a multiple of PERIOD, else 0."""
    return 1.0 if abs((t + PERIOD / 2) % PERIOD - PERIOD / 2) < width / 2 else 0.0


def _shade(u, v, texture):
    """Texture value in -1..1 at a point (u, v) measured in 65-pixel units."""
    if texture == "diagonal":
        return _line(u + v, 1.4)
    if texture == "antidiagonal":
        return _line(u - v, 1.4)
    if texture == "crosshatch":
        return max(_line(u + v, 1.0), _line(u - v, 1.0))
    if texture == "dots":
        row = math.floor(v / PERIOD)
        cu = (u + (PERIOD / 2 if row % 2 else 0)) % PERIOD - PERIOD / 2
        cv = v % PERIOD - PERIOD / 2
        return 1.0 if cu * cu + cv * cv < 1.0 else 0.0
    if texture == "weave":
        # Short horizontal and vertical dashes in alternate cells, like a basket weave.
        cell = (math.floor(u / PERIOD) + math.floor(v / PERIOD)) % 2
        return _line(v if cell else u, 1.2)
    if texture == "waves":
        return _line(v + 1.2 * math.sin(u * math.pi / PERIOD), 1.2)
    if texture == "grain":
        return _grain(math.floor(u), math.floor(v))
    raise ValueError(texture)


def _clamp(value):
    return max(0, min(255, round(value)))


def textured_tile(colour, texture, size=PICTURE_SIZE):
    # Light colours carry a darker texture, dark colours a lighter one.
    direction = -1 if max(colour) > 230 else 1
    unit = PICTURE_SIZE / size
    step = unit / SUPERSAMPLE
    image = Image.new("RGB", (size, size), colour)
    pixels = image.load()
    for y in range(size):
        for x in range(size):
            samples = [_shade((x * SUPERSAMPLE + i + 0.5) * step, (y * SUPERSAMPLE + j + 0.5) * step, texture)
                       for j in range(SUPERSAMPLE) for i in range(SUPERSAMPLE)]
            offset = direction * TEXTURE_STRENGTH * sum(samples) / len(samples)
            pixels[x, y] = tuple(_clamp(c + offset) for c in colour)
    return image


def back_picture(back, size=PICTURE_SIZE):
    colour, texture = BACKS[back]
    return textured_tile(colour, texture, size)


def cleared_picture(size=PICTURE_SIZE):
    """Pure white, so a cleared slot cannot be mistaken for anything else."""
    return Image.new("RGB", (size, size), WHITE)
