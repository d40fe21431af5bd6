"""The processes of a run, read from /proc: who they are, and what they
cost (CPU time, wake-ups, memory)."""

import array
import os

PAGE = os.sysconf("SC_PAGE_SIZE")
TICK = os.sysconf("SC_CLK_TCK")
_PFN_MASK = (1 << 55) - 1
_PRESENT = 1 << 63


def _stat_fields(pid):
    with open(f"/proc/{pid}/stat", "rb") as f:
        data = f.read()
    # The command name may hold spaces and parentheses: split after the last.
    return data[data.rindex(b")") + 2:].split()


def niced(niceness):
    """A preexec_fn giving a started process `niceness` (0: left alone).

    Below 0 needs root; where it is refused the process runs as everything
    else does.
    """
    if not niceness:
        return None

    def apply():
        try:
            os.setpriority(os.PRIO_PROCESS, 0, niceness)
        except OSError:
            pass
    return apply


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


def tree(pid):
    """`pid` and every living descendant; empty once `pid` has ended."""
    return [pid, *descendants(pid)] if alive(pid) else []


def renderers(pid):
    """Pids of the renderer processes of the client `pid`. Chromium forks
    them from its zygotes (the client's own children), and they keep the
    zygote's command line."""
    family = descendants(pid)
    zygotes = {child for child in family if parent(child) == pid}
    return [child for child in family if parent(child) in zygotes]


def alive(pid):
    """True while `pid` runs (a zombie has ended)."""
    try:
        return _stat_fields(pid)[0] != b"Z"
    except (OSError, ValueError, IndexError):
        return False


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


def unique_kib(pids):
    """Resident memory of `pids`, each physical page counted once however
    many of them map it; None where frame numbers are hidden (not root).

    Unlike PSS this does not drop when processes outside `pids` map the same
    library pages, as other Qt WebEngine programs on the machine do.
    """
    frames = set()
    for pid in pids:
        try:
            ranges = _resident_ranges(pid)
            fd = os.open(f"/proc/{pid}/pagemap", os.O_RDONLY)
        except OSError:
            continue
        try:
            for start, end in ranges:
                data = os.pread(fd, (end - start) // PAGE * 8,
                                start // PAGE * 8)
                frames.update(e & _PFN_MASK for e in array.array("Q", data)
                              if e & _PRESENT)
        except OSError:
            pass
        finally:
            os.close(fd)
    frames.discard(0)  # Frame numbers hidden: nothing to count.
    return len(frames) * PAGE // 1024 if frames else None


def _resident_ranges(pid):
    """(start, end) of every mapping of `pid` with resident pages."""
    ranges, current = [], None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = line.split(None, 1)[0]
            if "-" in head and not head.endswith(":"):
                start, end = head.split("-")
                current = (int(start, 16), int(end, 16))
            elif head == "Rss:" and current and int(line.split()[1]) > 0:
                ranges.append(current)
    return ranges


def cpu_seconds(pids):
    """User plus system CPU time `pids` have used so far (their ended
    children's included once reaped)."""
    return sum(cpu_by_process(pids).values())


def cpu_by_process(pids):
    """{pid: user plus system CPU seconds so far} of those of `pids` that
    are still there."""
    seconds = {}
    for pid in pids:
        try:
            fields = _stat_fields(pid)
        except (OSError, ValueError):
            continue
        seconds[pid] = (int(fields[11]) + int(fields[12])) / TICK
    return seconds


def grown(before, after):
    """What counters taken twice (a {key: count} each) grew by in between:
    for every key still there at the end, its growth, or all of it when it
    was born in between. A key gone by the end counts nothing, so that a
    thread or process ending never makes the sum go down."""
    return sum(v - before.get(k, 0) for k, v in after.items())


def wakeups(pids):
    """{(pid, tid): voluntary context switches so far} of every thread of
    `pids`: each is a thread going to sleep, so the count grows by one per
    wake-up. Taken twice, `grown` gives the wake-ups in between."""
    counts = {}
    for pid in pids:
        try:
            threads = os.listdir(f"/proc/{pid}/task")
        except OSError:
            continue
        for tid in threads:
            try:
                with open(f"/proc/{pid}/task/{tid}/status") as f:
                    for line in f:
                        if line.startswith("voluntary_ctxt_switches:"):
                            counts[(pid, tid)] = int(line.split()[1])
                            break
            except (OSError, ValueError):
                continue
    return counts


def mapping(library, excluding=()):
    """Pids outside `excluding` whose memory maps contain `library` (a
    path fragment): programs sharing that library's pages."""
    skip = set(excluding)
    found = []
    for pid in _all_pids():
        if pid in skip:
            continue
        try:
            with open(f"/proc/{pid}/maps") as f:
                if library in f.read():
                    found.append(pid)
        except OSError:
            continue
    return found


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


def switches(pid):
    """{name: value} of the --name=value switches on `pid`'s command line.
    Chromium's helpers of Qt WebEngine 6.10 write their command line back
    as one string, arguments joined by spaces (6.4's keep them apart), so
    both are read; a value with a space in it is cut there."""
    found = {}
    for arg in b" ".join(command_line(pid)).split():
        text = arg.decode(errors="replace")
        if text.startswith("--") and "=" in text:
            name, value = text[2:].split("=", 1)
            found.setdefault(name, value)
    return found


def in_session(sid):
    """Pids of living processes in session `sid` (a process started with a
    session of its own, and whatever it started that did not leave it)."""
    found = []
    for pid in _all_pids():
        try:
            fields = _stat_fields(pid)
        except (OSError, ValueError):
            continue
        if fields[0] != b"Z" and int(fields[3]) == sid:
            found.append(pid)
    return found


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
