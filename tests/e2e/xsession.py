"""A private X session for one scenario: Xvfb, openbox and a fresh runtime folder."""
import os
import select
import shutil
import tempfile
import time

from Xlib import display as xdisplay

import children
from checks import ScenarioFailure, wait_until
from xscreen import XScreen

SCREEN_SIZE = (1600, 1200)


class XSession:
    """Context manager: on entry a virtual screen with a window manager is up;
    on exit every program started for it is ended and its folders removed."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="duomori-e2e-")
        self.runtime_dir = os.path.join(self.folder, "runtime")
        os.mkdir(self.runtime_dir)
        os.chmod(self.runtime_dir, 0o700)
        self.display_name = None
        self.screen = None
        self._xvfb = None
        self._wm = None

    def __enter__(self):
        try:
            self._start_with_one_retry()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def environment(self):
        """The environment for programs shown on this session's screen."""
        env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "SESSION_MANAGER")}
        env.update(DISPLAY=self.display_name, XDG_RUNTIME_DIR=self.runtime_dir,
                   XDG_CONFIG_HOME=os.path.join(self.folder, "config"),
                   XDG_CACHE_HOME=os.path.join(self.folder, "cache"))
        return env

    def log(self, name):
        return os.path.join(self.folder, name + ".log")

    def _start_with_one_retry(self):
        # Xvfb now and then refuses a new client; a second start gets through.
        try:
            self._start()
        except ScenarioFailure as first:
            print(f"X session did not come up ({first}); starting it once more", flush=True)
            self._stop_servers()
            self._start()

    def _start(self):
        read_end, write_end = os.pipe()
        try:
            self._xvfb = children.start(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 f"{SCREEN_SIZE[0]}x{SCREEN_SIZE[1]}x24", "-nolisten", "tcp", "-noreset"],
                os.environ.copy(), self.log("xvfb"), pass_fds=(write_end,))
            os.close(write_end)
            write_end = None
            self.display_name = ":" + self._read_display_number(read_end)
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        try:
            self.screen = XScreen(xdisplay.Display(self.display_name))
        except Exception as error:  # the connection was refused
            raise ScenarioFailure(f"cannot connect to {self.display_name}: {error}") from error
        self._wm = children.start(["openbox", "--sm-disable"], self.environment(), self.log("openbox"))
        wait_until(self._window_manager_ready, 10, "openbox to manage the screen")

    def _read_display_number(self, read_end):
        text = b""
        deadline = time.monotonic() + 10
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([read_end], [], [], left)[0]:
                raise ScenarioFailure("Xvfb did not report its display number")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise ScenarioFailure("Xvfb ended before reporting its display number")
            text += chunk
        return text.decode().strip()

    def _window_manager_ready(self):
        if self._wm.poll() is not None:
            raise ScenarioFailure(f"openbox ended with status {self._wm.returncode}")
        return self.screen.window_manager_running()

    def _stop_servers(self):
        children.stop(self._wm)
        self._wm = None
        if self.screen is not None:
            self.screen.close()
            self.screen = None
        children.stop(self._xvfb)
        self._xvfb = None

    def close(self):
        self._stop_servers()
        shutil.rmtree(self.folder, ignore_errors=True)
