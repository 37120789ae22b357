# Shared helpers of the benchmark scripts: process figures from /proc, load, medians, results file.
import argparse
import json
import os
import statistics

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User plus system CPU time of all the process's threads so far."""
    with open(f"/proc/{pid}/stat") as stat:
        # The command name may hold spaces: the fields proper start after its closing parenthesis.
        fields = stat.read().rsplit(")", 1)[1].split()
    utime, stime = int(fields[11]), int(fields[12])
    return (utime + stime) / CLOCK_TICKS


def rss_mib(pid):
    """Resident set size in MiB."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    raise ProcessLookupError(pid)


def load_average():
    """The 1-minute load average: above 1 on two cores, other work was competing."""
    with open("/proc/loadavg") as loadavg:
        return float(loadavg.read().split()[0])


class MachineLoad:
    """How busy the whole machine was, from creation to `summary`, with the load averages at both ends."""

    def __init__(self):
        self.start = self._cpu_times()
        self.load_before = load_average()

    @staticmethod
    def _cpu_times():
        with open("/proc/stat") as stat:
            jiffies = [int(field) for field in stat.readline().split()[1:]]
        idle = jiffies[3] + jiffies[4]  # idle and iowait
        return sum(jiffies) - idle, sum(jiffies)

    def summary(self):
        busy, total = (end - start for end, start in zip(self._cpu_times(), self.start))
        return {"load": [self.load_before, load_average()],
                "busy": 100.0 * busy / total if total else 0.0}


def median(values):
    return statistics.median(values) if values else float("nan")


def append_result(path, record):
    with open(path, "a") as results:
        results.write(json.dumps(record) + "\n")


def read_results(path):
    with open(path) as results:
        return [json.loads(line) for line in results if line.strip()]


def timeline_arguments(runs, description=None):
    """The options every measurement of a running game shares: how many rounds, and when in
    each round the game is watched (settled, then the music playing, then for how long)."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--runs", type=int, default=runs)
    parser.add_argument("--warmup", type=int, default=1)
    parser.add_argument("--settle", type=float, default=5.0)
    parser.add_argument("--play-from", type=float, default=12.0)
    parser.add_argument("--span", type=float, default=30.0)
    parser.add_argument("--out", required=True)
    parser.add_argument("--game", required=True)
    return parser

