"""Drives the program on a Wayland compositor through the accessibility bus
and reads what the program asked of the compositor (WAYLAND_DEBUG=client).

Checks that the program runs natively and judges; that the not-graphical
box and the error box are each a child window of the main window in the
protocol (xdg_toplevel.set_parent), so that the compositor keeps them above
it; that the box has the keyboard while it is up; and that, once it is
closed, the focus is back in the text box and the window judges again.
Ends by pressing the quit button.
Usage: boxes_on_wayland.py protocol-log [screenshot-prefix]
With a prefix, and weston-screenshooter at hand, the screen is saved while
each box is up, as prefix-<box>.png, to be looked at.
Exits 0 when all of it was seen, 1 otherwise.
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

from accessibility_bus import DRAWN, JUDGE, check, failures, judge
from accessible_tree import application, find

DEADLINE_S = 20
# The caption of the main window, and the application title that captions
# the boxes.
MAIN_TITLE = " " * 62 + "Ｈａｖｅｌ－Ｈａｋｉｍｉ の判定法"
BOX_TITLE = "Ｈａｖｅｌ-Ｈａｋｉｍｉ の判定法"

# Each box: the text judged, what the box says, and a graphical text judged
# after it is closed, with the picture's description that it draws.
BOXES = [
    ("not-graphical", "3 3 1 1", "\n\u3000\u3000ｎｏｔ Ｇｒａｐｈｉｃａｌ\u3000\u3000\n", "1 1", "頂点 2 個、辺 1 本：A–B。"),
    ("error", "27", "範囲チェックエラー.", "2 2 3 1", DRAWN),
]


def wait_until(condition, seconds=DEADLINE_S):
    """Polls condition, letting the accessibility library take in its
    events, until it holds or the time is up. Returns its last value."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        try:
            value = condition()
        except Exception:
            value = None
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def toplevels(log):
    """The program's top-level windows in the order it made them, from the
    protocol log: each a dictionary with its object id, title, parent (the
    object id it was given in set_parent, or None) and whether it is gone."""
    made = []
    live = {}
    with open(log, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            request = re.search(r"-> (\w+)@(\d+)\.(\w+)\((.*)\)$", line)
            if request is None:
                continue
            interface, number, name, arguments = request.groups()
            if interface == "xdg_surface" and name == "get_toplevel":
                toplevel = {"id": re.search(r"xdg_toplevel@(\d+)", arguments).group(1),
                            "title": None, "parent": None, "gone": False}
                made.append(toplevel)
                live[toplevel["id"]] = toplevel
            elif interface == "xdg_toplevel" and number in live:
                toplevel = live[number]
                if name == "set_title":
                    toplevel["title"] = arguments.strip('"')
                elif name == "set_parent":
                    parent = re.search(r"xdg_toplevel@(\d+)", arguments)
                    toplevel["parent"] = parent.group(1) if parent else None
                elif name == "destroy":
                    toplevel["gone"] = True
                    del live[number]
    return made


def shown(log, title):
    return [t for t in toplevels(log) if t["title"] == title and not t["gone"]]


def has_state(accessible, state):
    return accessible.getState().contains(state)


def alert(app):
    return find(app, lambda o: o.getRole() == pyatspi.ROLE_ALERT and has_state(o, pyatspi.STATE_SHOWING))


def screenshot(prefix, name):
    """Saves the screen as weston's screenshooter sees it (weston --debug)."""
    if not prefix or shutil.which("weston-screenshooter") is None:
        return
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["weston-screenshooter"], cwd=folder, check=False, timeout=DEADLINE_S)
        for shot in glob.glob(os.path.join(folder, "*.png")):
            shutil.move(shot, "%s-%s.png" % (prefix, name))


def scenario(log, prefix):
    app = application(lambda o: o.name == JUDGE, DEADLINE_S)
    if app is None:
        check(False, "the program is on the accessibility bus")
        return
    main = wait_until(lambda: shown(log, MAIN_TITLE))
    check(bool(main) and len(main) == 1, "the main window is a Wayland toplevel: %r" % main)
    if not main:
        return
    main_id = main[0]["id"]
    edit = find(app, lambda o: o.getRole() == pyatspi.ROLE_TEXT and o.name == "各頂点の次数の列 （26個以下）")
    picture = find(app, lambda o: o.name == "グラフの図")
    check(wait_until(lambda: has_state(edit, pyatspi.STATE_FOCUSED)), "the text box has the focus at the start")

    judge(app, "2 2 3 1")
    check(wait_until(lambda: picture.description == DRAWN), "it judges: %r" % picture.description)

    for name, text, says, then, drawn in BOXES:
        judge(app, text)
        box = wait_until(lambda: alert(app))
        check(box is not None, "the %s box is shown" % name)
        if box is None:
            return
        check(find(box, lambda o: o.getRole() == pyatspi.ROLE_LABEL and o.name == says) is not None,
              "the %s box says %r" % (name, says))
        made = wait_until(lambda: shown(log, BOX_TITLE))
        check(bool(made) and len(made) == 1 and made[0]["parent"] == main_id,
              "the %s box is a child of the main window, xdg_toplevel@%s: %r" % (name, main_id, made))
        check(wait_until(lambda: has_state(box, pyatspi.STATE_ACTIVE)), "the %s box has the keyboard" % name)
        screenshot(prefix, name)

        ok = find(box, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "OK")
        ok.queryAction().doAction(0)
        check(wait_until(lambda: alert(app) is None and not shown(log, BOX_TITLE)), "the %s box closes" % name)
        check(wait_until(lambda: has_state(edit, pyatspi.STATE_FOCUSED)),
              "the focus is back in the text box after the %s box" % name)
        judge(app, then)
        check(wait_until(lambda: picture.description == drawn),
              "the window judges again after the %s box: %r" % (name, picture.description))

    find(app, lambda o: o.name == "終了 (X)").queryAction().doAction(0)


def main():
    scenario(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
