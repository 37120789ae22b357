"""Writes pictures in the exact file formats the game reads: JPEG, GIF 89a, 8-bit BMP, ICO and PNG."""

import subprocess
from io import BytesIO

from PIL import Image

IMAGEMAGICK_CONVERT = "/usr/bin/convert"

# Behind antialiased glyph edges of transparent pictures: close to the usual
# face colour of controls, which is what shows through the transparent pixels.
EDGE_BACKDROP = (240, 240, 240)

# High enough that eyes, beaks and the backs' fine textures keep their colours.
JPEG_QUALITY = 95


def save_jpeg(image, path, progressive):
    # 4:4:4 keeps thin outlines crisp in such small pictures.
    image.convert("RGB").save(path, "JPEG", quality=JPEG_QUALITY, subsampling=0,
                              progressive=progressive, optimize=False)


def _binary_mask(image):
    """255 where an RGBA pixel is at least half opaque, else 0."""
    return image.getchannel("A").point(lambda a: 255 if a >= 128 else 0)


def _over(image, backdrop):
    base = Image.new("RGBA", image.size, backdrop + (255,))
    base.alpha_composite(image)
    return base.convert("RGB")


def _palette_image(rgb, colours):
    """Quantisation to a palette of exactly `colours` entries. libimagequant chooses
    the palette by how colours are seen, so small features such as eyes keep their own."""
    chosen = rgb.quantize(colors=colours, method=Image.Quantize.LIBIMAGEQUANT).getpalette()[:colours * 3]
    # libimagequant dithers as it maps, which strews odd pixels over flat areas:
    # map every pixel to its nearest palette colour instead. The palette is
    # filled up with its first colour, so no pixel maps to a filler entry.
    palette = Image.new("P", (1, 1))
    palette.putpalette(chosen + chosen[:3] * (256 - len(chosen) // 3))
    indexed = rgb.quantize(palette=palette, dither=Image.Dither.NONE)
    if indexed.getextrema()[1] >= colours:
        raise ValueError(f"a pixel maps outside the {colours}-colour palette")
    palette = indexed.getpalette()[:colours * 3]
    indexed.putpalette(palette + [0] * (colours * 3 - len(palette)))
    return indexed


def _with_transparent_index(image, colours):
    """Palette image with `colours` entries whose last entry marks the
    pixels of `image` that are less than half opaque."""
    index = colours - 1
    indexed = _palette_image(_over(image, EDGE_BACKDROP), colours - 1)
    palette = indexed.getpalette()[:index * 3] + list(EDGE_BACKDROP)
    indexed.putpalette(palette)
    clear = _binary_mask(image).point(lambda a: 255 - a)
    indexed.paste(index, (0, 0) + image.size, clear)
    return indexed, index


def save_gif(image, path, colours, transparent):
    """Single-frame GIF 89a with a global palette of exactly `colours` entries;
    with `transparent`, pixels under half opacity get a transparent index."""
    if transparent:
        indexed, index = _with_transparent_index(image, colours)
        extra = {"transparency": index}
    else:
        indexed = _palette_image(image.convert("RGB"), colours)
        extra = {}
    indexed.info["version"] = b"89a"
    # optimize=False: Pillow would otherwise shrink the palette to the colours used.
    indexed.save(path, "GIF", optimize=False, **extra)


def save_bmp8(image, path):
    """Windows bitmap, 8 bits per pixel, 256-entry palette, BI_RGB."""
    _palette_image(image.convert("RGB"), 256).save(path, "BMP")


def save_ico(image, path):
    """Icon file with one BMP-based 8-bit image and its AND mask.

    Pillow writes either PNG-in-ICO or an empty AND mask, so ImageMagick
    writes the file; it is handed at most 255 colours plus one transparent
    index so that it chooses the 8-bit palette form."""
    indexed, index = _with_transparent_index(image, 256)
    png = BytesIO()
    indexed.save(png, "PNG", transparency=index)
    subprocess.run([IMAGEMAGICK_CONVERT, "png:-", "-type", "PaletteAlpha", f"ICO:{path}"],
                   input=png.getvalue(), check=True)


def save_png(image, path):
    """PNG, RGB when every pixel is opaque, else RGBA."""
    if image.mode == "RGBA" and image.getchannel("A").getextrema() == (255, 255):
        image = image.convert("RGB")
    image.save(path, "PNG", optimize=True)
