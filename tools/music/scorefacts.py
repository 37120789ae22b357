"""Facts read from a tune's MIDI file alone: notes, bars, literal repeats, all-voice stops, buried tunes."""
import bisect

import mido

DRUM_CHANNEL = 10          # channels are counted from 1, as in the scores' %%MIDI lines
PEDAL_CONTROL = 64


class Note:
    """One note: when it starts and stops sounding (ticks), its channel (1-16) and pitch."""

    def __init__(self, start, end, channel, pitch):
        self.start, self.end, self.channel, self.pitch = start, end, channel, pitch


class Score:
    """The notes of a MIDI file with its bar lines and a tick-to-second clock."""

    def __init__(self, path):
        mid = mido.MidiFile(path)
        self.ticks_per_beat = mid.ticks_per_beat
        self.length_seconds = mid.length
        self.velocities, self.programs = [], {}
        tempos, metres, pedal_moves, raw = [(0, 500000)], [], [], []
        held = {}
        tick = 0
        for msg in mido.merge_tracks(mid.tracks):
            tick += msg.time
            if msg.type == "set_tempo":
                tempos.append((tick, msg.tempo))
            elif msg.type == "time_signature":
                metres.append((tick, msg.numerator, msg.denominator))
            elif msg.type == "control_change" and msg.control == PEDAL_CONTROL:
                pedal_moves.append((tick, msg.channel + 1, msg.value >= 64))
            elif msg.type == "program_change":
                self.programs.setdefault(msg.channel + 1, []).append(msg.program)
            elif msg.type == "note_on" and msg.velocity > 0:
                self.velocities.append(msg.velocity)
                held.setdefault((msg.channel + 1, msg.note), []).append(tick)
            elif msg.type in ("note_on", "note_off"):
                starts = held.get((msg.channel + 1, msg.note))
                if starts:
                    raw.append((starts.pop(0), tick, msg.channel + 1, msg.note))
        self.end_tick = tick
        self._tempos = self._tempo_map(tempos)
        self.notes = [Note(start, self._release(end, channel, pedal_moves), channel, pitch)
                      for start, end, channel, pitch in sorted(raw)]
        # Only the opening metre counts: abc2midi writes an inline metre change
        # (the tunes' short silent last bar) at a wrong place in a tune made of parts.
        self.bars = self._bar_lines((metres or [(0, 4, 4)])[0])

    def _tempo_map(self, tempos):
        """(tick, seconds at that tick, tempo) for each tempo change, in order."""
        tempos = sorted(dict(tempos).items())
        result, seconds, last_tick, last_tempo = [], 0.0, 0, tempos[0][1]
        for tick, tempo in tempos:
            seconds += mido.tick2second(tick - last_tick, self.ticks_per_beat, last_tempo)
            result.append((tick, seconds, tempo))
            last_tick, last_tempo = tick, tempo
        return result

    def seconds(self, tick):
        index = bisect.bisect_right([t for t, _, _ in self._tempos], tick) - 1
        start_tick, start_seconds, tempo = self._tempos[max(index, 0)]
        return start_seconds + mido.tick2second(tick - start_tick, self.ticks_per_beat, tempo)

    @staticmethod
    def _release(end, channel, pedal_moves):
        """A note let go while its channel's sustain pedal is down sounds until the pedal lifts."""
        down = False
        for tick, pedal_channel, pressed in pedal_moves:
            if pedal_channel != channel:
                continue
            if tick < end:
                down = pressed
            elif not down:
                return end
            elif not pressed:
                return tick
        return end

    def _bar_lines(self, metre):
        """Start ticks of every bar up to the end of the file.

        abc2midi ends its tracks a few ticks after the last bar line; a
        "bar" shorter than a quarter of a beat there is not counted.
        """
        _, numerator, denominator = metre
        last_start = self.end_tick - self.ticks_per_beat // 4
        return list(range(0, last_start, numerator * self.ticks_per_beat * 4 // denominator))

    def bar_of(self, tick):
        """1-based bar number holding this tick."""
        return bisect.bisect_right(self.bars, tick)


def bar_fingerprints(score):
    """What sounds in each bar: every note starting in it, by pitch, place in the bar and length.

    Channels and instruments are left out on purpose: the same notes moved to
    another instrument still sound like a copy. Drums keep apart from pitched
    notes because their key numbers name instruments.
    """
    prints = [[] for _ in score.bars]
    for note in score.notes:
        bar = score.bar_of(note.start) - 1
        prints[bar].append((note.channel == DRUM_CHANNEL, note.pitch,
                            note.start - score.bars[bar], note.end - note.start))
    return [tuple(sorted(p)) for p in prints]


def longest_literal_repeat(score):
    """The longest run of bars played twice note for note: (bars, first bar, second bar), 1-based.

    Runs of bars without a note onset do not count, so silent bars and held
    final chords never make a repeat on their own.
    """
    prints = bar_fingerprints(score)
    count = len(prints)
    best = (0, 0, 0)
    # run[i][j]: length of the identical run ending at bars i and j (i < j).
    previous = [0] * (count + 1)
    for i in range(count):
        current = [0] * (count + 1)
        for j in range(i + 1, count):
            if prints[i] and prints[i] == prints[j]:
                current[j + 1] = previous[j] + 1
                run = current[j + 1]
                if run > best[0]:
                    best = (run, i - run + 2, j - run + 2)
        previous = current
    return best


def all_voice_stops(score, shortest_seconds):
    """Gaps inside the tune where no note sounds at all, as (bar, seconds), longest first.

    Only gaps between the first note and the last one count: the lead-in and
    the silent tail belong to the loop seam, measured on the rendered sound.
    """
    stops, sounding_until = [], None
    for note in score.notes:  # sorted by start
        if sounding_until is not None and note.start > sounding_until:
            gap = score.seconds(note.start) - score.seconds(sounding_until)
            if gap >= shortest_seconds:
                stops.append((score.bar_of(sounding_until), gap))
        sounding_until = note.end if sounding_until is None else max(sounding_until, note.end)
    return sorted(stops, key=lambda stop: -stop[1])


def buried_tune_notes(score, tune_channels, accompaniment_channels):
    """Notes of the tune that start below the top note the accompaniment is sounding.

    Returns (tune notes, [bar numbers of the buried ones]). Pedalled notes of
    the accompaniment count while the pedal holds them, since they still ring.
    """
    tune = [n for n in score.notes if n.channel in tune_channels]
    backing = [n for n in score.notes if n.channel in accompaniment_channels]
    buried = []
    for note in tune:
        tops = [b.pitch for b in backing if b.start <= note.start < b.end]
        if tops and note.pitch <= max(tops):
            buried.append(score.bar_of(note.start))
    return len(tune), buried
