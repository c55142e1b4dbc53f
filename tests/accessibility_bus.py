"""Starts the program and drives it through the accessibility bus, as a
screen reader would, and checks what it hears.

Types a degree text into the text box, presses the judge button by its
action, and waits for the two events of a graphical verdict: the picture's
description changes to the graph in words, and a notification carrying the
verdict is shown. Then a text that is not graphical: the not-graphical box
appears as an alert, and the picture keeps its description.
Exits 0 when all of it was heard, 1 otherwise.

    accessibility_bus.py PROGRAM LOG     (the program's output goes to LOG)
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))

import pyatspi                  # noqa: E402
from accessible_tree import application, deliver_events, find, wait_for   # noqa: E402

# The program's start, slow in the sanitizer build, and each answer it owes.
START_SECONDS = 60
ANSWER_SECONDS = 20
VERDICT = "グラフが存在します。頂点 4 個、辺 4 本。"
DRAWN = "頂点 4 個、辺 4 本：A–B, A–C, B–C, C–D。"
JUDGE = "判定 (J)"
# The text box's name holds its visible caption, which a pupil may speak
# to voice control.
EDIT_NAME = "各頂点の次数の列 （26個以下）"

heard = []
failures = []


def on_event(event):
    try:
        source = event.source
        heard.append((event.type, source.getRoleName(), source.name, event.detail1,
                      source.description if "description" in event.type else ""))
    except Exception:
        pass


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def judge(app, text):
    box = find(app, lambda o: o.getRole() == pyatspi.ROLE_TEXT and o.name == EDIT_NAME)
    box.queryEditableText().setTextContents(text)
    button = find(app, lambda o: o.name == JUDGE)
    action = button.queryAction()
    action.doAction(0)


def description_change_heard():
    return any(t.startswith("object:property-change:accessible-description") and n == "グラフの図" and d == DRAWN
               for t, r, n, _, d in heard)


def verdict_heard():
    return any(t.startswith("object:state-changed:showing") and r == "notification" and n == VERDICT and shown == 1
               for t, r, n, shown, _ in heard)


def alert_shown(app):
    return (any(r == "alert" for _, r, _, _, _ in heard) or
            find(app, lambda o: o.getRole() == pyatspi.ROLE_ALERT) is not None)


def scenario():
    app = application(lambda o: o.name == JUDGE, START_SECONDS)
    if app is None:
        check(False, "the program is on the accessibility bus")
        return
    window = find(app, lambda o: o.getRole() in (pyatspi.ROLE_WINDOW, pyatspi.ROLE_FRAME))
    check(window is not None and window.name.strip().endswith("の判定法"), "the main window is a window named by its caption")
    box = find(app, lambda o: o.getRole() == pyatspi.ROLE_TEXT and o.name == EDIT_NAME)
    labels = [target.name for relation in box.getRelationSet()
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
    check(any("各頂点の次数の列" in label for label in labels), "the text box is labelled by the caption: %r" % labels)
    picture = find(app, lambda o: o.name == "グラフの図")
    check(picture is not None and picture.description == "まだグラフは描かれていません。",
          "the picture says that nothing is drawn yet")

    judge(app, "2 2 3 1")
    wait_for(lambda: picture.description == DRAWN and description_change_heard() and verdict_heard(), ANSWER_SECONDS)
    check(picture.description == DRAWN, "the picture's description is the graph: %r" % picture.description)
    check(description_change_heard(), "the description's change was heard")
    check(verdict_heard(), "a notification with the verdict was shown")

    heard.clear()
    judge(app, "3 3 1 1")
    wait_for(lambda: alert_shown(app), ANSWER_SECONDS)
    # Whatever the program sent before the box came has come by now, ahead
    # of the answer that found the box.
    deliver_events()
    check(alert_shown(app), "the not-graphical box is an alert")
    check(picture.description == DRAWN, "the picture keeps the last graph in words")
    check(not any(r == "notification" for _, r, _, _, _ in heard), "no verdict notification for a box")


def main():
    program, log = sys.argv[1:3]
    # Listening before the program starts: at its start it asks the bus
    # which events anyone listens to.
    for kind in ("object:state-changed:showing", "object:property-change:accessible-description",
                 "window:create", "object:state-changed:visible"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    with open(log, "w") as output:
        running = subprocess.Popen([program], stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT)
    try:
        scenario()
    finally:
        running.terminate()
        try:
            running.wait(timeout=10)
        except subprocess.TimeoutExpired:
            running.kill()
    if failures:
        print("heard:", *heard, sep="\n  ", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
