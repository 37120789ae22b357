# The music's cost and fidelity: CPU against FluidSynth's player, onsets and gaps in the recorded output.
#
# Usage: music.py --out RESULTS --game PATH --sink SERVER --soundfont SF2 --game-player-options "OPTIONS"
#                 [--runs N] [--sets cpu,exit,quiet,busy] [--busy LOOPS] [--capture SECONDS] [--keep DIR]
# The sets, one after the other, all on the private sound server named by --sink:
#   cpu    the game, FluidSynth's player at its default driver settings (the reference) and the
#          player at the game's driver settings, started together; CPU time over the play span.
#          Then the cost of rendering the tune offline (`fluidsynth -F`), per second of audio.
#   exit   the game is asked to close (WM_DELETE_WINDOW, as a window manager does) while its music
#          plays; the time from the request until the process has ended.
#   quiet, busy
#          the null sink's monitor recorded while the game plays its first tune into the second,
#          with no added load, then with --busy loops keeping the cores busy. Each tune is located
#          in the recording against an offline render of it; its note onsets are compared with the
#          render's, runs of silence the render lacks are counted as dropouts, and the delay from
#          the end of the first tune's file to the start of the second is measured.
import os
import subprocess
import sys
import tempfile
import time

import mido
import numpy as np
from Xlib import X, display as xdisplay
from Xlib.error import XError
from Xlib.protocol import event as xevent

import benchlib
import usage

RATE = 44100
GAME_TITLE = "Duomori"
# The game's tunes in the order it plays them.
TUNES = ["doraemon.mid", "maruko.mid"]
# Synthesis settings the game gives FluidSynth (music/fluidsynthdevice.cpp).
SYNTH_OPTIONS = ["-r", str(RATE), "-o", "synth.dynamic-sample-loading=1", "-o", "synth.lock-memory=0"]
# Output quantised to 16 bits by the null sink: anything smaller is silence.
SILENCE = 1.0 / 32768
# A run of silence this long inside a tune is a gap (about 3 ms: no tune holds a rest of exact zeros).
SHORTEST_GAP = 128
# Onsets: frames of 64 samples, the synthesiser's own block; an onset is a rise of this many dB.
FRAME = 64
ONSET_RISE_DB = 9.0
# A tune sounds within this many seconds of the game's start, or of the previous tune's end.
SEARCH = 10


def player_command(options, soundfont, tune):
    return ["fluidsynth", "-i", "-q", "-n", *SYNTH_OPTIONS, *options, soundfont, tune]


# ---------------------------------------------------------------- cpu

def offline_render(soundfont, tune, path):
    """Renders the tune with the game's synthesis settings; returns (CPU seconds, stereo float frames)."""
    before = os.times()
    subprocess.run(player_command(["-F", path, "-T", "raw", "-O", "float", "-E", "little"], soundfont, tune),
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    after = os.times()
    cpu = (after.children_user - before.children_user) + (after.children_system - before.children_system)
    return cpu, np.fromfile(path, dtype="<f4").reshape(-1, 2)


def cpu_set(args, env, work):
    tune = os.path.join(os.path.dirname(args.game), TUNES[0])
    commands = {
        "game": ([args.game], env),
        "player-defaults": (player_command(["-a", "pulseaudio"], args.soundfont, tune), env),
        "player-game-settings": (player_command(args.game_player_options.split(), args.soundfont, tune), env),
    }
    series = {name: [] for name in commands}
    offline = []
    machine = benchlib.MachineLoad()
    for round_number in range(args.warmup + args.runs):
        warmup = round_number < args.warmup
        timeline = (args.settle, args.play_from, 0 if warmup else args.span)
        figures, streams = usage.one_round(commands, timeline, env)
        if warmup or figures is None:
            continue
        if streams != len(commands):
            print(f"music: {streams} streams playing instead of {len(commands)}", file=sys.stderr)
        for name in commands:
            series[name].append(figures[name]["cpu"] / args.span)
        cpu, frames = offline_render(args.soundfont, tune, os.path.join(work, "offline.raw"))
        offline.append(cpu / (len(frames) / RATE))
    return {"set": "music-cpu", **machine.summary(), "span": args.span, "series": series,
            "offline": offline}


# ---------------------------------------------------------------- exit

def find_window(display, title):
    """The top-level window with this title (there is no window manager: they sit on the root)."""
    for window in display.screen().root.query_tree().children:
        try:
            if window.get_wm_name() == title:
                return window
        except XError:  # a window that went away meanwhile
            pass
    return None


def ask_to_close(display, window):
    protocols = display.intern_atom("WM_PROTOCOLS")
    delete = display.intern_atom("WM_DELETE_WINDOW")
    message = xevent.ClientMessage(window=window, client_type=protocols,
                                   data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(message, event_mask=X.NoEventMask)
    display.flush()


def exit_set(args, env):
    screen = xdisplay.Display()
    times = []
    machine = benchlib.MachineLoad()
    for _ in range(args.runs):
        process = subprocess.Popen([args.game], cwd=os.path.dirname(args.game), env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(args.exit_after)
            window = find_window(screen, GAME_TITLE)
            if window is None:
                print("music: the game's window was not found", file=sys.stderr)
                continue
            asked = time.monotonic()
            ask_to_close(screen, window)
            process.wait(timeout=10)
            times.append(time.monotonic() - asked)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    return {"set": "music-exit", **machine.summary(), "times": times}


# ---------------------------------------------------------------- capture and analysis

def monitor_source(env):
    sink = subprocess.run(["pactl", "get-default-sink"], env=env, capture_output=True, text=True,
                          check=True).stdout.strip()
    return sink + ".monitor"


def capture_game(args, env, path, seconds, busy):
    """Records the null sink while the game runs from its start; `busy` processes keep the cores busy."""
    loops = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(busy)]
    machine = benchlib.MachineLoad()
    stream = ["--raw", "--format=float32le", f"--rate={RATE}", "--channels=2", "--latency-msec=20"]
    # The null sink's monitor is only a faithful record while the sink is running: on an idle sink
    # it runs up to 2 s ahead of the clock, and a stream that starts then loses its first 9 ms in
    # the monitor (played straight from a file with `pacat`, the same cut shows). A stream of
    # zeros keeps the sink running from before the recording to its end; mixed in, it changes nothing.
    with open("/dev/zero", "rb") as zeros, open(path, "wb") as out:
        keep_running = subprocess.Popen(["pacat", "--playback", *stream], env=env, stdin=zeros, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)
        recorder = subprocess.Popen(["parec", "-d", monitor_source(env), *stream], env=env, stdout=out)
        # The game starts only once the recording has begun (`parec` takes up to a second to connect).
        deadline = time.monotonic() + 5
        while os.path.getsize(path) == 0 and time.monotonic() < deadline:
            time.sleep(0.02)
        time.sleep(0.5)
        game = subprocess.Popen([args.game], cwd=os.path.dirname(args.game), env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(seconds)
        finally:
            game.terminate()
            game.wait()
            recorder.terminate()
            recorder.wait()
            keep_running.terminate()
            keep_running.wait()
            for loop in loops:
                loop.kill()
                loop.wait()
    return machine.summary(), np.fromfile(path, dtype="<f4").reshape(-1, 2)


def mono(frames):
    return frames.mean(axis=1)


def first_sound(signal):
    loud = np.flatnonzero(np.abs(signal) > SILENCE)
    return int(loud[0]) if len(loud) else None


def correlate_normalised(region, piece):
    """Correlation of `piece` at every place in `region`, divided by the region's energy there: a
    louder neighbour must not win over the place where the two are the same."""
    energy = np.concatenate([[0.0], np.cumsum(region ** 2)])
    under = np.sqrt(energy[len(piece):] - energy[:-len(piece)]) + 1e-12
    return np.correlate(region, piece, mode="valid") / under


def locate(capture, render, search_from):
    """The capture's sample at which the render's sample 0 lies, and how well the two agree there (1 is
    the same waveform): the first place within SEARCH seconds from `search_from` where the render's
    first two seconds of sound match the capture nearly as well as anywhere (normalised
    cross-correlation by FFT). The tunes repeat their themes, and a later repeat with the previous
    bar's reverb under it can match as well as the real start, so the earliest good match is taken."""
    start = first_sound(render)
    template = render[start:start + 2 * RATE]
    window = capture[search_from:search_from + (SEARCH + 2) * RATE]
    if len(window) <= len(template):
        return search_from - start, 0.0
    size = 1 << int(np.ceil(np.log2(len(window) + len(template))))
    correlation = np.fft.irfft(np.fft.rfft(window, size) * np.conj(np.fft.rfft(template, size)), size)
    energy = np.concatenate([[0.0], np.cumsum(window ** 2)])
    under = np.sqrt(energy[len(template):] - energy[:-len(template)]) * np.sqrt(np.sum(template ** 2)) + 1e-12
    match = correlation[:len(under)] / under
    # The earliest place that matches nearly as well as the best, then the peak of that match (its
    # neighbouring samples match almost as well, the low notes changing slowly).
    first = int(np.flatnonzero(match >= float(match.max()) - 0.02)[0])
    lag = first + int(np.argmax(match[first:first + RATE // 20]))
    return search_from + lag - start, float(match[lag])


def realign(capture, render, at_render, guess, reach):
    """Where the render's sample `at_render` lies in the capture, near `guess`, within +-reach."""
    piece = np.diff(render[at_render:at_render + RATE // 10], prepend=0.0)
    low = max(0, guess - reach)
    region = np.diff(capture[low:guess + reach + len(piece)], prepend=0.0)
    if len(region) < len(piece) or np.abs(piece).max() <= SILENCE:
        return guess
    return low + int(np.argmax(correlate_normalised(region, piece)))


def silent_runs(signal, begin, end):
    """(start, length) of every run of silence of at least SHORTEST_GAP samples within [begin, end)."""
    quiet = np.abs(signal[begin:end]) <= SILENCE
    changes = np.flatnonzero(np.diff(np.concatenate([[0], quiet.astype(np.int8), [0]])))
    runs = changes.reshape(-1, 2)
    return [(begin + int(a), int(b - a)) for a, b in runs if b - a >= SHORTEST_GAP]


def follow(capture, render, offset):
    """Walks the tune through the capture. A run of silence where the render is audible is a dropout:
    the sound server played silence while it waited, and the rest of the tune comes that much later,
    so the alignment is found again just after it. A fading tail that the 16-bit sink rounds to zero
    a little earlier is no dropout: the render must rise above four steps of 16 bits (-78 dB) there.
    Returns the dropouts (capture sample, length) and the segments (first render sample, shift)."""
    sound = np.flatnonzero(np.abs(render) > SILENCE)
    begin, end = int(sound[0]), int(sound[-1])
    segments = [(0, offset)]
    gaps = []
    for start, length in silent_runs(capture, offset + begin, len(capture)):
        if start + length == len(capture):
            break  # the recording's end, after the game was stopped
        shift = segments[-1][1]
        at = start - shift  # where the capture would be in the render
        if at >= end:
            break
        if at < 0 or np.abs(render[at:at + length]).max() <= 4 * SILENCE:
            continue  # the tune itself is silent here
        gaps.append((start, length))
        segments.append((at, realign(capture, render, at, start + length, RATE // 50) - at))
    return gaps, segments


def onset_errors(capture, render, offset, until):
    """For each onset of the render before `until` (the first dropout, after which the tune comes
    later), the capture's lag from where the tune's start puts it, in samples: the best match of the
    attack (20 ms of the differentiated signal) within +-10 ms."""
    errors = []
    reach = RATE // 100
    edges_capture = np.diff(capture, prepend=0.0)
    edges_render = np.diff(render, prepend=0.0)
    for onset in onsets(render):
        if onset >= until:
            break
        piece = edges_render[max(0, onset - FRAME):onset + 2 * reach]
        if len(piece) < reach or np.abs(piece).max() <= SILENCE:
            continue
        at = offset + max(0, onset - FRAME)
        if at - reach < 0 or at + len(piece) + reach > len(capture):
            continue
        region = edges_capture[at - reach:at + len(piece) + reach]
        errors.append(int(np.argmax(correlate_normalised(region, piece))) - reach)
    return np.array(errors)


def onsets(signal):
    """Sample positions where the energy of the differentiated signal in 64-sample frames rises sharply."""
    edges = np.diff(signal, prepend=0.0)  # favours attacks over held tones
    frames = len(edges) // FRAME
    energy = (edges[:frames * FRAME].reshape(frames, FRAME) ** 2).sum(axis=1) + 1e-12
    level = 10 * np.log10(energy)
    floor = 10 * np.log10(energy.max()) - 50  # ignore rises in near silence
    previous = np.concatenate([[level[0]] * 4, level])[:frames]  # level four frames (5.8 ms) earlier
    rising = (level - previous > ONSET_RISE_DB) & (level > floor)
    starts = np.flatnonzero(rising & ~np.concatenate([[False], rising[:-1]]))
    return starts * FRAME


def analyse(capture_frames, renders):
    capture = mono(capture_frames)
    result = {"seconds": len(capture) / RATE, "tunes": []}
    search_from = 0
    for name, render_frames, length in renders:
        render = mono(render_frames)
        if search_from + len(render) // 4 > len(capture):
            break  # not enough of this tune was recorded to judge it
        offset, match = locate(capture, render, search_from)
        gaps, segments = follow(capture, render, offset)
        # Onsets are judged up to the first dropout, and not in the silence after the game was stopped.
        recorded = int(np.flatnonzero(np.abs(capture) > SILENCE)[-1]) - offset - RATE // 20
        errors = onset_errors(capture, render, offset, min(segments[1][0] if len(segments) > 1 else len(render), recorded))
        # Where the file's last event lies in the capture: the game moves on from there. (The render
        # goes on for FluidSynth's grace time after it, while the last notes fade.)
        end = segments[-1][1] + round(length * RATE)
        result["tunes"].append({
            "tune": name, "start": offset / RATE, "match": match, "covered": (min(end, len(capture)) - offset) / RATE,
            "onsets": len(errors),
            "onset_error_ms": sorted(set((errors * 1000.0 / RATE).round(2).tolist())),
            "worst_onset_ms": float(np.abs(errors).max() * 1000 / RATE) if len(errors) else None,
            "dropouts": [(start / RATE, length / RATE * 1000) for start, length in gaps],
            "end": end / RATE})
        search_from = min(end, len(capture)) - RATE // 2  # the next tune cannot start earlier
    tunes = result["tunes"]
    if len(tunes) == 2 and not tunes[0]["dropouts"]:  # after a dropout, the end is only estimated
        result["change_delay"] = tunes[1]["start"] - tunes[0]["end"]
    return result


def capture_set(args, env, work, busy):
    folder = os.path.dirname(args.game)
    renders = [(tune, offline_render(args.soundfont, os.path.join(folder, tune), os.path.join(work, tune + ".raw"))[1],
                mido.MidiFile(os.path.join(folder, tune)).length) for tune in TUNES]
    path = os.path.join(args.keep or work, f"capture-{busy}-busy.raw")
    machine, frames = capture_game(args, env, path, args.capture, busy)
    return {"set": "music-capture", **machine, "busy_loops": busy, **analyse(frames, renders)}


def main():
    parser = benchlib.timeline_arguments(runs=5)
    parser.add_argument("--exit-after", type=float, default=8.0)
    parser.add_argument("--capture", type=float, default=115.0)
    parser.add_argument("--busy", type=int, default=os.cpu_count())
    parser.add_argument("--sets", default="cpu,exit,quiet,busy")
    parser.add_argument("--keep", help="keep the recordings (stereo float, 44.1 kHz) in this folder")
    parser.add_argument("--sink", required=True)
    parser.add_argument("--soundfont", required=True)
    parser.add_argument("--game-player-options", required=True)
    args = parser.parse_args()

    env = {**os.environ, "PULSE_SERVER": args.sink}
    sets = args.sets.split(",")
    with tempfile.TemporaryDirectory() as work:
        if "cpu" in sets:
            benchlib.append_result(args.out, cpu_set(args, env, work))
        if "exit" in sets:
            benchlib.append_result(args.out, exit_set(args, env))
        if "quiet" in sets:
            benchlib.append_result(args.out, capture_set(args, env, work, 0))
        if "busy" in sets:
            benchlib.append_result(args.out, capture_set(args, env, work, args.busy))


if __name__ == "__main__":
    main()
