"""A blind player's game as the real Orca speaks it: the preview's start and end and nothing between,
the face turned up by Space heard before any other key, each pair's news, the end of the game, and
the score board's new entry after the name, readable with Orca's own review keys."""
import re
import time

import pyatspi

from checks import expect
from orca import Orca
from scenario import arguments, run, say
from screenreader import GAME_ENVIRONMENT, application_of, find, press, start_accessibility_bus, text_of, wait_for

CELL_NAME = re.compile(r"第([1-5])列第([1-8])欄，(.*)")
BACK = "背面"
CLOCK_STARTED = "預覽結束，開始計時"
# Orca is given this long to say what a key or a press should make it say; it says it in well
# under a second, but a shared machine may hold it back.
SPEECH_TIMEOUT = 8


def face_in(name):
    match = CELL_NAME.fullmatch(name)
    expect(match is not None, f"a cell is named {name!r}")
    return match.group(3)


def learn_the_deal(table, cells):
    """The faces the preview shows, read from the cells' names as it turns them one by one
    (a face missed on a busy machine is learnt by turning its card later)."""
    deal = {}
    while table.description != CLOCK_STARTED:
        # The preview goes in board order: after the first face seen, only the next slots matter.
        look = range(40) if not deal else range(max(deal), min(max(deal) + 3, 40))
        for slot in look:
            face = face_in(cells[slot].name)
            if face != BACK:
                deal[slot] = face
    return deal


class Player:
    """Turns cards by keys or by the cells' action, follows which cards lie open as the game's
    rules leave them, and checks what Orca says after each turn."""

    def __init__(self, session, orca, cells, deal):
        self.session, self.orca, self.cells, self.deal = session, orca, cells, deal
        self.cursor = 0
        self.open_cards, self.cleared = [], set()
        self.transcript = []  # everything Orca said while the player played

    def listen(self, wanted, what):
        heard = self.orca.hear(wanted, SPEECH_TIMEOUT, what)
        self.transcript += heard
        return heard

    def key(self, name, wanted, what):
        self.transcript += self.orca.heard() + [f">>> key {name}"]
        self.session.screen.press_key(name)
        return self.listen(wanted, what)

    def walk_to(self, slot):
        """Arrows to slot; each move is waited for until Orca names the cell reached."""
        while self.cursor != slot:
            row, column = divmod(self.cursor, 8)
            if row != slot // 8:
                key, step = ("Down", 8) if slot // 8 > row else ("Up", -8)
            else:
                key, step = ("Right", 1) if slot % 8 > column else ("Left", -1)
            self.cursor += step
            self.key(key, [self.cells[self.cursor].name], f"the cell reached by {key}")

    def space(self, slot, pair=False):
        """Space on slot: its face is heard before the next key, and a pair's news with it."""
        self.walk_to(slot)
        return self.turn(slot, lambda wanted: self.key("space", wanted, f"Space on slot {slot}"), pair)

    def press(self, slot, pair=False, last=False):
        """The cell's own action, as an assistive tool presses it."""
        def pressed(wanted):
            self.transcript += self.orca.heard() + [f">>> press slot {slot}"]
            press(self.cells[slot])
            return self.listen(wanted, f"the press on slot {slot}")
        self.cursor = slot
        return self.turn(slot, pressed, pair, last)

    def turn(self, slot, action, pair, last=False):
        face = self.deal.get(slot)
        if face is None:  # missed in the preview: the turn says which it is
            heard = action([])
            face = self.deal[slot] = face_in(wait_for(lambda: face_in(self.cells[slot].name) != BACK and
                                                      self.cells[slot].name, SPEECH_TIMEOUT, f"slot {slot}'s face"))
            expect(self.cells[slot].name in self.transcript, f"slot {slot}'s face was not heard: {heard}")
        elif last:
            # The last pair is cleared at once and the congratulation opens: Orca 48 may name the
            # card as cleared, or pass over it for the new window; the pair's news names the face.
            heard = action([f"配對成功：{face}，積分 ", "全部配對完成，積分 "])
        else:
            news = [f"配對成功：{face}，積分 "] if pair else []
            heard = action([f"第{slot // 8 + 1}列第{slot % 8 + 1}欄，{face}"] + news)
        self.open_cards = [slot] if len(self.open_cards) == 2 else self.open_cards + [slot]
        if len(self.open_cards) == 2 and len({self.deal[s] for s in self.open_cards}) == 1:
            self.cleared.update(self.open_cards)
        return heard

    def mate_of(self, slot):
        return next((s for s, f in self.deal.items() if f == self.deal[slot] and s != slot), None)

    def free(self, slot):
        return slot not in self.cleared and slot not in self.open_cards


def scenario(session, game, window, orca):
    app = application_of(game.process.pid)
    table = wait_for(lambda: find(app, pyatspi.ROLE_TABLE, "牌桌"), 10, "the table 牌桌")
    cells = [table.getChildAtIndex(i) for i in range(40)]
    deal = learn_the_deal(table, cells)
    preview = orca.hear(["預覽中，請稍候", CLOCK_STARTED], SPEECH_TIMEOUT, "the preview's start and end")
    start = next(i for i, line in enumerate(preview) if "預覽中，請稍候" in line)
    during = preview[start + 1:next(i for i, line in enumerate(preview) if CLOCK_STARTED in line)]
    expect(not [line for line in during if CELL_NAME.fullmatch(line) and face_in(line) != BACK],
           f"a face was spoken during the preview: {during}")
    say(f"preview: start and end heard, no face between; {len(deal)} faces seen on the bus")

    # By keys: the first Space, on the card the cursor starts on before any arrow, then its partner.
    player = Player(session, orca, cells, deal)
    player.space(0)
    partner = player.mate_of(0)
    if partner is not None:
        player.space(partner, pair=True)
        say(f"by keys: each face heard after its Space; the pair of {deal[0]} and its news")

    # The other pairs by the cells' action, each pair's news heard; the last one ends the game.
    while len(player.cleared) < 40:
        if len(player.open_cards) == 1:
            first = player.open_cards[0]
        else:
            first = next(s for s in range(40) if player.free(s))
            player.press(first)
        mate = player.mate_of(first)
        if mate is None:  # not seen in the preview: look at an unknown card (a pair or a miss)
            player.press(next(s for s in range(40) if player.free(s) and s not in deal))
            continue
        player.press(mate, pair=True, last=len(player.cleared) == 38)
    if not any(line.startswith("全部配對完成") for line in player.transcript):  # found by a look at an unknown card
        player.listen(["全部配對完成"], "the end of the game")
    if not any("恭喜您成功了!" in line for line in player.transcript):
        player.listen(["恭喜您成功了!"], "the congratulation box")
    time.sleep(1)  # all that the end of the game makes Orca say
    player.transcript += orca.heard()
    ends = [line for line in player.transcript if line.startswith("全部配對完成")]
    expect(len(ends) == 1, f"the end of the game was said {len(ends)} times: {player.transcript[-8:]}")
    end = ends[0]
    score, seconds = re.fullmatch(r"全部配對完成，積分 (\d+)，時間 (\d+) 秒", end).groups()
    score_box = find(app, pyatspi.ROLE_TEXT, "積分")
    expect(text_of(score_box) == score, f"the end says score {score}, 積分 shows {text_of(score_box)!r}")
    say(f"every pair's news heard; the end, once: {end}")

    player.key("Return", ["請輸入姓名"], "the name dialog")
    session.screen.type_text("abc")
    entry = f"第1名：abc，積分 {score}，時間 {seconds} 秒"
    board = player.key("Return", ["排行榜", entry, "Ok"], "the score board's title, new entry and Ok")
    say(f"score board: {' / '.join(board)}")

    # Orca's review keys read the board's lines from Ok upwards, to the new entry in the first row.
    player.key("KP_Up", ["Ok"], "the review of the current line")
    row = f"1 abc {score} {seconds}"
    for _ in range(10):
        if any(line.startswith(row) for line in player.key("KP_Home", [""], "the review of the line above")):
            break
    expect(any(line.startswith(row) for line in player.transcript), f"the first row {row!r} was not read")
    player.key("Escape", ["牌桌"], "the board closed and the focus back on the table")
    say("the review keys read the board's rows up to the new entry; Esc closed the board")
    print("Orca said, key by key:\n  " + "\n  ".join(preview + player.transcript), flush=True)


if __name__ == "__main__":
    (program,) = arguments("PATH/TO/duomori")
    start_accessibility_bus()
    run("e2e_orca_speech", scenario, program, companions=[Orca], environment=GAME_ENVIRONMENT)
