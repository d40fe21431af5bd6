"""What assistive technology sees of one process, read through AT-SPI
(Debian's gir1.2-atspi-2.0 with python3-gi). Run as its own program under
the accessibility bus's session (DBUS_SESSION_BUS_ADDRESS), as a screen
reader would be; accessibility.py drives it.

    atspi_probe.py tree PID          the process's tree, one JSON list
    atspi_probe.py act PID ROLE NAME doAction(0) on the first such node
    atspi_probe.py listen PID        one JSON line per event of PID, after
                                     a line "ready"; runs until killed
"""

import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# Deep enough for any page of the tests; a cycle never hangs the probe.
MAX_DEPTH = 60


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except gi.repository.GLib.Error:
            continue
    return None


# Role names as at-spi2-core 2.46 (Debian 12) gives them; later releases
# renamed a few (Debian 13's 2.56 calls a push button "button").
RENAMED_ROLES = {"button": "push button"}


def describe(node):
    role = node.get_role_name()
    return {"role": RENAMED_ROLES.get(role, role),
            "name": node.get_name() or ""}


def walk(node, depth=0):
    if node is None or depth > MAX_DEPTH:
        return
    try:
        entry = describe(node)
        count = node.get_child_count()
    except gi.repository.GLib.Error:
        return
    entry["depth"] = depth
    yield node, entry
    for i in range(count):
        try:
            child = node.get_child_at_index(i)
        except gi.repository.GLib.Error:
            continue
        yield from walk(child, depth + 1)


def tree(pid):
    app = application(pid)
    return [] if app is None else [entry for _, entry in walk(app)]


def act(pid, role, name):
    app = application(pid)
    for node, entry in ([] if app is None else walk(app)):
        if entry["role"] == role and entry["name"] == name:
            action = node.get_action_iface()
            if action is None or action.get_n_actions() < 1:
                return "no action"
            return "done" if action.do_action(0) else "refused"
    return "missing"


EVENTS = ("object:state-changed:focused", "object:children-changed",
          "object:text-changed", "object:property-change:accessible-name",
          "object:announcement", "focus:")


def listen(pid):
    def heard(event):
        try:
            if event.source.get_process_id() != pid:
                return
            line = dict(describe(event.source), type=event.type,
                        detail1=event.detail1)
        except gi.repository.GLib.Error:
            return
        print(json.dumps(line), flush=True)

    listener = Atspi.EventListener.new(heard)
    for kind in EVENTS:
        listener.register(kind)
    print("ready", flush=True)
    Atspi.event_main()


def main(argv):
    command, pid = argv[1], int(argv[2])
    if command == "tree":
        print(json.dumps(tree(pid)))
    elif command == "act":
        print(act(pid, argv[3], argv[4]))
    elif command == "listen":
        listen(pid)
    else:
        sys.exit(f"unknown command {command!r}")


if __name__ == "__main__":
    main(sys.argv)
