#!/usr/bin/python3
"""What a screen reader does to the program, over AT-SPI: reads, presses, edits and focuses its
controls by their accessible names.

Usage: assistive.py PID describe NAME     the description of the control's first action
       assistive.py PID press NAME        does the control's first action
       assistive.py PID text NAME         the control's text
       assistive.py PID settext NAME TEXT sets the control's text
       assistive.py PID focus NAME        asks for the focus on the control
Exits 1 with a message when the program or the control is not found.
"""
import sys
import time

import pyatspi


def application(pid):
    # The program registers with the accessibility bus a moment after its window appears.
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:  # an application that went away while listed
                continue
        time.sleep(0.2)
    sys.exit(f"no accessible application with pid {pid}")


def control(app, name):
    found = pyatspi.findDescendant(app, lambda a: a is not None and a.name == name)
    if found is None:
        sys.exit(f"no accessible control named {name!r}")
    return found


def main():
    pid, command, name = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    target = control(application(pid), name)
    if command == "describe":
        print(target.queryAction().getDescription(0))
    elif command == "press":
        target.queryAction().doAction(0)
    elif command == "text":
        text = target.queryText()
        print(text.getText(0, text.characterCount))
    elif command == "settext":
        target.queryEditableText().setTextContents(sys.argv[4])
    elif command == "focus":
        target.queryComponent().grabFocus()
    else:
        sys.exit(f"unknown command {command!r}")


if __name__ == "__main__":
    main()
