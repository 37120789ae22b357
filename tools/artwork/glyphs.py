"""Renders Noto Color Emoji glyphs to RGBA images scaled to a target box."""

from PIL import Image, ImageDraw, ImageFont

FONT_PATH = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
# The font is a CBDT bitmap font: 109 is the one size its bitmaps exist at.
FONT_SIZE = 109

_font = None


def _emoji_font():
    global _font
    if _font is None:
        _font = ImageFont.truetype(FONT_PATH, FONT_SIZE)
    return _font


def glyph(codepoint):
    """The glyph at the font's native size, cropped to its visible pixels."""
    canvas = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(canvas).text((0, 0), chr(codepoint), font=_emoji_font(), embedded_color=True)
    box = canvas.getbbox()
    if box is None:
        raise ValueError(f"U+{codepoint:04X} has no glyph in {FONT_PATH}")
    return canvas.crop(box)


def fit(image, box_size):
    """Scales an RGBA image down (or up) so it just fits a box_size square."""
    scale = box_size / max(image.size)
    size = (max(1, round(image.width * scale)), max(1, round(image.height * scale)))
    # Pillow resizes RGBA premultiplied, so edges do not pick up hidden colour.
    return image.resize(size, Image.Resampling.LANCZOS)


def fitted_glyph(codepoint, box_size):
    return fit(glyph(codepoint), box_size)


def average_colour(image):
    """Mean colour of the clearly visible pixels of an RGBA image."""
    opaque = image.getchannel("A").point(lambda a: 255 if a >= 128 else 0)
    rgb = image.convert("RGB")
    total = [0, 0, 0]
    count = 0
    for pixel, keep in zip(rgb.getdata(), opaque.getdata()):
        if keep:
            count += 1
            for i in range(3):
                total[i] += pixel[i]
    return tuple(t // max(count, 1) for t in total)
