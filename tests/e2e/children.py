"""Starting and stopping the helper programs of a scenario so that none outlives it."""
import ctypes
import signal
import subprocess

_PR_SET_PDEATHSIG = 1


def _die_with_driver():
    # Runs in the child before exec: should the driver itself be killed (a
    # CTest timeout sends SIGKILL), the kernel kills the child as well.
    ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def start(argv, env, log_path, **popen_args):
    """Starts argv with its output appended to log_path."""
    with open(log_path, "ab") as log:
        return subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                stderr=subprocess.STDOUT, preexec_fn=_die_with_driver,
                                **popen_args)


def stop(process, grace=2.0):
    """Ends a child started here: politely first, then by force."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
