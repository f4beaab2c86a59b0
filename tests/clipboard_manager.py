#!/usr/bin/python3
"""A clipboard manager for the real-display tier: it takes over the clipboard's text when a
program that owns it asks it to (the SAVE_TARGETS handover of the freedesktop clipboard
manager protocol) and serves that text from then on. It prints "ready" once it owns the
CLIPBOARD_MANAGER selection and "saved" once it holds a handed-over text."""
import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event

d = display.Display()
# A requestor may be gone by the time it is answered.
d.set_error_handler(lambda *args: None)
window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
atom = lambda name: d.intern_atom(name)
MANAGER, SAVE_TARGETS, CLIPBOARD = atom("CLIPBOARD_MANAGER"), atom("SAVE_TARGETS"), atom("CLIPBOARD")
TARGETS, UTF8, INCOMING = atom("TARGETS"), atom("UTF8_STRING"), atom("_RECHENBLATT_SAVED")

window.set_selection_owner(MANAGER, X.CurrentTime)
d.flush()
print("ready", flush=True)
saved = None


def reply(request, prop):
    notify = event.SelectionNotify(time=request.time, requestor=request.requestor,
                                   selection=request.selection, target=request.target,
                                   property=prop)
    request.requestor.send_event(notify)
    d.flush()


def fetch_text():
    # Asked while the owner waits for our answer; it serves the request in its wait.
    window.convert_selection(CLIPBOARD, UTF8, INCOMING, X.CurrentTime)
    d.flush()
    while True:
        e = d.next_event()
        if e.type == X.SelectionNotify and e.requestor == window:
            if e.property == X.NONE:
                return None
            prop = window.get_full_property(INCOMING, X.AnyPropertyType)
            return bytes(prop.value) if prop else None


while True:
    e = d.next_event()
    if e.type != X.SelectionRequest:
        continue
    if e.selection == MANAGER and e.target == SAVE_TARGETS:
        text = fetch_text()
        reply(e, e.property)
        if text is not None:
            saved = text
            window.set_selection_owner(CLIPBOARD, X.CurrentTime)
            d.flush()
            print("saved", flush=True)
    elif e.selection == CLIPBOARD and saved is not None:
        if e.target == TARGETS:
            e.requestor.change_property(e.property, Xatom.ATOM, 32, [TARGETS, UTF8])
            reply(e, e.property)
        elif e.target in (UTF8, Xatom.STRING):
            e.requestor.change_property(e.property, e.target, 8, saved)
            reply(e, e.property)
        else:
            reply(e, X.NONE)
    else:
        reply(e, X.NONE)
