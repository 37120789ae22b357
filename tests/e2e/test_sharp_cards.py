"""The game on a screen at 200 % (QT_SCALE_FACTOR=2): a face turned up shows its 130 x 130 picture pixel for pixel, not a 65 x 65 one stretched."""
import glob
import os

from PIL import Image

from checks import expect, wait_until
from gamewindow import CLIENT_SIZE, TIME_DISPLAY, slot_picture_rect
from scenario import arguments, run, say

RATIO = 2
PICTURES_2X = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "pictures-2x")


def scaled(rect):
    return tuple(value * RATIO for value in rect)


def as_shown(path, shown):
    """The picture at path as a slot shows it: transparent pixels show the
    slot's background, read from the screen where the picture is clear."""
    picture = Image.open(path)
    if picture.mode not in ("RGBA", "LA", "PA") and "transparency" not in picture.info:
        return picture.convert("RGB")
    picture = picture.convert("RGBA")
    clear = next(((x, y) for y in range(picture.height) for x in range(picture.width)
                  if picture.getpixel((x, y))[3] == 0), None)
    if clear is None:
        return picture.convert("RGB")
    backdrop = Image.new("RGBA", picture.size, shown.getpixel(clear) + (255,))
    return Image.alpha_composite(backdrop, picture).convert("RGB")


def face_shown(shown):
    """The name of the 130 x 130 face the image equals exactly, or None."""
    for path in sorted(glob.glob(os.path.join(PICTURES_2X, "face*.png"))):
        if as_shown(path, shown).tobytes() == shown.tobytes():
            return os.path.basename(path)
    return None


def scenario(session, game, window):
    screen = session.screen
    window.locate_client_area()
    expect(window.client_size() == scaled(CLIENT_SIZE),
           f"client area is {window.client_size()} device pixels, expected {scaled(CLIENT_SIZE)}")
    left, top = window.client_origin

    def grab(rect):
        return screen.grab(left + rect[0], top + rect[1], rect[2], rect[3])

    # After the preview the clock runs, and a face turned up stays up.
    clock = scaled(TIME_DISPLAY)
    blank = grab(clock).tobytes()
    wait_until(lambda: grab(clock).tobytes() != blank, 30, "the clock to start after the preview")
    area = scaled(slot_picture_rect(0))
    back = grab(area).tobytes()
    screen.click(left + area[0] + area[2] // 2, top + area[1] + area[3] // 2)
    wait_until(lambda: grab(area).tobytes() != back, 5, "slot 0 to turn face up")
    shown = grab(area)
    face = face_shown(shown)
    expect(face is not None, "slot 0 shows no 130 x 130 face pixel for pixel")
    say(f"slot 0 shows {face} pixel for pixel")


if __name__ == "__main__":
    (program,) = arguments("PATH/TO/duomori")
    run("e2e_sharp_cards", scenario, program, environment={"QT_SCALE_FACTOR": str(RATIO)})
