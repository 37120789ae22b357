"""A score file written by another tool: shown from the menu, then a new entry keeps every other line byte for byte."""
import os

import endofgame
import scorefile
from checks import expect
from gamewindow import SLOTS
from memoryplayer import MemoryPlayer
from previewwatch import watch_preview
from scenario import arguments, run, say
from scoring import possible_results

# Ten places with Chinese names of one to five characters; a quick game ranks
# below the first three.
OLD_ROWS = [
    scorefile.row_text("林志明", 32000, 12),
    scorefile.row_text("陳美玲小姐", 31000, 15),
    scorefile.row_text("王", 30000, 20),
    scorefile.row_text("張小華", 15000, 40),
    scorefile.row_text("Amy陳", 12000, 55),
    scorefile.row_text("李四", 9000, 70),
    scorefile.row_text("趙錢孫李", 5000, 95),
    scorefile.row_text("周", 2500, 130),
    scorefile.row_text("吳鄭王", 1200, 300),
    scorefile.row_text("馮陳褚衛", 800, 1000),
]
NAME = "Newbie"  # six letters: the new row is written in full


def prepare(folder):
    scorefile.write_with_iconv(os.path.join(folder, "cscore.txt"), OLD_ROWS)


def expected_file(old_lines, score, seconds):
    """The old lines with the new row at its rank; the tenth drops out."""
    rank = next((i for i, line in enumerate(old_lines) if score >= scorefile.score_field(line)), None)
    if rank is None:
        return None
    new = scorefile.encode([scorefile.row_text(NAME, score, seconds)])[:-2]
    return b"".join(line + b"\r\n" for line in (old_lines[:rank] + [new] + old_lines[rank:])[:10])


def scenario(session, game, window):
    screen, pid = session.screen, game.process.pid
    old_lines = scorefile.read_lines(game.score_file)
    expect(len(old_lines) == 10, "the prepared score file has not 10 lines")
    window.locate_client_area()
    preview = watch_preview(window)
    say(f"preview over, {len(preview.faces)} faces seen")

    window.choose_menu_item(1)
    board = endofgame.await_window_named(screen, endofgame.SCORE_BOARD, pid)
    endofgame.expect_red_rows(screen, board, [0])
    endofgame.close_score_board(screen, board)
    window.wait_for_board([preview.back] * SLOTS, 5, "the board face down again after the menu")
    say("排行榜 from the menu: shown with rank 1 in red, closed by its Ok")

    player = MemoryPlayer(window, preview)
    player.play()
    before_dialog = set(screen.client_windows())
    player.last_pair_seen_by(endofgame.dismiss_congratulation(screen, window, pid))
    endofgame.enter_name(screen, pid, before_dialog, NAME)
    board = endofgame.await_window_named(screen, endofgame.SCORE_BOARD, pid)
    say("game won, name entered")

    results = possible_results(preview.clock_start, player.pair_windows)
    files = {expected_file(old_lines, score, secs) for score, secs in results}
    expect(None not in files, f"a result of {results} would not rank among {OLD_ROWS}")
    scorefile.await_contents(game.score_file, files)
    lines = scorefile.read_lines(game.score_file)
    rank = next(i for i, line in enumerate(lines) if line.decode("big5").startswith(NAME))
    endofgame.expect_red_rows(screen, board, [rank])
    say(f"cscore.txt: new row {lines[rank].decode('big5')!r} at rank {rank + 1}, the rest kept")

    endofgame.check_exit_within(game, window, 5.0)


if __name__ == "__main__":
    (program,) = arguments("PATH/TO/duomori")
    run("e2e_score_file_kept", scenario, program, prepare)
