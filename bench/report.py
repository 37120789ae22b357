# Prints the table of medians from the results that startup.py and usage.py wrote, with the targets.
#
# Usage: report.py RESULTS
import sys

import benchlib
from benchlib import median

# The game may use this much more resident memory than a bare Qt window and FluidSynth together.
MEMORY_ALLOWANCE_MIB = 15
# Its CPU time with music, against FluidSynth's own player rendering the same tune.
CPU_RATIO_LIMIT = 1.1
# Its CPU time with no sound device, in per cent of one core.
SILENT_CPU_LIMIT = 0.3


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
    ratio = cpu["game"] / cpu["fluidsynth"] if cpu["fluidsynth"] else float("inf")
    row("  CPU, game with music", f"{ratio:.2f}x", f"{cpu['game']:.2f} % vs {cpu['fluidsynth']:.2f} %",
        f"<= {CPU_RATIO_LIMIT}x FluidSynth's player", ratio <= CPU_RATIO_LIMIT)
    row("  CPU, game with no sound device", f"{cpu['game-silent']:.2f} %", "of one core",
        f"<= {SILENT_CPU_LIMIT} %", cpu["game-silent"] <= SILENT_CPU_LIMIT)


def main():
    reporters = {"startup": report_startup, "usage": report_usage}
    for record in benchlib.read_results(sys.argv[1]):
        reporters[record["set"]](record)
        print()


if __name__ == "__main__":
    main()
