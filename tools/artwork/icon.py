"""The program's icon motif, drawn at any size: a face card fanned over a card back."""

from PIL import Image, ImageDraw

import glyphs
from backs import BACKS

ICON_GLYPH = 0x1F98A  # fox: orange reads well on a white card even at 32 pixels
SUPERSAMPLE = 4


def _card(width, height, fill, outline, outline_width):
    layer = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    ImageDraw.Draw(layer).rounded_rectangle(
        (0, 0, width - 1, height - 1), radius=round(width * 0.14),
        fill=fill, outline=outline, width=outline_width)
    return layer


def _place(canvas, layer, angle, centre):
    """Rotates a layer about its centre and composites it centred at `centre`."""
    turned = layer.rotate(angle, resample=Image.Resampling.BICUBIC, expand=True)
    canvas.alpha_composite(turned, (round(centre[0] - turned.width / 2),
                                    round(centre[1] - turned.height / 2)))


def icon_picture(size):
    """RGBA icon of size x size, drawn large and reduced so every size is sharp."""
    big = size * SUPERSAMPLE
    canvas = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    card_w, card_h = round(big * 0.56), round(big * 0.76)
    border = max(SUPERSAMPLE, round(big * 0.035))

    back_colour = BACKS[0][0]
    back = _card(card_w, card_h, back_colour + (255,), (255, 255, 255, 255), border)
    _place(canvas, back, 14, (big * 0.37, big * 0.52))

    front = _card(card_w, card_h, (255, 255, 255, 255), (70, 70, 70, 255), border)
    face = glyphs.fitted_glyph(ICON_GLYPH, round(card_w * 0.78))
    front.alpha_composite(face, ((card_w - face.width) // 2, (card_h - face.height) // 2))
    _place(canvas, front, -10, (big * 0.61, big * 0.48))

    return canvas.resize((size, size), Image.Resampling.LANCZOS)
