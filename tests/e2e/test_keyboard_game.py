"""A whole game without the mouse: keys turn the cards, Return and typed keys answer the dialogs, Esc closes the windows, F10 reaches the menu."""
import endofgame
import scorefile
from checks import expect, wait_until
from gamewindow import SLOTS, GameWindow, check_main_window, slot_border
from keyboardhand import Keys
from memoryplayer import MemoryPlayer
from previewwatch import check_faces_pair_up, watch_preview
from scenario import arguments, run, say
from scoring import possible_results

NAME = "KEYS"
ABOUT_WINDOW = "說明"


def ignored_space_during_preview(screen):
    """Presses Space once while the preview shows slot 5: were it taken,
    slot 0 (under the cursor) would stay face up next to the preview's slot."""
    done = []

    def on_sample(shown):
        if shown is not None and shown >= 5 and not done:
            screen.press_key("space")
            done.append(shown)
    return on_sample, done


def await_active(screen, wid, what):
    wait_until(lambda: screen.active_window() == wid, 5, f"{what} to be the active window")


def open_menu_item(screen, downs):
    """F10 drops the menu 選項 down; Down `downs` times and Return choose an item."""
    before = set(screen.popups())
    screen.press_key("F10")
    wait_until(lambda: [p for p in screen.popups() if p not in before], 5, "F10 to drop the menu 選項 down")
    for _ in range(downs):
        screen.press_key("Down")
    screen.press_key("Return")


def close_by_escape(screen, game, window, wid, what):
    """Esc closes the window, and the keyboard is back on the main window's board."""
    await_active(screen, wid, what)
    screen.press_key("Escape")
    endofgame.await_gone(screen, wid, what)
    await_active(screen, window.id, f"the main window after the {what} closed")


def scenario(session, game, window):
    screen = session.screen
    window.locate_client_area()
    check_main_window(screen, window)
    at_rest = window.grab_client()
    rest_border = slot_border(at_rest, 0)
    expect(all(slot_border(at_rest, s) == rest_border for s in range(SLOTS)),
           "before any key, the slots' borders differ")
    keys = Keys(screen, window, rest_border)

    on_sample, pressed = ignored_space_during_preview(screen)
    preview = watch_preview(window, on_sample=on_sample)
    expect(pressed, "the preview never reached slot 5")
    check_faces_pair_up(preview)
    expect(len(preview.faces) >= 30, f"the preview showed only the slots {preview.order}")
    keys.expect_cursor_on(0)
    say(f"preview: {len(preview.faces)} faces; Space ignored; the cursor shows on slot 0")

    player = MemoryPlayer(window, preview, hand=keys)
    x = min(preview.faces)
    y = next(s for s in sorted(preview.faces) if preview.faces[s] != preview.faces[x])
    player.turn(x)
    player.turn(y)
    player.play()
    say(f"board cleared by {keys.turns} key turns")

    before_dialog = set(screen.client_windows())
    player.last_pair_seen_by(endofgame.dismiss_congratulation(screen, window, game.process.pid))
    endofgame.enter_name(screen, game.process.pid, before_dialog, NAME)
    board = endofgame.await_window_named(screen, endofgame.SCORE_BOARD, game.process.pid)
    endofgame.keep_clear_of(screen, board, window)
    endofgame.expect_red_rows(screen, board, [0])
    say("congratulation dismissed with Return, name typed, score board open")

    results = possible_results(preview.clock_start, player.pair_windows)
    files = {scorefile.encode([scorefile.row_text(NAME, score, secs)] + [scorefile.EMPTY_ROW] * 9)
             for score, secs in results}
    scorefile.await_contents(game.score_file, files)

    close_by_escape(screen, game, window, board, "score board")
    keys.aim(0 if keys.cursor != 0 else 1)
    say("Esc closed the score board; the arrows move the cursor again")

    open_menu_item(screen, 3)
    about = endofgame.await_window_named(screen, ABOUT_WINDOW, game.process.pid)
    close_by_escape(screen, game, window, about, "about window")
    keys.aim(SLOTS - 1)
    say("F10 opened 說明, Esc closed it; the cursor moves on")

    open_menu_item(screen, 4)
    game.process.wait(5)
    expect(game.process.returncode == 0, f"the game ended with status {game.process.returncode}")
    say("F10 and 結束 ended the game")


if __name__ == "__main__":
    (program,) = arguments("PATH/TO/duomori")
    run("e2e_keyboard_game", scenario, program)
