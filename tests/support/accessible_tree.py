"""The program as a screen reader meets it on the accessibility bus: its
application among the desktop's, its controls found in its tree, and the
events it sends, delivered to their listeners. Shared by the test of the
accessibility bus and the monkey test.
"""

import time

import pyatspi
from gi.repository import GLib


def find(root, predicate, depth=0):
    """The first object in the tree below root, root included, for which
    the predicate holds; None when there is none. An object that goes away
    while it is asked about raises, as the bus says so."""
    if root is None or depth > 12:
        return None
    if predicate(root):
        return root
    for index in range(root.childCount):
        found = find(root.getChildAtIndex(index), predicate, depth + 1)
        if found is not None:
            return found
    return None


def application(predicate, seconds):
    """Waits for the application on the desktop that holds an object for
    which the predicate holds, and returns it; None when none appears
    within the given seconds. Applications that do not answer are passed
    over."""
    end = time.monotonic() + seconds
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            try:
                app = desktop.getChildAtIndex(index)
                if app is not None and find(app, predicate) is not None:
                    return app
            except Exception:
                continue
        if time.monotonic() >= end:
            return None
        time.sleep(0.2)


def deliver_events():
    """Hands the events that have come from the bus to their listeners."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(condition, seconds):
    """Delivers events until the condition holds; whether it did within the
    given seconds."""
    end = time.monotonic() + seconds
    while True:
        deliver_events()
        if condition():
            return True
        if time.monotonic() >= end:
            return False
        time.sleep(0.02)
