"""The windows that follow a cleared board: congratulation box, name dialog and score board."""
import subprocess
import time

from checks import ScenarioFailure, expect, wait_until
from gamewindow import CLEARED, SLOTS, overlaps

CONGRATULATION = "恭喜您成功了!"
SCORE_BOARD = "排行榜"
SCORE_BOARD_OK = (176 + 63 // 2, 220 + 25 // 2)  # centre of its "Ok" button
# The name, score and time labels of row r span x 88 to 333, y 34 + 18 r, 15 high.
BOARD_VALUES_LEFT, BOARD_VALUES_WIDTH, BOARD_ROW_TOP, BOARD_ROW_PITCH, BOARD_ROW_HEIGHT = 88, 245, 34, 18, 15


def await_window_named(screen, name, pid, timeout=10):
    found = wait_until(lambda: screen.windows_named(name, pid), timeout, f"a window captioned {name!r}")
    return found[0]


def await_gone(screen, wid, what, timeout=5):
    wait_until(lambda: wid not in screen.client_windows(), timeout, f"{what} to close")


def _await_focus(screen, wid, what):
    wait_until(lambda: screen.active_window() == wid, 5, f"{what} to take the keyboard focus")


def dismiss_congratulation(screen, window, pid):
    """Waits for the box, checks that every slot it leaves visible shows the
    cleared picture, and presses Return on it. Returns when the box was seen."""
    box = await_window_named(screen, CONGRATULATION, pid)
    seen = time.time()
    covered = window.slots_covered_by(screen.frame_rect(box))
    window.wait_for_board([CLEARED] * SLOTS, 5, "every slot cleared behind the message box", skip=covered)
    _await_focus(screen, box, "the message box")
    screen.press_key("Return")
    await_gone(screen, box, "the message box")
    return seen


def enter_name(screen, pid, known_windows, name):
    """Finds the name dialog, a new window of the game with a blank title,
    types name into it and confirms with Return."""
    def new_dialog():
        fresh = [w for w in screen.client_windows()
                 if w not in known_windows and screen.window_pid(w) == pid]
        return fresh[-1] if fresh else None
    dialog = wait_until(new_dialog, 10, "the name dialog")
    title = screen.window_name(dialog)
    expect(title is not None and title.strip() == "", f"the name dialog's title is {title!r}, not blank")
    _await_focus(screen, dialog, "the name dialog")
    x, y = screen.origin(dialog)
    w, h = screen.size(dialog)
    before = screen.grab(x, y, w, h).tobytes()
    screen.type_text(name)
    # The typed text must be on show before Return confirms it.
    wait_until(lambda: screen.grab(x, y, w, h).tobytes() != before, 5, "the typed name to show")
    screen.press_key("Return")
    await_gone(screen, dialog, "the name dialog")


def red_rows(screen, board):
    """Rows of the score board whose name, score or time is drawn in red."""
    x, y = screen.origin(board)
    rows = []
    for row in range(10):
        image = screen.grab(x + BOARD_VALUES_LEFT, y + BOARD_ROW_TOP + BOARD_ROW_PITCH * row,
                            BOARD_VALUES_WIDTH, BOARD_ROW_HEIGHT)
        if any(r > 200 and g < 80 and b < 80 for r, g, b in image.getdata()):
            rows.append(row)
    return rows


def expect_red_rows(screen, board, rows):
    """Waits for the board to be drawn with exactly these rows in red."""
    try:
        wait_until(lambda: red_rows(screen, board) == rows, 3, f"score board rows {rows} in red")
    except ScenarioFailure:
        raise ScenarioFailure(f"score board shows rows {red_rows(screen, board)} in red, "
                              f"expected {rows}") from None


def close_score_board(screen, board):
    x, y = screen.origin(board)
    screen.click(x + SCORE_BOARD_OK[0], y + SCORE_BOARD_OK[1])
    await_gone(screen, board, "the score board after its Ok")


def keep_clear_of(screen, board, window):
    """Moves the score board off the main window's client area, should the
    window manager have placed it there."""
    def clear():
        return not overlaps(screen.frame_rect(board), window.client_rect_on_screen())
    if not clear():
        screen.move_window(board, 0, 0)
        wait_until(clear, 5, "the score board to move off the main window")


def check_exit_within(game, window, seconds):
    """Clicks "結束" and expects the process to end within `seconds`."""
    window.click_exit_button()
    try:
        game.process.wait(seconds)
    except subprocess.TimeoutExpired:
        raise ScenarioFailure(f"the game still runs {seconds} s after a click on 結束") from None
