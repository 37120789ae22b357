"""Facts of a tune as heard: an offline FluidSynth render, its level, loudness and where the sound lies."""
import array
import math
import re
import subprocess
import sys
import wave

SAMPLE_RATE = 44100
SILENCE_DBFS = -50.0          # a 50 ms block quieter than this counts as silence
BLOCKS_PER_SECOND = 20


def dbfs(value):
    return 20 * math.log10(value / 32768) if value > 0 else -math.inf


def render(midi_path, sound_font, wav_path):
    """Renders as the game plays it: FluidSynth's default gain, reverb and chorus."""
    subprocess.run(["fluidsynth", "-ni", "-q", "-F", wav_path, "-r", str(SAMPLE_RATE), sound_font, midi_path],
                   check=True, stdout=subprocess.DEVNULL)


class Sound:
    """Length, peak and RMS of a 16-bit WAV, and the first and last 50 ms block above silence."""

    def __init__(self, wav_path):
        with wave.open(wav_path) as w:
            assert w.getsampwidth() == 2
            rate, channels = w.getframerate(), w.getnchannels()
            samples = array.array("h", w.readframes(w.getnframes()))
        if sys.byteorder == "big":
            samples.byteswap()
        block = rate * channels // BLOCKS_PER_SECOND
        loud_blocks, total_square = [], 0
        for start in range(0, len(samples), block):
            chunk = samples[start:start + block]
            square = sum(s * s for s in chunk)
            total_square += square
            if dbfs(math.sqrt(square / len(chunk))) > SILENCE_DBFS:
                loud_blocks.append(start // block)
        self.seconds = len(samples) / channels / rate
        self.peak = max(max(samples), -min(samples))
        self.rms = math.sqrt(total_square / len(samples))
        # None when the whole render is silent.
        self.first = loud_blocks[0] / BLOCKS_PER_SECOND if loud_blocks else None
        self.last = (loud_blocks[-1] + 1) / BLOCKS_PER_SECOND if loud_blocks else None
        self.lufs = integrated_loudness(wav_path)


def integrated_loudness(wav_path):
    """Integrated loudness in LUFS (ITU-R BS.1770, gated) from ffmpeg's ebur128 filter."""
    result = subprocess.run(["ffmpeg", "-nostats", "-hide_banner", "-i", wav_path, "-af", "ebur128",
                             "-f", "null", "-"], check=True, capture_output=True, text=True)
    # The summary comes last; the per-frame lines before it also hold "I:".
    summary = result.stderr[result.stderr.rfind("Summary:"):]
    match = re.search(r"I:\s+(-?[\d.]+|-inf) LUFS", summary)
    if not match:
        raise RuntimeError(f"ffmpeg printed no integrated loudness for {wav_path}")
    return float(match.group(1))
