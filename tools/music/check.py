#!/usr/bin/python3
"""Checks the generated tunes: MIDI facts, then offline renders with FluidSynth.

For each tune it prints the MIDI length, velocity range and instruments, then
renders it with each General MIDI sound font and reports the audio length, the
peak and RMS level, and where the sound starts and fades out, so a tune that is
silent, clips, runs too short or too long, or has a long gap at either end of
the loop shows up at once. With --spectrograms DIR it also writes one PNG per
tune and sound font (needs sox).
"""
import argparse
import array
import math
import os
import re
import subprocess
import sys
import tempfile
import wave

import mido



def game_tunes():
    """The game's tunes, as music/tunes.cmake lists them."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "music", "tunes.cmake")
    with open(path, encoding="utf-8") as f:
        match = re.search(r"^set\(DUOMORI_TUNES ([^)]*)\)", f.read(), re.MULTILINE)
    if not match:
        sys.exit(f"no tune list in {path}")
    return match.group(1).split()


TUNES = game_tunes()
SOUND_FONTS = ["/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"]
MIN_SECONDS, MAX_SECONDS = 60.0, 150.0
MIN_VELOCITY, MAX_VELOCITY = 60, 100
SILENCE_DBFS = -50.0          # a 50 ms block quieter than this counts as silence
CLIP_LEVEL = 32767 * 0.99     # peak sample level that counts as clipping


def midi_facts(path):
    """Length in seconds, velocity range and channel -> programs of a MIDI file."""
    mid = mido.MidiFile(path)
    velocities, programs = [], {}
    for msg in mid:
        if msg.type == "note_on" and msg.velocity > 0:
            velocities.append(msg.velocity)
        elif msg.type == "program_change":
            programs.setdefault(msg.channel + 1, []).append(msg.program)
    return mid.length, min(velocities), max(velocities), programs


def dbfs(value):
    return 20 * math.log10(value / 32768) if value > 0 else -math.inf


def audio_facts(wav_path):
    """Length, peak, RMS and the first and last sounding block of a 16-bit WAV."""
    with wave.open(wav_path) as w:
        assert w.getsampwidth() == 2
        rate, channels = w.getframerate(), w.getnchannels()
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    block = rate * channels // 20
    loud_blocks, total_square = [], 0
    for start in range(0, len(samples), block):
        chunk = samples[start:start + block]
        square = sum(s * s for s in chunk)
        total_square += square
        if dbfs(math.sqrt(square / len(chunk))) > SILENCE_DBFS:
            loud_blocks.append(start // block)
    seconds = len(samples) / channels / rate
    peak = max(max(samples), -min(samples))
    rms = math.sqrt(total_square / len(samples))
    first = loud_blocks[0] / 20 if loud_blocks else None
    last = (loud_blocks[-1] + 1) / 20 if loud_blocks else None
    return seconds, peak, rms, first, last


def render(midi_path, sound_font, wav_path):
    subprocess.run(["fluidsynth", "-ni", "-q", "-F", wav_path, "-r", "44100", sound_font, midi_path],
                   check=True, stdout=subprocess.DEVNULL)


def check_tune(music_dir, name, spectrogram_dir):
    """Prints the facts of one tune and returns the list of problems found."""
    problems = []
    midi_path = os.path.join(music_dir, name + ".mid")
    length, vmin, vmax, programs = midi_facts(midi_path)
    print(f"{name}.mid: {length:.1f} s, velocities {vmin}-{vmax}, programs by channel {programs}")
    if not MIN_SECONDS <= length <= MAX_SECONDS:
        problems.append(f"{name}: MIDI length {length:.1f} s")
    if vmin < MIN_VELOCITY or vmax > MAX_VELOCITY:
        problems.append(f"{name}: velocities {vmin}-{vmax}")
    with tempfile.TemporaryDirectory() as tmp:
        for sound_font in SOUND_FONTS:
            wav_path = os.path.join(tmp, name + ".wav")
            render(midi_path, sound_font, wav_path)
            seconds, peak, rms, first, last = audio_facts(wav_path)
            font = os.path.basename(sound_font)
            print(f"  {font}: {seconds:.1f} s, peak {dbfs(peak):.1f} dBFS, RMS {dbfs(rms):.1f} dBFS, "
                  f"sound from {first} s to {last} s")
            if not MIN_SECONDS <= seconds <= MAX_SECONDS:
                problems.append(f"{name} with {font}: audio length {seconds:.1f} s")
            if first is None or rms < 32768 * 10 ** (-40 / 20):
                problems.append(f"{name} with {font}: (nearly) silent")
            if peak >= CLIP_LEVEL:
                problems.append(f"{name} with {font}: clips")
            if spectrogram_dir:
                png = os.path.join(spectrogram_dir, f"{name}-{os.path.splitext(font)[0]}.png")
                subprocess.run(["sox", wav_path, "-n", "remix", "-", "rate", "16k",
                                "spectrogram", "-x", "1600", "-y", "400", "-t", f"{name} ({font})",
                                "-o", png], check=True)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--music-dir", default=os.path.join(here, "..", "..", "music"))
    parser.add_argument("--spectrograms", metavar="DIR", help="write spectrogram PNGs here")
    parser.add_argument("tunes", nargs="*", default=TUNES)
    args = parser.parse_args()
    if args.spectrograms:
        os.makedirs(args.spectrograms, exist_ok=True)
    problems = []
    for name in args.tunes:
        problems += check_tune(args.music_dir, name, args.spectrograms)
    for problem in problems:
        print("PROBLEM:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
