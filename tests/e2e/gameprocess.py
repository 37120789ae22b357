"""The game under test: a private copy of the program with its tunes and larger pictures, started on a session's screen."""
import glob
import os
import shutil
import time

import children
from checks import ScenarioFailure

CAPTION = "Duomori"


class GameUnderTest:
    """Copies the program and the tunes beside it into a folder of its own, so
    that its score file is private, and runs it; `prepare(folder)` may put a
    score file there first."""

    def __init__(self, session, program, prepare=None, launcher=(), environment=None):
        self.session = session
        self.launcher = list(launcher)
        self.extra_environment = dict(environment or {})
        self.folder = os.path.join(session.folder, "game")
        os.mkdir(self.folder)
        shutil.copy2(program, self.folder)
        for pattern in ("*.mid", "*.rcc"):
            for companion in glob.glob(os.path.join(os.path.dirname(program), pattern)):
                shutil.copy2(companion, self.folder)
        if prepare is not None:
            prepare(self.folder)
        self.program = os.path.join(self.folder, os.path.basename(program))
        self.score_file = os.path.join(self.folder, "cscore.txt")
        self.process = None
        self.window_id = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        children.stop(self.process)

    def start(self, timeout=20):
        """Starts the game and returns the id of its main window once mapped."""
        try:
            return self._launch(timeout)
        except ScenarioFailure as first:
            # A refused X connection ends the program at once; one more try.
            print(f"the game did not come up ({first}); starting it once more", flush=True)
            children.stop(self.process)
            return self._launch(timeout)

    def _launch(self, timeout):
        env = self.session.environment()
        env["QT_QPA_PLATFORM"] = "xcb"
        env.update(self.extra_environment)
        self.process = children.start([*self.launcher, self.program], env, self.session.log("game"), cwd=self.folder)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise ScenarioFailure(f"the game ended with status {self.process.returncode} "
                                      "before showing its window")
            found = self.session.screen.windows_named(CAPTION, self.process.pid)
            if found:
                self.window_id = found[0]
                return self.window_id
            time.sleep(0.005)
        raise ScenarioFailure(f"no window captioned {CAPTION!r} within {timeout} s")

    def running(self):
        return self.process is not None and self.process.poll() is None
