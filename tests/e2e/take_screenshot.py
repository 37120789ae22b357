"""Photographs the game in play for the README: preview over, one pair cleared, two cards turned, clock running."""
from checks import wait_until
from gamewindow import TIME_DISPLAY, GameWindow
from memoryplayer import MemoryPlayer
from previewwatch import watch_preview
from scenario import arguments, run, say


def photograph(output):
    def body(session, game, window):
        screen = session.screen
        window.locate_client_area()
        player = MemoryPlayer(window, watch_preview(window))
        player.play(until_pairs=1)
        # The next card clears the pair; a second one, not its partner, makes a miss.
        third = next(s for s in sorted(player.known) if s not in player.cleared)
        player.turn(third)
        fourth = next(s for s in sorted(player.known)
                      if s not in player.cleared and s != third and player.known[s] != player.known[third])
        player.turn(fourth)
        # Let the clock tick once more, so the time display surely shows it.
        shown = GameWindow.area(window.grab_client(), TIME_DISPLAY)
        wait_until(lambda: GameWindow.area(window.grab_client(), TIME_DISPLAY) != shown, 3,
                   "the time display to advance")
        screen.move_pointer(0, 0)  # off the window; a click there would take its focus
        x, y, w, h = screen.frame_rect(window.id)
        screen.grab(x, y, w, h).save(output)
        say(f"wrote {output} ({w} x {h})")
    return body


if __name__ == "__main__":
    program, output = arguments("PATH/TO/duomori", "OUTPUT.png")
    run("screenshot", photograph(output), program)
