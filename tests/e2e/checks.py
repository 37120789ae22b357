"""Assertions and deadline-bound polling shared by the end-to-end scenarios."""
import time


class ScenarioFailure(AssertionError):
    """A check of a scenario failed: what was expected and what was seen."""


def expect(condition, message):
    if not condition:
        raise ScenarioFailure(message)


def wait_until(probe, timeout, what, interval=0.01):
    """Calls probe() until it returns something true and returns that; fails
    with `what` when the deadline passes first."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise ScenarioFailure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)
