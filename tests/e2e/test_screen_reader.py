"""The game through a screen reader's eyes: the table 牌桌 of 5 x 8 cells, a quiet preview, cards turned by their action and named, a pair's news, the named displays."""
import os
import re

import pyatspi

from checks import expect
from scenario import arguments, run, say
from screenreader import (GAME_ENVIRONMENT, Ears, application_of, find, press, pump, start_accessibility_bus,
                          text_of, wait_for)

FACE_NAMES_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "facenames.txt")
CELL_NAME = re.compile(r"第([1-5])列第([1-8])欄，(.*)")
CLOCK_STARTED = "預覽結束，開始計時"


def face_names():
    with open(FACE_NAMES_FILE, encoding="utf-8") as file:
        return file.read().split("\n")[:-1]


def picture_of(cell):
    """What a cell's name says it shows, after checking the place it gives."""
    match = CELL_NAME.fullmatch(cell.name)
    expect(match is not None, f"a cell is named {cell.name!r}")
    return match.group(3)


class Turner:
    """Turns cells by their action and waits for the new name to be spoken."""

    def __init__(self, table, ears, names):
        self.table = table
        self.ears = ears
        self.names = names

    def cell(self, slot):
        return self.table.queryTable().getAccessibleAt(slot // 8, slot % 8)

    def turn(self, slot):
        """Returns the face the cell shows once turned."""
        cell = self.cell(slot)
        heard_before = len(self.ears.names_heard(pyatspi.ROLE_TABLE_CELL))
        press(cell)
        expected_place = f"第{slot // 8 + 1}列第{slot % 8 + 1}欄，"
        spoken = wait_for(lambda: self.ears.names_heard(pyatspi.ROLE_TABLE_CELL)[heard_before:], 5,
                          f"a name change of cell {slot} after its action")
        expect(spoken[0].startswith(expected_place) and spoken[0] == cell.name,
               f"cell {slot} was announced as {spoken[0]!r} and is named {cell.name!r}")
        face = picture_of(cell)
        expect(face in self.names, f"cell {slot} shows {face!r}, which names no face")
        return face


def find_a_pair(turner):
    """Turns cells in board order, remembering their faces, until a pair is
    found; returns its face. The game's rules: a turn with two cards open
    settles them first; the second open card completes a pair or a miss."""
    seen = {}
    open_cards = []
    for slot in range(40):
        if len(open_cards) == 2:
            open_cards = []
        face = turner.turn(slot)
        open_cards.append(slot)
        if len(open_cards) == 2 and seen.get(face) == open_cards[0]:
            return face
        if len(open_cards) == 1 and face in seen:
            turner.turn(seen[face])
            return face
        seen[face] = slot
    raise AssertionError("no pair in 40 cells")


def scenario(session, game, window, ears):
    app = application_of(game.process.pid)
    table = wait_for(lambda: find(app, pyatspi.ROLE_TABLE, "牌桌"), 10, "the table 牌桌")
    shape = table.queryTable()
    expect((shape.nRows, shape.nColumns) == (5, 8), f"the table is {shape.nRows} x {shape.nColumns}")
    expect(table.childCount == 40, f"the table has {table.childCount} children")
    cells = [table.getChildAtIndex(i) for i in range(40)]
    expect(all(c.getRole() == pyatspi.ROLE_TABLE_CELL for c in cells), "a child of the table is not a cell")
    expect(shape.getAccessibleAt(4, 7).name == "第5列第8欄，背面", f"cell (5, 8) is {shape.getAccessibleAt(4, 7).name!r}")
    say("table 牌桌: 5 x 8, 40 cells, named by place and picture")

    # The cursor's moves are focus moves from cell to cell.
    session.screen.press_key("Down")
    session.screen.press_key("End")
    def places_focused():  # (the preview may be showing one of them)
        return [name.split("，")[0] for name in ears.focus_heard(pyatspi.ROLE_TABLE_CELL)]
    wait_for(lambda: places_focused()[-2:] == ["第2列第1欄", "第2列第8欄"], 5,
             "the focus to follow the cursor to cells (2, 1) and (2, 8)")
    say("the cursor's moves reach the reader as focus on its cells")

    score_box = find(app, pyatspi.ROLE_TEXT, "積分")
    time_box = find(app, pyatspi.ROLE_TEXT, "計時")
    expect(score_box is not None and time_box is not None, "no text boxes named 積分 and 計時")

    wait_for(lambda: table.description == CLOCK_STARTED, 30, "the board's news that the clock started")
    expect(ears.names_heard(pyatspi.ROLE_TABLE_CELL) == [],
           f"the preview was spoken: {ears.names_heard(pyatspi.ROLE_TABLE_CELL)[:5]}...")
    expect(CLOCK_STARTED in ears.descriptions_heard(pyatspi.ROLE_TABLE), "the clock's start was not announced")
    say("preview: no cell name spoken; its end announced")

    first = shape.getAccessibleAt(0, 0)
    expect(first.name == "第1列第1欄，背面", f"cell (1, 1) is {first.name!r} before its turn")
    turner = Turner(table, ears, set(face_names()))
    face = find_a_pair(turner)  # cell (1, 1) first
    say(f"cells turned by their action and named as turned; a pair of {face} found")
    news = wait_for(lambda: [d for d in ears.descriptions_heard(pyatspi.ROLE_TABLE) if d.startswith("配對成功")],
                    5, "the news of the pair")
    score = wait_for(lambda: text_of(score_box), 5, "the score in 積分")
    expect(news[-1] == f"配對成功：{face}，積分 {score}", f"the pair's news is {news[-1]!r}, score {score!r}")
    wait_for(lambda: re.fullmatch(r"0:0:\d+", text_of(time_box)), 3, "計時 to read the clock")
    say(f"pair news: {news[-1]}; 積分 {score}, 計時 {text_of(time_box)}")

    exit_button = find(app, pyatspi.ROLE_PUSH_BUTTON, "結束")
    press(exit_button)
    game.process.wait(5)
    expect(game.process.returncode == 0, f"the game ended with status {game.process.returncode}")
    say("結束 pressed by its action ended the game")


if __name__ == "__main__":
    (program,) = arguments("PATH/TO/duomori")
    start_accessibility_bus()
    ears = Ears()  # listening before the game starts: the preview's events are heard too
    pump()
    run("e2e_screen_reader", lambda session, game, window: scenario(session, game, window, ears), program,
        environment=GAME_ENVIRONMENT)
