# Times programs from process start to their main window mapped and painted, on one X display.
#
# Usage: startup.py --runs N --warmup N --out RESULTS [--snapshots DIR] [--program NAME PATH]...
# NAME picks the window title, the pixels that tell the window has painted and the environment the
# program starts in (see WINDOWS). The programs take turns, one at a time, in an order that rotates
# every round.
import argparse
import os
import subprocess
import sys
import time

from Xlib import X, display as xdisplay
from Xlib.error import XError

import benchlib


class Target:
    def __init__(self, title, pixels, env=None):
        self.title = title
        # (x, y, (r, g, b), tolerance) in the window; a negative y counts from the bottom edge, for
        # windows whose client area sits below a menu bar of the style's height.
        self.pixels = pixels
        self.env = env or {}


CLIENT_HEIGHT = 409  # the game's client area, and the bare window's whole height
TOLERANCE = 8  # per channel: the card back is a decoded picture, not a flat colour

BACK_COLOUR = (255, 224, 192)
# The back colour right of the board, where no control lies, and slot 39's card back: the game's
# window has painted once both show (Qt paints the whole window and then shows it at once).
GAME_PIXELS = [(576, 100 - CLIENT_HEIGHT, BACK_COLOUR), (530, 330 - CLIENT_HEIGHT, (28, 128, 58))]


def game_window(ratio=1):
    """The game's window on a screen scaled by ratio (QT_SCALE_FACTOR, left unset at 1): the same
    pixels at their device places. Above 1 the card back comes from the 130 x 130 set, whose
    texture lies differently there: any pixel of the back's green passes."""
    pixels = [(x * ratio, y * ratio, colour, TOLERANCE if ratio == 1 or colour == BACK_COLOUR else 40)
              for x, y, colour in GAME_PIXELS]
    return Target("Duomori", pixels, {} if ratio == 1 else {"QT_SCALE_FACTOR": str(ratio)})


WINDOWS = {
    "duomori": game_window(),
    # The same game at 200 %, and (with run.sh --baseline) a build of an earlier commit.
    "duomori-ratio2": game_window(2),
    "duomori-before": game_window(),
    "duomori-ratio2x": game_window(2), "duomori-ratio2y": game_window(2),
    "bareqt": Target("bareqt", [(576, 100 - CLIENT_HEIGHT, BACK_COLOUR, TOLERANCE)]),
    "bareqt-captions": Target("bareqt-captions", [(576, 100 - CLIENT_HEIGHT, BACK_COLOUR, TOLERANCE)]),
    # The same at 200 %: what any Qt window with these texts pays for four times the pixels.
    "bareqt-captions-ratio2": Target("bareqt-captions", [(1152, 200 - 2 * CLIENT_HEIGHT, BACK_COLOUR, TOLERANCE)],
                                     {"QT_SCALE_FACTOR": "2"}),
    # The blue of the picture on the last card of the board (bottom right).
    "lmemory": Target("The memory game", [(358, 337, (1, 74, 153), TOLERANCE)]),
}

POLL_INTERVAL = 0.001
TIMEOUT = 30.0


class Screen:
    def __init__(self):
        self.display = xdisplay.Display()
        self.root = self.display.screen().root
        # Without a window manager the programs map their top-level windows straight on the root.
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.display.sync()

    def drain(self):
        events = []
        while self.display.pending_events():
            events.append(self.display.next_event())
        return events

    def title(self, window):
        try:
            return window.get_wm_name()
        except XError:
            return None  # gone again

    def pixel(self, x, y):
        image = self.root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
        blue, green, red = image.data[0], image.data[1], image.data[2]
        return red, green, blue

    def save(self, geometry, path):
        """Writes what the window shows now as a PNG, to check that the pixels tell the truth."""
        from PIL import Image
        image = self.root.get_image(geometry.x, geometry.y, geometry.width, geometry.height,
                                    X.ZPixmap, 0xFFFFFFFF)
        Image.frombytes("RGB", (geometry.width, geometry.height), image.data, "raw", "BGRX").save(path)


def painted(screen, geometry, target):
    for x, y, colour, tolerance in target.pixels:
        top = y if y >= 0 else geometry.height + y
        seen = screen.pixel(geometry.x + x, geometry.y + top)
        if any(abs(a - b) > tolerance for a, b in zip(seen, colour)):
            return False
    return True


def time_one(screen, path, target, env, snapshot=None):
    """Seconds from launch to the window mapped, and to it painted; None for a run that failed."""
    env = {**env, **target.env}
    screen.drain()
    start = time.perf_counter()
    process = subprocess.Popen([path], cwd=os.path.dirname(path), env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = geometry = None
    mapped = result = None
    while time.perf_counter() - start < TIMEOUT and process.poll() is None:
        for event in screen.drain():
            if window is None and event.type == X.MapNotify and screen.title(event.window) == target.title:
                mapped = time.perf_counter() - start
                window = event.window
                geometry = window.get_geometry()
        if window is not None and painted(screen, geometry, target):
            result = (mapped, time.perf_counter() - start)
            if snapshot:
                screen.save(geometry, snapshot)
            break
        time.sleep(POLL_INTERVAL)
    process.terminate()
    process.wait()
    # Let the server drop the window before the next program maps its own.
    screen.display.sync()
    time.sleep(0.2)
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--warmup", type=int, default=1)
    parser.add_argument("--out", required=True)
    parser.add_argument("--snapshots", help="folder for a picture of each window as it was found painted")
    parser.add_argument("--program", nargs=2, action="append", metavar=("NAME", "PATH"), required=True)
    args = parser.parse_args()

    screen = Screen()
    env = dict(os.environ)
    programs = args.program
    times = {name: {"mapped": [], "painted": [], "failed": 0} for name, _ in programs}
    machine = benchlib.MachineLoad()
    for round_number in range(args.warmup + args.runs):
        shift = round_number % len(programs)
        for name, path in programs[shift:] + programs[:shift]:
            last = round_number == args.warmup + args.runs - 1
            snapshot = os.path.join(args.snapshots, name + ".png") if args.snapshots and last else None
            result = time_one(screen, path, WINDOWS[name], env, snapshot)
            if round_number < args.warmup:
                continue
            if result is None:
                times[name]["failed"] += 1
                print(f"startup: {name} did not paint within {TIMEOUT:.0f} s", file=sys.stderr)
                continue
            times[name]["mapped"].append(result[0])
            times[name]["painted"].append(result[1])
    benchlib.append_result(args.out, {"set": "startup", **machine.summary(), "times": times})


if __name__ == "__main__":
    main()
