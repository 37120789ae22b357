"""Turning cards from the keyboard alone: the arrows, Home and End take the board's cursor to a slot, Space or Enter turns it."""
from checks import ScenarioFailure, wait_until
from gamewindow import SLOTS, slot_border

COLUMNS = 8


def cursor_keys(start, target):
    """The keys that take the cursor from slot start to slot target: rows by
    Up and Down, columns by Home or End where they reach it, else by Left and Right."""
    row, column = divmod(start, COLUMNS)
    to_row, to_column = divmod(target, COLUMNS)
    keys = ["Down" if to_row > row else "Up"] * abs(to_row - row)
    if to_column == 0 and column > 1:
        keys.append("Home")
    elif to_column == COLUMNS - 1 and column < COLUMNS - 2:
        keys.append("End")
    else:
        keys += ["Right" if to_column > column else "Left"] * abs(to_column - column)
    return keys


class Keys:
    """A hand for the memory player that never touches the mouse. Checks,
    before every turn, that the cursor shows on the slot aimed at and on no
    other: the slot's border differs from a border at rest."""

    def __init__(self, screen, window, rest_border):
        self.screen = screen
        self.window = window
        self.rest_border = rest_border
        self.cursor = 0
        self.turns = 0

    def aim(self, slot):
        for key in cursor_keys(self.cursor, slot):
            self.screen.press_key(key)
        self.cursor = slot
        self.expect_cursor_on(slot)

    def turn(self, slot):
        if slot != self.cursor:
            raise ScenarioFailure(f"turning slot {slot} with the cursor on {self.cursor}")
        # Space and Enter take turns: both turn the slot under the cursor.
        self.screen.press_key("space" if self.turns % 2 == 0 else "Return")
        self.turns += 1

    def highlighted(self):
        image = self.window.grab_client()
        return [s for s in range(SLOTS) if slot_border(image, s) != self.rest_border]

    def expect_cursor_on(self, slot, timeout=3):
        try:
            wait_until(lambda: self.highlighted() == [slot], timeout, f"the cursor on slot {slot} alone")
        except ScenarioFailure:
            raise ScenarioFailure(f"the cursor shows on slots {self.highlighted()}, expected [{slot}]") from None
