#!/usr/bin/python3
"""The text of the first control named NAME that any program shows assistive technology, over
AT-SPI; exits 1 when there is none.

Usage: accessible_text.py NAME
"""
import sys

import pyatspi


def main():
    name = sys.argv[1]
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        try:
            found = pyatspi.findDescendant(app, lambda a: a is not None and a.name == name)
        except Exception:  # a program that went away while it was searched
            continue
        if found is not None:
            text = found.queryText()
            print(text.getText(0, text.characterCount))
            return
    sys.exit("no accessible control named %r" % name)


if __name__ == "__main__":
    main()
