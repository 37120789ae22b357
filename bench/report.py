# Prints the table of medians from the results that startup.py, usage.py and music.py wrote, with the targets.
#
# Usage: report.py RESULTS
import sys

import benchlib
from benchlib import median

# The game may use this much more resident memory than a bare Qt window and FluidSynth together.
MEMORY_ALLOWANCE_MIB = 15
# Its CPU time with music, against FluidSynth's own player rendering the same tune at its default
# driver settings (64-frame periods), and the figure aimed at.
CPU_RATIO_LIMIT = 0.2
MUSIC_CPU_AIM = 2.0
# Its CPU time with no sound device, in per cent of one core.
SILENT_CPU_LIMIT = 0.3
# Its start-up at 200 % against its start-up at 100 %.
RATIO2_STARTUP_LIMIT = 1.2
# Notes start when the tune says: the captured onsets against an offline render of the tune.
ONSET_LIMIT_MS = 2.0
# A change of tune waits for at most one end poll (250 ms) after the file has ended.
CHANGE_LIMIT_S = 0.25
# "close" on exit ends the game at once.
EXIT_LIMIT_S = 0.2


def verdict(met):
    return "met" if met else "MISSED"


def spread(values, scale=1.0, digits=0):
    if not values:
        return "no runs"
    return f"{min(values) * scale:.{digits}f}-{max(values) * scale:.{digits}f}"


def row(label, value, detail, target, met):
    print(f"{label:<34} {value:>10}  {detail:<26} {target:<34} {verdict(met)}")


def loads(record):
    """How busy the machine was: the programs measured add a little; much more means other work ran."""
    before, after = record["load"]
    return f"machine {record['busy']:.0f} % busy, load average {before:.2f} before, {after:.2f} after"


def report_startup(record):
    times = record["times"]
    runs = len(times["duomori"]["painted"])
    print(f"Start-up to main window painted, median of {runs} runs ({loads(record)})")
    painted = {name: median(series["painted"]) for name, series in times.items()}
    for name, series in times.items():
        failed = f", {series['failed']} failed" if series["failed"] else ""
        print(f"  {name:<16} mapped {median(series['mapped']) * 1000:7.1f} ms   painted "
              f"{painted[name] * 1000:7.1f} ms   (range {spread(series['painted'], 1000)} ms{failed})")
    row("  game vs lmemory", f"{painted['duomori'] * 1000:.1f} ms",
        f"lmemory {painted['lmemory'] * 1000:.1f} ms", "no slower than lmemory",
        painted["duomori"] <= painted["lmemory"])
    if "duomori-ratio2" in painted:
        ratio = painted["duomori-ratio2"] / painted["duomori"]
        row("  game at 200 % vs at 100 %", f"{ratio:.2f}x",
            f"{painted['duomori-ratio2'] * 1000:.1f} vs {painted['duomori'] * 1000:.1f} ms",
            f"<= {RATIO2_STARTUP_LIMIT}x", ratio <= RATIO2_STARTUP_LIMIT)
    if "bareqt-captions-ratio2" in painted:
        ratio = painted["bareqt-captions-ratio2"] / painted["bareqt-captions"]
        print(f"  (the bare window with the captions: {ratio:.2f}x at 200 %, what any Qt window pays for its pixels)")
    if "duomori-before" in painted:
        row("  game vs the baseline build", f"{painted['duomori'] * 1000:.1f} ms",
            f"baseline {painted['duomori-before'] * 1000:.1f} ms", "no slower than the baseline",
            painted["duomori"] <= painted["duomori-before"])


def report_usage(record):
    series = record["series"]
    runs = len(series["game"]["rss"])
    settle, play_from, span = record["settle"], record["play_from"], record["span"]
    print(f"Memory at {settle:.0f} s, CPU in {settle:.0f}-{play_from:.0f} s (end of the preview) and over "
          f"{span:.0f} s of play from {play_from:.0f} s, median of {runs} runs")
    print(f"  ({loads(record)}; sound streams playing per run: {record['streams']})")
    rss = {name: median(values["rss"]) for name, values in series.items()}
    cpu = {name: median(values["cpu"]) / span * 100 for name, values in series.items()}
    preview = {name: median(values["preview_cpu"]) / (play_from - settle) * 100 for name, values in series.items()}
    for name in series:
        print(f"  {name:<12} RSS {rss[name]:6.1f} MiB (range {spread(series[name]['rss'], digits=1)})"
              f"   preview CPU {preview[name]:5.2f} %"
              f"   play CPU {cpu[name]:6.2f} % of a core (range {spread(series[name]['cpu'], 100 / span, 2)})")
    floor = rss["bareqt"] + rss["fluidsynth"]
    row("  memory, game with music", f"{rss['game']:.1f} MiB", f"bare Qt + FluidSynth {floor:.1f}",
        f"<= {floor + MEMORY_ALLOWANCE_MIB:.1f} MiB (+{MEMORY_ALLOWANCE_MIB})",
        rss["game"] <= floor + MEMORY_ALLOWANCE_MIB)
    if "game-before" in rss:
        row("  memory, game vs the baseline build", f"{rss['game']:.1f} MiB", f"baseline {rss['game-before']:.1f}",
            "no more than the baseline", rss["game"] <= rss["game-before"])
    ratio = cpu["game"] / cpu["fluidsynth"] if cpu["fluidsynth"] else float("inf")
    row("  CPU, game with music", f"{ratio:.2f}x", f"{cpu['game']:.2f} % vs {cpu['fluidsynth']:.2f} %",
        f"<= {CPU_RATIO_LIMIT}x FluidSynth's player", ratio <= CPU_RATIO_LIMIT)
    row("  CPU, game with no sound device", f"{cpu['game-silent']:.2f} %", "of one core",
        f"<= {SILENT_CPU_LIMIT} %", cpu["game-silent"] <= SILENT_CPU_LIMIT)


def report_music_cpu(record):
    series, span = record["series"], record["span"]
    runs = len(series["game"])
    print(f"CPU with music over {span:.0f} s of play, median of {runs} runs ({loads(record)})")
    cpu = {name: median(values) * 100 for name, values in series.items()}
    for name, values in series.items():
        print(f"  {name:<22} {cpu[name]:6.2f} % of a core (range {spread(values, 100, 2)})")
    offline = median(record["offline"]) * 100
    print(f"  {'offline render':<22} {offline:6.2f} % of a core (CPU per second of audio, soundfont loading included)")
    reference = cpu["player-defaults"]
    ratio = cpu["game"] / reference if reference else float("inf")
    row("  CPU, game with music", f"{ratio:.2f}x", f"{cpu['game']:.2f} % vs {reference:.2f} %",
        f"<= {CPU_RATIO_LIMIT}x player at defaults", ratio <= CPU_RATIO_LIMIT)
    row("  CPU, game with music", f"{cpu['game']:.2f} %", "of one core", f"aim {MUSIC_CPU_AIM} %",
        cpu["game"] <= MUSIC_CPU_AIM)


def report_music_exit(record):
    times = record["times"]
    print(f"Close on exit while the music plays, {len(times)} runs ({loads(record)})")
    if not times:
        print("  no run: the game's window was never found")
        return
    print(f"  request to process ended: median {median(times) * 1000:.0f} ms, "
          f"range {spread(times, 1000)} ms")
    row("  close on exit", f"{max(times) * 1000:.0f} ms", "slowest run", f"<= {EXIT_LIMIT_S * 1000:.0f} ms",
        max(times) <= EXIT_LIMIT_S)


def report_music_capture(record):
    load = f"{record['busy_loops']} busy loops" if record["busy_loops"] else "no added load"
    print(f"Captured output, {record['seconds']:.0f} s from the game's start, {load} ({loads(record)})")
    for tune in record["tunes"]:
        worst = tune["worst_onset_ms"]
        print(f"  {tune['tune']:<14} starts at {tune['start']:6.2f} s (matching the render at {tune['match']:.3f}), "
              f"{tune['covered']:5.1f} s recorded, {tune['onsets']} onsets, lags against the render {tune['onset_error_ms']} ms")
        row(f"  onsets, {tune['tune']}", "none" if worst is None else f"{worst:.2f} ms", "worst onset",
            f"<= {ONSET_LIMIT_MS} ms", worst is not None and worst <= ONSET_LIMIT_MS)
        gaps = tune["dropouts"]
        row(f"  dropouts, {tune['tune']}", f"{len(gaps)}",
            ", ".join(f"{ms:.0f} ms at {at:.1f} s" for at, ms in gaps[:3]) or "none", "none", not gaps)
    if "change_delay" in record:
        delay = record["change_delay"]
        row("  change of tune", f"{delay * 1000:.0f} ms", "end of file to next start",
            f"<= {CHANGE_LIMIT_S * 1000:.0f} ms (one poll)", delay <= CHANGE_LIMIT_S)


def main():
    reporters = {"startup": report_startup, "usage": report_usage, "music-cpu": report_music_cpu,
                 "music-exit": report_music_exit, "music-capture": report_music_capture}
    for record in benchlib.read_results(sys.argv[1]):
        reporters[record["set"]](record)
        print()


if __name__ == "__main__":
    main()
