"""Measures of the written pictures: fidelity to the lossless render and how far apart two faces look.

The test suite (tests/assets/tst_pictures.cpp) computes the same measures on the
committed files, against the lossless renders and figure masks written beside them."""

import math

from PIL import Image

# The slot's own background, the palette's button grey, which shows through transparent pixels.
SLOT_GREY = (239, 239, 239)

# Faces are compared as a player glances at them: by the colours of the figure
# and by its outline. Colours fall into bins of CIE L*a*b*: 4 of lightness
# (0..100), 6 each of a* and b* (-100..100).
LAB_BINS = (4, 6, 6)
# Outlines are compared on a grid of 5 x 5 cells of 13 x 13 pixels.
SHAPE_CELL = 13
# How much the outline counts against the colours.
SHAPE_WEIGHT = 2


def shown(image, background=SLOT_GREY):
    """An image as the slot shows it: over the slot background, as RGB."""
    image = image.convert("RGBA")
    base = Image.new("RGBA", image.size, background + (255,))
    base.alpha_composite(image)
    return base.convert("RGB")


def psnr(picture, reference):
    """Peak signal-to-noise ratio in dB over all three channels."""
    squares = sum((p - r) ** 2 for pp, rr in zip(picture.getdata(), reference.getdata()) for p, r in zip(pp, rr))
    mse = squares / (3 * picture.width * picture.height)
    return math.inf if mse == 0 else 10 * math.log10(255 * 255 / mse)


def _box3(image):
    """3 x 3 mean of every pixel, edges clamped, as rows of (r, g, b) floats."""
    w, h = image.size
    px = image.load()
    out = []
    for y in range(h):
        row = []
        for x in range(w):
            total = [0, 0, 0]
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    p = px[min(w - 1, max(0, x + dx)), min(h - 1, max(0, y + dy))]
                    for c in range(3):
                        total[c] += p[c]
            row.append([t / 9 for t in total])
        out.append(row)
    return out


def feature_error(picture, reference):
    """The largest colour change of any 3 x 3 patch, 0..255 in one channel.

    An eye or a beak is a few pixels across: when its colour turns, the mean of
    its patch moves far, while noise along edges averages out."""
    a, b = _box3(picture), _box3(reference)
    return max(abs(pa[c] - pb[c]) for ra, rb in zip(a, b) for pa, pb in zip(ra, rb) for c in range(3))


def _linear(channel):
    c = channel / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def lab(rgb):
    """CIE L*a*b* (D65) of an sRGB colour given as three 0..255 values."""
    r, g, b = (_linear(c) for c in rgb)
    xyz = ((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047,
           0.2126 * r + 0.7152 * g + 0.0722 * b,
           (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883)
    fx, fy, fz = (t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116 for t in xyz)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def _bin(value, low, high, count):
    return min(count - 1, max(0, int((value - low) / (high - low) * count)))


def signature(picture, mask):
    """What a glance takes from a face shown over the slot grey, given its figure's
    coverage: (the figure's colour histogram, summing to 1; the figure's mean
    coverage in each shape cell)."""
    px, mk = picture.load(), mask.load()
    lightness, a_bins, b_bins = LAB_BINS
    histogram = [0.0] * (lightness * a_bins * b_bins)
    cells_across = picture.width // SHAPE_CELL
    outline = [0.0] * (cells_across * cells_across)
    for y in range(picture.height):
        for x in range(picture.width):
            cover = mk[x, y] / 255
            if cover == 0:
                continue
            L, a, b = lab(px[x, y])
            index = (_bin(L, 0, 100, lightness) * a_bins + _bin(a, -100, 100, a_bins)) * b_bins \
                + _bin(b, -100, 100, b_bins)
            histogram[index] += cover
            if x < cells_across * SHAPE_CELL and y < cells_across * SHAPE_CELL:
                outline[(y // SHAPE_CELL) * cells_across + x // SHAPE_CELL] += cover / (SHAPE_CELL * SHAPE_CELL)
    total = sum(histogram)
    return [h / total for h in histogram], outline


def distance(a, b):
    """How far apart two faces look, from their signature(), 0..4.

    Colour: how much of one figure's colour histogram would have to move to
    match the other's (L1 distance, 0..2); the tiles around the figures do not
    count, so two like animals on different tiles still come out close.
    Outline: how little the figures overlap, cell by cell (one minus the ratio
    of common to joint coverage, 0..1), counted SHAPE_WEIGHT times."""
    (colours_a, outline_a), (colours_b, outline_b) = a, b
    colour = sum(abs(p - q) for p, q in zip(colours_a, colours_b))
    shared = sum(min(p, q) for p, q in zip(outline_a, outline_b))
    joint = sum(max(p, q) for p, q in zip(outline_a, outline_b))
    return colour + SHAPE_WEIGHT * (1 - shared / joint)


def closest_pairs(signatures, count):
    """The `count` closest pairs of faces as (distance, face a, face b), closest first."""
    pairs = [(distance(signatures[a], signatures[b]), a, b)
             for a in range(len(signatures)) for b in range(a + 1, len(signatures))]
    return sorted(pairs)[:count]
