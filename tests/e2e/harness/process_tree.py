"""The processes of a run, read from /proc."""

import os


def _stat_fields(pid):
    with open(f"/proc/{pid}/stat", "rb") as f:
        data = f.read()
    # The command name may hold spaces and parentheses: split after the last.
    return data[data.rindex(b")") + 2:].split()


def _all_pids():
    return [int(entry) for entry in os.listdir("/proc") if entry.isdigit()]


def descendants(pid):
    """Pids of every living descendant of `pid`, children first."""
    children = {}
    for other in _all_pids():
        try:
            fields = _stat_fields(other)
        except (OSError, ValueError):
            continue
        if fields[0] == b"Z":
            continue
        children.setdefault(int(fields[1]), []).append(other)
    found, queue = [], list(children.get(pid, []))
    while queue:
        child = queue.pop(0)
        found.append(child)
        queue.extend(children.get(child, []))
    return found


def parent(pid):
    """The parent of `pid`, or None if it is gone."""
    try:
        return int(_stat_fields(pid)[1])
    except (OSError, ValueError, IndexError):
        return None


def pss_kib(pids):
    """The proportional set size of `pids` together, in KiB: memory shared
    between them counted once. Processes that are gone count 0."""
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/smaps_rollup") as f:
                total += sum(int(line.split()[1]) for line in f
                             if line.startswith("Pss:"))
        except (OSError, ValueError, IndexError):
            continue
    return total


def executable(pid):
    """The resolved path of the program `pid` runs, or None if it is gone."""
    try:
        return os.path.realpath(os.readlink(f"/proc/{pid}/exe"))
    except OSError:
        return None


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return f.read().split(b"\0")
    except OSError:
        return []


def tagged(variable, value):
    """Pids of living processes whose environment has variable=value.

    Environments are inherited, so this finds every process of a run even if
    one left the run's process group or lost its parent.
    """
    needle = f"{variable}={value}".encode()
    found = []
    for pid in _all_pids():
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                entries = f.read().split(b"\0")
            if _stat_fields(pid)[0] == b"Z":
                continue
        except (OSError, ValueError):
            continue
        if needle in entries:
            found.append(pid)
    return found
