"""The tune check's score analysis on small hand-made MIDI files, and the shipped tunes against it."""
import os
import subprocess
import sys
import tempfile
import unittest

import mido

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(HERE, "..", "..", "tools", "music")
sys.path.insert(0, TOOLS)
import scorefacts  # noqa: E402

TICKS = 480  # per beat; 4/4 at 120 beats a minute, so a bar lasts 2 s


def write_midi(folder, notes, pedals=(), programs=()):
    """A one-track file: notes are (channel, pitch, start beat, beats), pedals (channel, beat, down)."""
    events = []
    for channel, pitch, start, beats in notes:
        events.append((start * TICKS, 1, mido.Message("note_on", channel=channel - 1, note=pitch, velocity=80)))
        events.append((int((start + beats) * TICKS), 0, mido.Message("note_off", channel=channel - 1, note=pitch)))
    for channel, beat, down in pedals:
        events.append((beat * TICKS, 0, mido.Message("control_change", channel=channel - 1, control=64,
                                                      value=127 if down else 0)))
    for channel, beat, program in programs:
        events.append((beat * TICKS, 0, mido.Message("program_change", channel=channel - 1, program=program)))
    track = mido.MidiTrack([mido.MetaMessage("time_signature", numerator=4, denominator=4),
                            mido.MetaMessage("set_tempo", tempo=500000)])
    now = 0
    for tick, _, message in sorted(events, key=lambda e: (e[0], e[1])):
        track.append(message.copy(time=int(tick) - now))
        now = int(tick)
    path = os.path.join(folder, "fixture.mid")
    mid = mido.MidiFile(ticks_per_beat=TICKS)
    mid.tracks.append(track)
    mid.save(path)
    return scorefacts.Score(path)


def bars_of(phrase, first_bar):
    """One note a beat on channel 1 for each pitch in the list of bars, starting at a bar."""
    return [(1, pitch, (first_bar - 1 + bar) * 4 + beat, 1)
            for bar, pitches in enumerate(phrase) for beat, pitch in enumerate(pitches)]


PHRASE = [[60, 62, 64, 65], [67, 65, 64, 62], [60, 64, 67, 72], [71, 67, 62, 60]]


class ScoreFacts(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def test_literal_repeats(self):
        changed = [bar[:] for bar in PHRASE]
        changed[2][3] = 74
        cases = [
            ("a phrase played twice", bars_of(PHRASE, 1) + bars_of(PHRASE, 5), (), (4, 1, 5)),
            ("one note changed in the third bar of the copy", bars_of(PHRASE, 1) + bars_of(changed, 5), (), (2, 1, 5)),
            ("the copy moved to another instrument still counts",
             bars_of(PHRASE, 1) + bars_of(PHRASE, 5), ((1, 16, 41),), (4, 1, 5)),
            ("the copy moved by half a bar is no copy", bars_of(PHRASE, 1)
             + [(c, p, s + 2, d) for c, p, s, d in bars_of(PHRASE, 5)], (), None),
        ]
        for name, notes, programs, expected in cases:
            with self.subTest(name):
                score = write_midi(self.folder.name, notes, programs=programs)
                run = scorefacts.longest_literal_repeat(score)
                if expected is None:
                    self.assertLess(run[0], 2, run)
                else:
                    self.assertEqual(run, expected)

    def test_all_voice_stops(self):
        # Bar 1 plays three beats; bar 2 starts again after one silent beat (0.5 s).
        gap = [(1, 60, 0, 3), (2, 48, 0, 3), (1, 62, 4, 4)]
        cases = [
            ("every voice rests for a beat", gap, (), [(1, 0.5)]),
            ("the bass holds through the rest", gap + [(3, 36, 2, 2)], (), []),
            ("the pedal holds the chord through the rest", gap, ((2, 0, True), (2, 4, False)), []),
            ("the pedal lifted before the rest", gap, ((2, 0, True), (2, 2, False)), [(1, 0.5)]),
            ("a rest shorter than the shortest stop", [(1, 60, 0, 3.95), (1, 62, 4, 4)], (), []),
        ]
        for name, notes, pedals, expected in cases:
            with self.subTest(name):
                score = write_midi(self.folder.name, notes, pedals)
                stops = scorefacts.all_voice_stops(score, 0.05)
                self.assertEqual([(bar, round(seconds, 3)) for bar, seconds in stops], expected)

    def test_buried_tune_notes(self):
        chord = [(2, 55, 0, 2), (2, 59, 0, 2), (2, 64, 0, 2)]  # accompaniment, top E4
        cases = [
            ("tune above the chord", chord + [(1, 67, 0, 1), (1, 72, 1, 1)], (), []),
            ("tune note under the chord's top", chord + [(1, 67, 0, 1), (1, 62, 1, 1)], (), [1]),
            ("tune in unison with the top", chord + [(1, 64, 1, 1)], (), [1]),
            ("tune after the chord has stopped", chord + [(1, 62, 2, 1)], (), []),
            ("tune under a chord the pedal still holds", chord + [(1, 62, 2, 1)],
             ((2, 0, True), (2, 4, False)), [1]),
            ("bass and drums under the tune do not count", [(4, 40, 0, 4), (10, 76, 0, 1), (1, 67, 0, 4)], (), []),
        ]
        for name, notes, pedals, expected in cases:
            with self.subTest(name):
                score = write_midi(self.folder.name, notes, pedals)
                count, buried = scorefacts.buried_tune_notes(score, {1}, {2, 3})
                self.assertEqual(buried, expected)
                self.assertEqual(count, sum(1 for note in notes if note[0] == 1))


class ShippedTunes(unittest.TestCase):
    def test_scores_pass_the_check(self):
        """No copied phrase, no stop of every voice and no buried tune in the committed files."""
        result = subprocess.run([sys.executable, os.path.join(TOOLS, "check.py"), "--midi-only"],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
