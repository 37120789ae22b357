"""The real Orca screen reader on a scenario's screen, and what it says, read from its debug log."""
import os
import re
import time

import children
from checks import ScenarioFailure, wait_until

# Orca 43: "HH:MM:SS.ffffff - SPEECH OUTPUT: 'text'[ voice=...][ ]{...}"; Orca 48 writes the same
# head and may end a line with a list of settings. A newline inside the text continues on a line
# indented by 18 spaces.
_HEAD = re.compile(r"^(?:\d\d:\d\d:\d\d\.\d+ - )?SPEECH OUTPUT: '(.*)$")
_TAIL = re.compile(r"^(.*)'(?: voice=\S+)? ?\[?(?:\{.*\})?\]?\s*$")
_STARTED = re.compile(r"ORCA: Starting (ATSPI registry|Atspi main event loop)")

# Orca's own customisation hook: a line-buffered debug log, so that speech is read as it comes.
_CUSTOMISATION = """from orca import debug
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
"""


class Orca:
    """Context manager: Orca runs on the session's screen and accessibility bus, with its
    defaults, a debug log and no speech server (it logs each utterance instead)."""

    def __init__(self, session):
        self.session = session
        self.folder = os.path.join(session.folder, "orca")
        self.debug_log = os.path.join(self.folder, "debug.log")
        self.process = None
        self._read = 0  # lines of the log already handed out

    def __enter__(self):
        prefs = os.path.join(self.folder, "prefs")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as file:
            file.write(_CUSTOMISATION)
        open(self.debug_log, "w").close()
        env = self.session.environment()
        env.update(HOME=self.folder, GSETTINGS_BACKEND="memory", SPEECHD_CMD="/bin/false")
        self.process = children.start(["orca", "-u", prefs, f"--debug-file={self.debug_log}"], env,
                                      self.session.log("orca"))
        try:
            wait_until(self._started, 30, "Orca to start")
        except BaseException:
            self.__exit__()
            raise
        time.sleep(0.5)
        return self

    def __exit__(self, *exc):
        children.stop(self.process)

    def _started(self):
        if self.process.poll() is not None:
            raise ScenarioFailure(f"Orca ended with status {self.process.returncode}")
        with open(self.debug_log, encoding="utf-8", errors="replace") as log:
            return _STARTED.search(log.read())

    def _utterances(self):
        with open(self.debug_log, encoding="utf-8", errors="replace") as log:
            lines = log.read().split("\n")
        spoken, i = [], 0
        while i < len(lines) - 1:  # the last piece may be a line still being written
            head = _HEAD.match(lines[i])
            i += 1
            if not head:
                continue
            text = head.group(1)
            while not _TAIL.match(text) and i < len(lines) - 1 and lines[i].startswith(" " * 18):
                text += " " + lines[i][18:]
                i += 1
            tail = _TAIL.match(text)
            text = (tail.group(1) if tail else text).strip().rstrip(".").strip()
            if text:
                spoken.append(text)
        return spoken

    def heard(self):
        """Everything said since the last call (or since Orca started)."""
        spoken = self._utterances()
        new, self._read = spoken[self._read:], len(spoken)
        return new

    def hear(self, wanted, timeout, what):
        """Waits until every text in `wanted` has been heard (within a line) since the last call,
        and returns what was heard; fails naming `what` and what was heard instead."""
        heard = []

        def all_heard():
            heard.extend(self.heard())
            return all(any(text in line for line in heard) for text in wanted)
        try:
            wait_until(all_heard, timeout, what, interval=0.05)
        except ScenarioFailure as failure:
            raise ScenarioFailure(f"{failure}; Orca said {heard}") from None
        time.sleep(0.3)  # what follows at once belongs to the same step
        heard.extend(self.heard())
        return heard
