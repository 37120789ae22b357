"""The eight card backs and the cleared picture: one-colour tiles, some finely textured."""

from PIL import Image

from tiles import PICTURE_SIZE

# (colour, texture) for back numbers 0..7.
BACKS = [
    ((28, 128, 58), "diagonal"),    # green
    ((205, 32, 38), "plain"),       # red
    ((140, 62, 180), "dots"),       # purple
    ((32, 80, 200), "grain"),       # blue
    ((246, 202, 28), "antidiagonal"),  # yellow
    ((74, 22, 108), "dots"),        # dark violet
    ((72, 222, 72), "grain"),       # bright green
    ((122, 14, 24), "plain"),       # dark red
]

WHITE = (255, 255, 255)

# How far a texture pixel moves from the base colour: enough to be seen up
# close, little enough that every back still reads as one colour.
TEXTURE_STRENGTH = 14


def _grain(x, y):
    """Deterministic pseudo-random value in -1..1 for a pixel (integer hash)."""
    h = (x * 73856093) ^ (y * 19349663) ^ 0x5BD1E995
    h = (h ^ (h >> 13)) * 0x2C1B3C6D & 0xFFFFFFFF
    h ^= h >> 15
    return (h % 2001) / 1000 - 1


def _shade(x, y, texture):
    """Brightness offset of a pixel in -1..1 for a texture."""
    if texture == "diagonal":
        return 1.0 if (x + y) % 4 == 0 else 0.0
    if texture == "antidiagonal":
        return -1.0 if (x - y) % 4 == 0 else 0.0
    if texture == "dots":
        return 1.0 if x % 4 == 1 and y % 4 == 1 else 0.0
    if texture == "grain":
        return _grain(x, y)
    return 0.0


def _clamp(value):
    return max(0, min(255, round(value)))


def textured_tile(colour, texture):
    image = Image.new("RGB", (PICTURE_SIZE, PICTURE_SIZE), colour)
    if texture == "plain":
        return image
    pixels = image.load()
    for y in range(PICTURE_SIZE):
        for x in range(PICTURE_SIZE):
            offset = TEXTURE_STRENGTH * _shade(x, y, texture)
            pixels[x, y] = tuple(_clamp(c + offset) for c in colour)
    return image


def back_picture(back):
    colour, texture = BACKS[back]
    return textured_tile(colour, texture)


def cleared_picture():
    """Pure white, so a cleared slot cannot be mistaken for anything else."""
    return Image.new("RGB", (PICTURE_SIZE, PICTURE_SIZE), WHITE)
