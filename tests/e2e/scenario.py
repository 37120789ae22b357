"""Runs one end-to-end scenario: its own X session and game, a log on the way, everything ended afterwards."""
import contextlib
import os
import signal
import sys
import tempfile
import time

from gameprocess import GameUnderTest
from gamewindow import GameWindow
from xsession import XSession

_started = time.monotonic()


def say(message):
    print(f"[{time.monotonic() - _started:6.2f}] {message}", flush=True)


def _stop_on_sigterm(*_):
    raise SystemExit("terminated")


def _report_failure(session, name):
    for log in ("game", "orca", "openbox", "xvfb"):
        path = session.log(log)
        if os.path.exists(path):
            with open(path, errors="replace") as file:
                text = file.read().strip()
            if text:
                print(f"--- {log} log ---\n{text}", flush=True)
    try:
        shot = os.path.join(tempfile.gettempdir(), f"{name}-failure.png")
        session.screen.grab(0, 0, *session.screen.screen_size()).save(shot)
        print(f"screen at the failure: {shot}", flush=True)
    except Exception as error:  # the server itself may be gone
        print(f"no screenshot: {error}", flush=True)


def arguments(*names):
    """The command line's arguments, the first being the program under test."""
    if len(sys.argv) != 1 + len(names):
        sys.exit(f"usage: {sys.argv[0]} " + " ".join(names))
    return sys.argv[1:]


def run(name, body, program, prepare=None, companions=(), **game_options):
    """body(session, game, window, *companions) plays the scenario on a freshly
    started game; prepare(folder) may lay files beside the program first;
    each of `companions` is made from the session (companion(session)) and
    entered as a context before the game starts (a screen reader, say);
    game_options go to GameUnderTest (launcher, environment)."""
    signal.signal(signal.SIGTERM, _stop_on_sigterm)
    with XSession() as session, contextlib.ExitStack() as stack:
        try:
            started = [stack.enter_context(companion(session)) for companion in companions]
            game = stack.enter_context(GameUnderTest(session, program, prepare, **game_options))
            window = GameWindow(session.screen, game.start())
            say(f"game window {window.id:#x} on {session.display_name}")
            body(session, game, window, *started)
        except BaseException:
            _report_failure(session, name)
            raise
    say(f"{name}: passed")
