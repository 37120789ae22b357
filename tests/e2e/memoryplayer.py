"""A player with a perfect memory: turns cards by clicking them (or by keys) and checks the whole board after every turn."""
import math
import time

from checks import ScenarioFailure
from gamewindow import CLEARED, SLOTS, GameWindow

CLICK_TIMEOUT = 5
EARLIEST_PAIR = 5  # seconds on the clock before the first paced pair


class Mouse:
    """Turns a card by clicking it."""

    def __init__(self, window):
        self.window = window

    def aim(self, slot):
        pass  # a click needs no preparing

    def turn(self, slot):
        self.window.click_slot(slot)


class MemoryPlayer:
    """Remembers every face it has seen (the preview's to begin with) and
    finds pairs at a pace of two a second, from EARLIEST_PAIR seconds on the
    clock: fast enough, yet the score stays below 32767. Keeps, for each pair,
    the wall-time window in which the game counted it. The hand turns the
    cards: aim(slot) gets ready before the pace is kept, turn(slot) turns."""

    def __init__(self, window, preview, hand=None):
        self.window = window
        self.hand = hand if hand is not None else Mouse(window)
        self.back = preview.back
        self.known = dict(preview.faces)
        self.clock_start = preview.clock_start
        self.expected = [preview.back] * SLOTS  # what each slot should show now
        self.open = []                          # face-up slots not yet settled
        self.cleared = set()
        self.pair_windows = []
        self._first_paced_second = None

    def play(self, until_pairs=SLOTS // 2):
        """Plays on until until_pairs pairs are found. After the board's last
        pair it returns at once: the game then shows its message box."""
        while len(self.pair_windows) < until_pairs:
            self._find_a_pair()

    def last_pair_seen_by(self, moment):
        """The end of the last pair's window: when its effect (the message
        box) was first seen."""
        sent, _ = self.pair_windows[-1]
        self.pair_windows[-1] = (sent, moment)

    def turn(self, slot):
        """Turns a slot and waits until the board shows what the rules say:
        the slot's face up and two cards open before settled (cleared picture
        for a pair, the back for a miss). Returns the face, or None after the
        click that ends the game."""
        if len(self.open) == 2:
            a, b = self.open
            settled = CLEARED if self.known[a] == self.known[b] else self.back
            self.expected[a] = self.expected[b] = settled
            self.open = []
        ends_game = bool(self.open) and len(self.cleared) == SLOTS - 2 and slot not in self.open \
            and slot not in self.cleared
        self.hand.aim(slot)
        if self._completes_known_pair(slot) or ends_game:
            self._keep_pace()
        sent = time.time()
        self.hand.turn(slot)
        if ends_game:
            self.cleared |= {self.open[0], slot}
            self.pair_windows.append((sent, None))
            self.expected[self.open[0]] = self.expected[slot] = CLEARED
            self.open = []
            return None
        face = self._await_face(slot)
        received = time.time()
        self.known[slot] = face
        self.expected[slot] = face
        self.open.append(slot)
        if len(self.open) == 2 and self.known[self.open[0]] == face:
            self.cleared |= set(self.open)
            self.pair_windows.append((sent, received))
        return face

    def _find_a_pair(self):
        remaining = [s for s in range(SLOTS) if s not in self.cleared]
        if len(self.open) == 1:
            first = self.open[0]
        else:
            first = self._first_card(remaining)
            if self.turn(first) is None:
                return
        face = self.known[first]
        partner = next((s for s in remaining if s != first and self.known.get(s) == face), None)
        if partner is None:  # not seen yet: try an unknown card
            partner = next(s for s in remaining if s != first and s not in self.known)
        self.turn(partner)

    def _first_card(self, remaining):
        """A card of a remembered pair, else one never seen. Never an open card:
        with two open, clicking one of them does nothing."""
        candidates = [s for s in remaining if s not in self.open]
        for s in candidates:
            if s in self.known and any(t != s and self.known.get(t) == self.known[s] for t in remaining):
                return s
        return next(s for s in candidates if s not in self.known)

    def _completes_known_pair(self, slot):
        return (len(self.open) == 1 and slot != self.open[0]
                and self.known.get(slot) is not None and self.known.get(slot) == self.known[self.open[0]])

    def _keep_pace(self):
        started = math.floor(self.clock_start[1])
        if self._first_paced_second is None:
            self._first_paced_second = max(EARLIEST_PAIR, math.ceil(time.time() - started) + 1)
        # A quarter into the second, so the game counts that very second.
        target = started + self._first_paced_second + len(self.pair_windows) // 2 + 0.25
        delay = target - time.time()
        if delay > 0:
            time.sleep(delay)

    def _await_face(self, slot):
        """Polls until slot shows a face and every other slot what it should."""
        deadline = time.monotonic() + CLICK_TIMEOUT
        while True:
            shown = GameWindow.pictures(self.window.grab_client())
            wrong = [s for s in range(SLOTS) if s != slot and shown[s] != self.expected[s]]
            face = shown[slot]
            known = self.known.get(slot)
            ok_face = face == known if known is not None else face not in (self.back, CLEARED)
            if not wrong and ok_face:
                return face
            if time.monotonic() > deadline:
                raise ScenarioFailure(
                    f"after a click on slot {slot}: slots {wrong} show something else than expected"
                    + ("" if ok_face else f"; slot {slot} does not show its face"))
            time.sleep(0.005)
