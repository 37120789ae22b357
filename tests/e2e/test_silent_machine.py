"""The game on a machine without a sound device or a soundfont: it starts, plays and ends in silence, printing nothing."""
import os
import subprocess
import sys
import time

from checks import expect, wait_until
from gamewindow import TIME_DISPLAY, GameWindow, check_main_window
from previewwatch import watch_preview
from scenario import arguments, run, say

SKIP = 77  # CTest's SKIP_RETURN_CODE for this test

# The soundfonts vanish under an empty folder mounted in a private mount
# namespace; the sound servers are pointed at nothing.
HIDE_SOUNDFONTS = ["unshare", "--mount", "--propagation", "private", "sh", "-c",
                   'mount -t tmpfs -o size=1m none /usr/share/sounds && exec "$0" "$@"']
NO_SOUND_DEVICE = {
    "PULSE_SERVER": "unix:/nonexistent/pulse",
    "ALSA_CONFIG_PATH": "/dev/null",
}


def can_hide_soundfonts():
    probe = subprocess.run(HIDE_SOUNDFONTS + ["true"], capture_output=True)
    return probe.returncode == 0


def scenario(session, game, window):
    window.locate_client_area()
    check_main_window(session.screen, window)
    preview = watch_preview(window)
    say(f"preview seen, {len(preview.faces)} faces")
    slots = sorted(preview.faces)[:3]
    for slot in slots:
        window.click_slot(slot)
    shown = GameWindow.area(window.grab_client(), TIME_DISPLAY)
    wait_until(lambda: GameWindow.area(window.grab_client(), TIME_DISPLAY) != shown, 3, "the clock to run on")
    # Several music polls go by with nothing to play.
    time.sleep(1.5)
    expect(game.running(), "the game ended by itself")
    window.click_exit_button()
    game.process.wait(5)
    expect(game.process.returncode == 0, f"the game ended with status {game.process.returncode}")
    with open(session.log("game"), errors="replace") as log:
        printed = log.read()
    expect(printed == "", f"the game printed:\n{printed}")
    say("silent machine: played, ended with status 0, printed nothing")


if __name__ == "__main__":
    (program,) = arguments("PATH/TO/duomori")
    if os.geteuid() != 0 or not can_hide_soundfonts():
        print("skipped: hiding the soundfonts needs a private mount namespace (root)", flush=True)
        sys.exit(SKIP)
    run("e2e_silent_machine", scenario, program, launcher=HIDE_SOUNDFONTS, environment=NO_SOUND_DEVICE)
