"""The desktop's clipboard (the X CLIPBOARD selection) as other programs on
the display use it: one that has copied a text and hands it to whoever
pastes, and a paste that reads what the clipboard holds."""

import select
import threading

from Xlib import X, Xatom, display as xdisplay
from Xlib.protocol import event as xevent

from .waiting import wait_for


class CopiedText:
    """Another program that has just copied `text`: it owns CLIPBOARD and
    gives the text to every paste until some other program copies (takes
    the selection) or stop()."""

    def __init__(self, display_name, text):
        self._dpy = xdisplay.Display(display_name)
        self._dpy.set_error_handler(lambda *args: None)
        atom = self._dpy.intern_atom
        self._clipboard = atom("CLIPBOARD")
        self._targets = atom("TARGETS")
        self._texts = {atom("UTF8_STRING"): text.encode("utf-8"),
                       Xatom.STRING: text.encode("latin-1", "replace")}
        self._window = self._dpy.screen().root.create_window(
            0, 0, 1, 1, 0, X.CopyFromParent)
        self._window.set_selection_owner(self._clipboard, X.CurrentTime)
        self._dpy.sync()
        self._stopping = threading.Event()
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def stop(self):
        self._stopping.set()
        self._thread.join(5)
        self._dpy.close()

    def _serve(self):
        while not self._stopping.is_set():
            if not self._dpy.pending_events():
                select.select([self._dpy.fileno()], [], [], 0.1)
                if not self._dpy.pending_events():
                    continue
            event = self._dpy.next_event()
            if event.type == X.SelectionRequest:
                self._answer(event)

    def _answer(self, request):
        prop = request.property or request.target
        if request.target == self._targets:
            request.requestor.change_property(
                prop, Xatom.ATOM, 32, [self._targets, *self._texts])
        elif request.target in self._texts:
            request.requestor.change_property(
                prop, request.target, 8, self._texts[request.target])
        else:
            prop = X.NONE
        request.requestor.send_event(xevent.SelectionNotify(
            time=request.time, requestor=request.requestor,
            selection=request.selection, target=request.target,
            property=prop), event_mask=0)
        self._dpy.flush()


def pasted_text(display_name, timeout=5):
    """What a paste into another program gets from CLIPBOARD now, as text;
    None when nobody holds it or the holder gives no text."""
    dpy = xdisplay.Display(display_name)
    try:
        atom = dpy.intern_atom
        clipboard, utf8 = atom("CLIPBOARD"), atom("UTF8_STRING")
        into = atom("REELHAVEN_E2E_PASTE")
        window = dpy.screen().root.create_window(0, 0, 1, 1, 0,
                                                 X.CopyFromParent)
        if dpy.get_selection_owner(clipboard) == X.NONE:
            return None
        window.convert_selection(clipboard, utf8, into, X.CurrentTime)
        dpy.flush()

        def answered():
            while dpy.pending_events():
                event = dpy.next_event()
                if event.type == X.SelectionNotify:
                    return event
            select.select([dpy.fileno()], [], [], 0.05)
            return None
        notify = wait_for(answered, timeout, "the clipboard's owner to answer")
        if notify.property == X.NONE:
            return None
        prop = window.get_full_property(into, X.AnyPropertyType)
        return bytes(prop.value).decode("utf-8") if prop is not None else None
    finally:
        dpy.close()
