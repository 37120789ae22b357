"""The results a game can have ended with, from the wall-clock windows in which its clock started and its pairs were found."""
import math

from checks import expect

LARGEST_SCORE = 32767  # the game keeps its score in 16 bits


def points(elapsed):
    return 10000 // (elapsed + 1) + 250


def _seconds(window):
    earliest, latest = window
    return range(math.floor(earliest), math.floor(latest) + 1)


def possible_results(clock_start, pair_windows):
    """Set of (score, time) the game can have reached. The game counts whole
    seconds of the time of day, so each window (earliest, latest) in wall
    time stands for every whole second it touches; hours are dropped."""
    results = set()
    for start in _seconds(clock_start):
        elapsed_of = [sorted({(t - start) % 3600 for t in _seconds(w)}) for w in pair_windows]
        sums = {0}
        for options in elapsed_of[:-1]:
            sums = {total + points(e) for total in sums for e in options}
        results |= {(total + points(e), e) for total in sums for e in elapsed_of[-1]}
    expect(all(score <= LARGEST_SCORE for score, _ in results),
           f"the player's pace let the score pass {LARGEST_SCORE}, where the game defines nothing: {results}")
    return results
