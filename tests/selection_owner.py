#!/usr/bin/python3
"""Prints the window that owns the named X selection, or 0."""
import sys

from Xlib import display

d = display.Display()
owner = d.get_selection_owner(d.intern_atom(sys.argv[1]))
print(getattr(owner, "id", owner))
