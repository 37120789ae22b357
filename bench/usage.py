# Resident memory and CPU time of the game against its parts alone: a bare Qt window and FluidSynth.
#
# Usage: usage.py --runs N --warmup N --out RESULTS --game PATH --bareqt PATH [--baseline PATH]
#                 --sound-env NAME=VALUE... --silent-env NAME=VALUE... -- FLUIDSYNTH COMMAND...
# Every round starts these programs together: the game with music, the game with no sound device,
# the game with music at 200 % (QT_SCALE_FACTOR=2), the bare Qt window and FluidSynth's
# command-line player; with --baseline, also that build of the game (an earlier commit) with
# music. Memory is read `--settle` seconds after
# the start. CPU time is counted over `--span` seconds of play from `--play-from` seconds, once the
# game's opening preview is over, and apart from that over the preview's end (settle to play-from).
# The figures are CPU time, not wall time, so the four sharing the machine changes them little.
import os
import subprocess
import sys
import time

import benchlib


def parse_env(pairs):
    return dict(pair.split("=", 1) for pair in pairs)


def sink_inputs(env):
    """How many streams the sound server is playing, to confirm that the music really renders."""
    listing = subprocess.run(["pactl", "list", "short", "sink-inputs"], env=env,
                             capture_output=True, text=True)
    return len(listing.stdout.splitlines()) if listing.returncode == 0 else 0


def one_round(commands, timeline, sound_env):
    """RSS at the settle time, CPU seconds from then to the start of play and over the play span."""
    settle, play_from, span = timeline
    start = time.monotonic()
    processes = {name: subprocess.Popen(command, env=env, cwd=os.path.dirname(command[0]) or None,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                 for name, (command, env) in commands.items()}
    figures = {}
    try:
        time.sleep(max(0.0, start + settle - time.monotonic()))
        cpu_at_settle = {}
        for name, process in processes.items():
            figures[name] = {"rss": benchlib.rss_mib(process.pid)}
            cpu_at_settle[name] = benchlib.cpu_seconds(process.pid)
        streams = sink_inputs(sound_env)
        if span > 0:
            time.sleep(max(0.0, start + play_from - time.monotonic()))
            cpu_at_play = {name: benchlib.cpu_seconds(process.pid) for name, process in processes.items()}
            time.sleep(max(0.0, start + play_from + span - time.monotonic()))
            for name, process in processes.items():
                figures[name]["preview_cpu"] = cpu_at_play[name] - cpu_at_settle[name]
                figures[name]["cpu"] = benchlib.cpu_seconds(process.pid) - cpu_at_play[name]
    except (FileNotFoundError, ProcessLookupError):
        exited = [name for name, process in processes.items() if process.poll() is not None]
        print(f"usage: {', '.join(exited)} ended early", file=sys.stderr)
        figures, streams = None, 0
    finally:
        for process in processes.values():
            process.terminate()
        for process in processes.values():
            process.wait()
    return figures, streams


def main():
    parser = benchlib.timeline_arguments(runs=10)
    parser.add_argument("--bareqt", required=True)
    parser.add_argument("--baseline", help="another build of the game to measure beside it, with music")
    parser.add_argument("--sound-env", nargs="+", default=[], metavar="NAME=VALUE")
    parser.add_argument("--silent-env", nargs="+", default=[], metavar="NAME=VALUE")
    parser.add_argument("fluidsynth", nargs="+")
    args = parser.parse_args()

    sound_env = {**os.environ, **parse_env(args.sound_env)}
    silent_env = {**os.environ, **parse_env(args.silent_env)}
    commands = {
        "game": ([args.game], sound_env),
        "game-silent": ([args.game], silent_env),
        "game-ratio2": ([args.game], {**sound_env, "QT_SCALE_FACTOR": "2"}),
        "bareqt": ([args.bareqt], sound_env),
        "fluidsynth": (args.fluidsynth, sound_env),
    }
    if args.baseline:
        commands["game-before"] = ([args.baseline], sound_env)
    series = {name: {"rss": [], "preview_cpu": [], "cpu": []} for name in commands}
    streams = []
    machine = benchlib.MachineLoad()
    for round_number in range(args.warmup + args.runs):
        warmup = round_number < args.warmup
        # A warm-up round only needs the programs loaded once: it stops at the memory reading.
        timeline = (args.settle, args.play_from, 0 if warmup else args.span)
        figures, playing = one_round(commands, timeline, sound_env)
        if warmup or figures is None:
            continue
        streams.append(playing)
        for name, values in figures.items():
            for figure, value in values.items():
                series[name][figure].append(value)
    benchlib.append_result(args.out, {"set": "usage", **machine.summary(),
                                      "settle": args.settle, "play_from": args.play_from, "span": args.span,
                                      "streams": streams, "series": series})


if __name__ == "__main__":
    main()
