"""A whole game played from outside: preview, a memory player clearing the board, congratulation, name, score board, score file, exit."""
import endofgame
import scorefile
from checks import expect, wait_until
from gamewindow import SCORE_DISPLAY, SLOTS, TIME_DISPLAY, GameWindow, check_main_window
from memoryplayer import MemoryPlayer
from previewwatch import check_faces_pair_up, watch_preview
from scenario import arguments, run, say
from scoring import possible_results

NAME = "E2E"


def ignored_click_during_preview(window):
    """Clicks slot 30 once while the preview shows slot 5: were the click
    taken, slot 30 would stay face up next to the preview's slot."""
    done = []

    def on_sample(shown):
        if shown is not None and shown >= 5 and not done:
            window.click_slot(30)
            done.append(shown)
    return on_sample, done


def check_clock_runs(window, blank):
    """The time display fills after the preview and then keeps changing."""
    def shown():
        return GameWindow.area(window.grab_client(), TIME_DISPLAY)
    first = wait_until(lambda: (now := shown()) != blank and now, 3, "the time display to show the clock")
    wait_until(lambda: shown() not in (blank, first), 3, "the time display to advance")


def scenario(session, game, window):
    screen = session.screen
    window.locate_client_area()
    check_main_window(screen, window)
    say("main window: caption, size and place right")

    on_sample, clicked = ignored_click_during_preview(window)
    preview = watch_preview(window, on_sample=on_sample)
    expect(clicked, "the preview never reached slot 5")
    check_faces_pair_up(preview)
    say(f"preview: {len(preview.faces)} faces seen one at a time, in order from slot {preview.order[0]}")
    expect(len(preview.faces) >= 30, f"the preview showed only the slots {preview.order}")

    blank_score = GameWindow.area(window.grab_client(), SCORE_DISPLAY)
    check_clock_runs(window, preview.blank_time_display)
    say("clock: the time display runs")

    player = MemoryPlayer(window, preview)
    # A miss first: two different faces, which the next card turns back.
    x = min(preview.faces)
    y = next(s for s in sorted(preview.faces) if preview.faces[s] != preview.faces[x])
    player.turn(x)
    player.turn(y)
    player.play(until_pairs=1)
    wait_until(lambda: GameWindow.area(window.grab_client(), SCORE_DISPLAY) != blank_score,
               3, "the score display to show the first pair's points")
    player.play()
    say("board cleared by clicks alone")

    before_dialog = set(screen.client_windows())
    player.last_pair_seen_by(endofgame.dismiss_congratulation(screen, window, game.process.pid))
    say("congratulation box seen and dismissed")
    endofgame.enter_name(screen, game.process.pid, before_dialog, NAME)
    board = endofgame.await_window_named(screen, endofgame.SCORE_BOARD, game.process.pid)
    say("name entered, score board open")

    endofgame.keep_clear_of(screen, board, window)
    window.wait_for_board([player.known[s] for s in range(SLOTS)], 5,
                          "all 40 faces revealed")

    results = possible_results(preview.clock_start, player.pair_windows)
    files = {scorefile.encode([scorefile.row_text(NAME, score, secs)] + [scorefile.EMPTY_ROW] * 9)
             for score, secs in results}
    scorefile.await_contents(game.score_file, files)
    endofgame.expect_red_rows(screen, board, [0])
    say(f"cscore.txt: {scorefile.read_lines(game.score_file)[0].decode('big5')!r} at row 0 "
        f"(possible results {sorted(results)})")

    endofgame.check_exit_within(game, window, 1.0)
    say("結束 ended the game")


if __name__ == "__main__":
    (program,) = arguments("PATH/TO/duomori")
    run("e2e_whole_game", scenario, program)
