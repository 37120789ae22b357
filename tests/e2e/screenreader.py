"""The game as a screen reader meets it on the accessibility bus: the bus itself, the game's objects, and the events it sends."""
import subprocess

import pyatspi
from gi.repository import GLib

from checks import wait_until

# Qt's bridge talks to the accessibility bus without a desktop asking it to.
GAME_ENVIRONMENT = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
NAME_CHANGED = "object:property-change:accessible-name"
DESCRIPTION_CHANGED = "object:property-change:accessible-description"
FOCUSED = "object:state-changed:focused"


def start_accessibility_bus():
    """Asks the session bus for the accessibility bus, which starts it."""
    subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                    "--method", "org.a11y.Bus.GetAddress"], check=True, capture_output=True, timeout=20)


def pump():
    """Delivers the events that have arrived."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(probe, timeout, what):
    """wait_until, delivering events while it waits."""
    def pumped():
        pump()
        return probe()
    return wait_until(pumped, timeout, what, interval=0.02)


class Ears:
    """Every change of name or description and every focus the game reports,
    as (event type, role of the object, the object's text), in order."""

    def __init__(self):
        self.heard = []
        pyatspi.Registry.registerEventListener(self._hear, NAME_CHANGED, DESCRIPTION_CHANGED, FOCUSED)

    def _hear(self, event):
        if event.type == FOCUSED and not event.detail1:
            return  # a focus lost
        # Qt's bridge sends the object, not its new text: the text is read
        # from the object as the event arrives.
        try:
            role = event.source.getRole()
            text = event.source.description if event.type == DESCRIPTION_CHANGED else event.source.name
        except Exception:
            return  # gone meanwhile
        self.heard.append((event.type, role, text))

    def names_heard(self, role):
        return [text for kind, source_role, text in self.heard if kind == NAME_CHANGED and source_role == role]

    def descriptions_heard(self, role):
        return [text for kind, source_role, text in self.heard
                if kind == DESCRIPTION_CHANGED and source_role == role]

    def focus_heard(self, role):
        return [text for kind, source_role, text in self.heard if kind == FOCUSED and source_role == role]


def application_of(pid, timeout=20):
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                continue  # an application leaving the bus
        return None
    return wait_for(find, timeout, f"the game (process {pid}) on the accessibility bus")


def find(root, role, name):
    return pyatspi.findDescendant(root, lambda a: a is not None and a.getRole() == role and a.name == name)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def press(accessible):
    """Runs the object's first action, as a reader's "activate" does."""
    accessible.queryAction().doAction(0)
