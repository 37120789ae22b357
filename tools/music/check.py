#!/usr/bin/python3
"""Checks the generated tunes: the scores' MIDI facts, then offline renders with FluidSynth.

From the MIDI files alone it prints each tune's length, velocity range and
instruments, the longest run of bars played twice note for note, any stop of
every voice inside the tune, and tune notes that sit at or below the top of
their accompaniment. It then renders every tune with each General MIDI sound
font and prints the peak and RMS level, the integrated loudness (ITU-R
BS.1770, through ffmpeg's ebur128 filter), the spread of loudness between the
tunes, and the silence at each loop seam, from the end of one tune's sound to
the start of the next. Anything outside the bounds below is listed as a
PROBLEM and the exit status is 1. With --midi-only it skips the renders (a
second instead of a minute); with --spectrograms DIR it also writes one PNG per
tune and sound font (needs sox).
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

import renderfacts
import scorefacts


def game_tunes():
    """The game's tunes, as music/tunes.cmake lists them."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "music", "tunes.cmake")
    with open(path, encoding="utf-8") as f:
        match = re.search(r"^set\(DUOMORI_TUNES ([^)]*)\)", f.read(), re.MULTILINE)
    if not match:
        sys.exit(f"no tune list in {path}")
    return match.group(1).split()


# In the order the game plays them; the last one loops back to the first.
TUNES = game_tunes()
# Which channels carry each tune's melody and which its chords or broken chords
# (bass, counter-lines and drums are neither): the melody must sit above them.
VOICES = {
    "doraemon": {"tune": {1, 2}, "accompaniment": {3}},
    "maruko": {"tune": {1}, "accompaniment": {3}},
    "totoro": {"tune": {1, 5}, "accompaniment": {2, 3}},
    "undersea": {"tune": {1, 5}, "accompaniment": {2, 3}},
}
SOUND_FONTS = ["/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"]
LOUDNESS_FONT = "FluidR3_GM.sf2"       # the font the game prefers; its loudness has a target range
MIN_LUFS, MAX_LUFS = -24.0, -20.0
MAX_SPREAD_DB = 2.0                    # between the loudest and the quietest tune, under each font
MAX_SEAM_SECONDS = 2.0
END_POLL_SECONDS = 0.25                # the game notices a tune's end up to one poll late
MIN_SECONDS, MAX_SECONDS = 60.0, 150.0
MIN_VELOCITY, MAX_VELOCITY = 60, 100
LONGEST_ALLOWED_REPEAT_BARS = 3        # four bars or more played twice note for note is a copied phrase
SHORTEST_STOP_SECONDS = 0.05
CLIP_LEVEL = 32767 * 0.99              # peak sample level that counts as clipping


def font_name(sound_font):
    return os.path.basename(sound_font)


def check_score(midi_path, name):
    """Prints what the MIDI file says about one tune; returns its length in seconds and the problems found."""
    problems = []
    score = scorefacts.Score(midi_path)
    velocities = score.velocities
    print(f"{name}.mid: {score.length_seconds:.1f} s, {len(score.bars)} bars, "
          f"velocities {min(velocities)}-{max(velocities)}, programs by channel {score.programs}")
    if not MIN_SECONDS <= score.length_seconds <= MAX_SECONDS:
        problems.append(f"{name}: MIDI length {score.length_seconds:.1f} s")
    if min(velocities) < MIN_VELOCITY or max(velocities) > MAX_VELOCITY:
        problems.append(f"{name}: velocities {min(velocities)}-{max(velocities)}")

    bars, first, second = scorefacts.longest_literal_repeat(score)
    if bars:
        print(f"  longest literal repeat: {bars} bars, bars {first}-{first + bars - 1} "
              f"again at {second}-{second + bars - 1}")
    else:
        print("  longest literal repeat: none")
    if bars > LONGEST_ALLOWED_REPEAT_BARS:
        problems.append(f"{name}: bars {first}-{first + bars - 1} repeat literally at {second}")

    stops = scorefacts.all_voice_stops(score, SHORTEST_STOP_SECONDS)
    print("  all-voice stops: " + (", ".join(f"{s:.2f} s in bar {bar}" for bar, s in stops) or "none"))
    if stops:
        problems.append(f"{name}: every voice stops {len(stops)} time(s)")

    voices = VOICES.get(name)
    if voices is None:
        problems.append(f"{name}: its tune and accompaniment channels are missing from VOICES in check.py")
    else:
        count, buried = scorefacts.buried_tune_notes(score, voices["tune"], voices["accompaniment"])
        bars_buried = sorted(set(buried))
        print(f"  tune notes at or under the accompaniment's top: {len(buried)} of {count}"
              + (f", in bars {bars_buried}" if buried else ""))
        if buried:
            problems.append(f"{name}: the tune sinks into its accompaniment in bars {bars_buried}")
    return score.length_seconds, problems


def check_sound(midi_path, name, sound_font, spectrogram_dir):
    """Renders one tune with one font, prints its figures and returns (Sound, problems)."""
    problems = []
    font = font_name(sound_font)
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, name + ".wav")
        renderfacts.render(midi_path, sound_font, wav_path)
        sound = renderfacts.Sound(wav_path)
        if spectrogram_dir:
            png = os.path.join(spectrogram_dir, f"{name}-{os.path.splitext(font)[0]}.png")
            subprocess.run(["sox", wav_path, "-n", "remix", "-", "rate", "16k",
                            "spectrogram", "-x", "1600", "-y", "400", "-t", f"{name} ({font})",
                            "-o", png], check=True)
    dbfs = renderfacts.dbfs
    print(f"  {font}: {sound.seconds:.1f} s, peak {dbfs(sound.peak):.1f} dBFS, RMS {dbfs(sound.rms):.1f} dBFS, "
          f"{sound.lufs:.1f} LUFS, sound from {sound.first} s to {sound.last} s")
    if not MIN_SECONDS <= sound.seconds <= MAX_SECONDS:
        problems.append(f"{name} with {font}: audio length {sound.seconds:.1f} s")
    if sound.first is None or sound.rms < 32768 * 10 ** (-40 / 20):
        problems.append(f"{name} with {font}: (nearly) silent")
    if sound.peak >= CLIP_LEVEL:
        problems.append(f"{name} with {font}: clips")
    if font == LOUDNESS_FONT and not MIN_LUFS <= sound.lufs <= MAX_LUFS:
        problems.append(f"{name} with {font}: {sound.lufs:.1f} LUFS, outside {MIN_LUFS} to {MAX_LUFS}")
    return sound, problems


def check_together(sounds, lengths):
    """Loudness spread and loop seams over the tunes rendered with each font; returns the problems.

    A tune ends for the game when its MIDI file does: the render goes on while
    the last notes ring, but the game closes the file and starts the next one.
    """
    problems = []
    for sound_font, by_tune in sounds.items():
        font = font_name(sound_font)
        loudness = {name: sound.lufs for name, sound in by_tune.items()}
        spread = max(loudness.values()) - min(loudness.values())
        order = sorted(loudness, key=loudness.get, reverse=True)
        print(f"{font}: loudness spread {spread:.1f} dB, loudest first: {', '.join(order)}")
        if len(loudness) > 1 and spread > MAX_SPREAD_DB:
            problems.append(f"{font}: loudness spread {spread:.1f} dB")
        for name, following in zip(TUNES, TUNES[1:] + TUNES[:1]):
            if name not in by_tune or following not in by_tune:
                continue
            ending, starting = by_tune[name], by_tune[following]
            if ending.last is None or starting.first is None:
                continue
            tail = max(0.0, lengths[name] - ending.last)
            seam = tail + END_POLL_SECONDS + starting.first
            print(f"  seam {name} -> {following}: {seam:.2f} s of silence "
                  f"({tail:.2f} + poll {END_POLL_SECONDS} + {starting.first:.2f})")
            if seam >= MAX_SEAM_SECONDS:
                problems.append(f"{font}: {seam:.2f} s of silence from {name} to {following}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--music-dir", default=os.path.join(here, "..", "..", "music"))
    parser.add_argument("--midi-only", action="store_true", help="skip the renders")
    parser.add_argument("--spectrograms", metavar="DIR", help="write spectrogram PNGs here")
    parser.add_argument("tunes", nargs="*", default=TUNES, help="some of " + ", ".join(TUNES))
    args = parser.parse_args()
    unknown = set(args.tunes) - set(TUNES)
    if unknown:
        parser.error("no such tune: " + ", ".join(sorted(unknown)))
    if args.spectrograms:
        os.makedirs(args.spectrograms, exist_ok=True)
    problems = []
    sounds = {sound_font: {} for sound_font in SOUND_FONTS}
    lengths = {}
    for name in args.tunes:
        midi_path = os.path.join(args.music_dir, name + ".mid")
        lengths[name], found = check_score(midi_path, name)
        problems += found
        if args.midi_only:
            continue
        for sound_font in SOUND_FONTS:
            sound, found = check_sound(midi_path, name, sound_font, args.spectrograms)
            sounds[sound_font][name] = sound
            problems += found
    if not args.midi_only:
        problems += check_together(sounds, lengths)
    for problem in problems:
        print("PROBLEM:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
