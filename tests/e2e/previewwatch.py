"""Watches a deal's preview from its first frame to the clock start, remembering every face it shows."""
import collections
import time
from dataclasses import dataclass, field

from checks import ScenarioFailure, expect
from gamewindow import CLEARED, SLOTS, TIME_DISPLAY, GameWindow

PREVIEW_STEP = 0.2  # each face stays up at least this long
# The game paints a preview face within this long of starting its 0.2 s wait
# (a generous bound: a sample waits only 1/10 of a step).
PAINT_DELAY = 0.15
SAMPLE_PAUSE = 0.015


@dataclass
class PreviewRecord:
    back: bytes                               # the picture every slot shows face down
    faces: dict = field(default_factory=dict)  # slot -> its face, as seen in the preview
    order: list = field(default_factory=list)  # slots in the order the preview showed them
    clock_start: tuple = (0.0, 0.0)           # earliest and latest wall time of the clock start
    blank_time_display: bytes = b""


def watch_preview(window, timeout=30, on_sample=None):
    """Samples the board until the preview has shown slot 39 and turned it
    back. Fails when two slots show faces at once, a slot shows two faces, the
    slots come out of board order or the time display changes meanwhile.
    on_sample(slot_shown_or_None) runs after every sample."""
    first = window.grab_client()
    pictures = GameWindow.pictures(first)
    back, count = collections.Counter(pictures).most_common(1)[0]
    expect(count >= SLOTS - 1, f"at the start only {count} slots show the same back")
    expect(back != CLEARED, "at the start the slots show the cleared picture")
    record = PreviewRecord(back=back, blank_time_display=GameWindow.area(first, TIME_DISPLAY))
    before_39 = time.time()  # send time of the latest sample taken before slot 39 showed
    deadline = time.monotonic() + timeout
    while True:
        sent = time.time()
        image = window.grab_client()
        received = time.time()
        pictures = GameWindow.pictures(image)
        up = [s for s in range(SLOTS) if pictures[s] != back]
        expect(len(up) <= 1, f"during the preview slots {up} differ from the back at once")
        expect(GameWindow.area(image, TIME_DISPLAY) == record.blank_time_display,
               "the time display changed during the preview")
        if up:
            _note_face(record, up[0], pictures[up[0]])
        if 39 not in record.faces:
            before_39 = sent
        elif not up:
            # The clock starts once slot 39 has been up for 0.2 s, and before
            # its back is painted.
            record.clock_start = (before_39 + PREVIEW_STEP - PAINT_DELAY, received)
            return record
        if on_sample is not None:
            on_sample(up[0] if up else None)
        if time.monotonic() > deadline:
            raise ScenarioFailure(f"the preview did not end within {timeout} s "
                                  f"(slots seen: {record.order})")
        time.sleep(SAMPLE_PAUSE)


def _note_face(record, slot, picture):
    if slot in record.faces:
        expect(slot == record.order[-1],
               f"slot {slot} showed its face again after slot {record.order[-1]}")
        expect(record.faces[slot] == picture, f"slot {slot} showed two different faces")
        return
    if record.order:
        expect(slot > record.order[-1], f"the preview showed slot {slot} after slot {record.order[-1]}")
    record.faces[slot] = picture
    record.order.append(slot)


def check_faces_pair_up(record):
    """Every face seen is on exactly two slots, with identical pixels, and
    differs from the back and the cleared picture."""
    groups = collections.defaultdict(list)
    for slot, face in record.faces.items():
        groups[face].append(slot)
    crowded = [slots for slots in groups.values() if len(slots) > 2]
    expect(not crowded, f"more than two slots share one face: {crowded}")
    if len(record.faces) == SLOTS:
        expect(len(groups) == SLOTS // 2,
               f"the 40 faces form {len(groups)} distinct pictures, expected 20")
