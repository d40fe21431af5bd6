"""Polling with a deadline: the only way tests wait for anything."""

import time


class WaitTimeout(AssertionError):
    pass


def wait_for(predicate, timeout, what=None, interval=0.05):
    """Calls `predicate` until it returns something truthy and returns that.

    Raises WaitTimeout naming `what` (or the predicate) and the last value
    seen once `timeout` seconds have passed. Exceptions from the predicate
    propagate: a predicate that may fail transiently catches them itself.
    """
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            label = what or getattr(predicate, "__name__", repr(predicate))
            raise WaitTimeout(
                f"timed out after {timeout:g}s waiting for {label}; "
                f"last value: {value!r}")
        time.sleep(interval)
