"""Drives the running program through the accessibility bus, as a screen
reader would, and checks what it hears.

Types a degree text into the text box, presses the judge button by its
action, and waits for the two events of a graphical verdict: the picture's
description changes to the graph in words, and a notification carrying the
verdict is shown. Then a text that is not graphical: the not-graphical box
appears as an alert, and the picture keeps its description.
Exits 0 when all of it was heard, 1 otherwise.
"""

import sys

import pyatspi
from gi.repository import GLib

TIMEOUT_MS = 20000
VERDICT = "グラフが存在します。頂点 4 個、辺 4 本。"
DRAWN = "頂点 4 個、辺 4 本：A–B, A–C, B–C, C–D。"

heard = []
failures = []


def find(root, predicate, depth=0):
    if root is None or depth > 12:
        return None
    try:
        if predicate(root):
            return root
        for index in range(root.childCount):
            found = find(root.getChildAtIndex(index), predicate, depth + 1)
            if found is not None:
                return found
    except Exception:
        pass
    return None


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and find(app, lambda o: o.name == "判定 (J)") is not None:
            return app
    return None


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
    box = find(app, lambda o: o.getRole() == pyatspi.ROLE_TEXT and o.name == "次数の列")
    box.queryEditableText().setTextContents(text)
    button = find(app, lambda o: o.name == "判定 (J)")
    action = button.queryAction()
    action.doAction(0)


def scenario():
    app = application()
    if app is None:
        check(False, "the program is on the accessibility bus")
        pyatspi.Registry.stop()
        return False
    window = find(app, lambda o: o.getRole() in (pyatspi.ROLE_WINDOW, pyatspi.ROLE_FRAME))
    check(window is not None and window.name.strip().endswith("の判定法"), "the main window is a window named by its caption")
    box = find(app, lambda o: o.getRole() == pyatspi.ROLE_TEXT and o.name == "次数の列")
    labels = [target.name for relation in box.getRelationSet()
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
    check(any("各頂点の次数の列" in label for label in labels), "the text box is labelled by the caption: %r" % labels)
    picture = find(app, lambda o: o.name == "グラフの図")
    check(picture is not None and picture.description == "まだグラフは描かれていません。",
          "the picture says that nothing is drawn yet")

    judge(app, "2 2 3 1")

    def after_graphical():
        check(picture.description == DRAWN, "the picture's description is the graph: %r" % picture.description)
        check(any(t.startswith("object:property-change:accessible-description") and n == "グラフの図" and d == DRAWN
                  for t, r, n, _, d in heard), "the description's change was heard")
        check(any(t.startswith("object:state-changed:showing") and r == "notification" and n == VERDICT and shown == 1
                  for t, r, n, shown, _ in heard), "a notification with the verdict was shown")
        heard.clear()
        judge(app, "3 3 1 1")
        GLib.timeout_add(1500, after_not_graphical)
        return False

    def after_not_graphical():
        check(any(r == "alert" for _, r, _, _, _ in heard) or
              find(app, lambda o: o.getRole() == pyatspi.ROLE_ALERT) is not None,
              "the not-graphical box is an alert")
        check(picture.description == DRAWN, "the picture keeps the last graph in words")
        check(not any(r == "notification" for _, r, _, _, _ in heard), "no verdict notification for a box")
        pyatspi.Registry.stop()
        return False

    GLib.timeout_add(1500, after_graphical)
    return False


def main():
    for kind in ("object:state-changed:showing", "object:property-change:accessible-description",
                 "window:create", "object:state-changed:visible"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    GLib.timeout_add(500, scenario)
    GLib.timeout_add(TIMEOUT_MS, lambda: (failures.append("timed out"), pyatspi.Registry.stop()))
    pyatspi.Registry.start()
    if failures:
        print("heard:", *heard, sep="\n  ", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
