"""Debian's Orca reads the desktop program, on the virtual display and the
accessibility bus that program_on_accessibility_bus.sh starts: the keys go
through the display (xdotool), as a pupil's do, and what Orca says is read
from its debug log (support/screen_reader.py). The accessibility bus only
watches what the text box holds.

- As the window comes up, Orca names the text box by its caption, with its
  description, and the digits typed reach it;
- Alt+J: the verdict; Tab: each button by its name;
- the not-graphical box and the error box: their texts, and the text box
  named again once each is closed;
- the process listing, given the focus by Tab, read line by line.
Exits 0 when all of it was heard, 1 otherwise.

    orca_desktop.py PROGRAM LOG     (the program's output goes to LOG)
"""

import os
import pathlib
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))

import pyatspi                  # noqa: E402
from accessible_tree import application, find   # noqa: E402
from screen_reader import Orca, keys, lines_read_down, type_text  # noqa: E402

NAME = "各頂点の次数の列 （26個以下）"
DESCRIPTION = "0 から 26 までの整数を空白で区切って、26 個まで"
BUTTONS = ["判定 (J)", "表示切替 (D)", "説明表示 (H)", "終了 (X)"]
VERDICT = "グラフが存在します。頂点 5 個、辺 5 本。"
BOXES = (("the not-graphical box", "3 3", "ｎｏｔ Ｇｒａｐｈｉｃａｌ"),
         ("the error box", "27", "範囲チェックエラー"))

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def until(condition, seconds):
    deadline = time.monotonic() + seconds
    while not condition() and time.monotonic() < deadline:
        time.sleep(0.1)
    return condition()


def scenario(orca):
    app = application(lambda o: o.name == NAME, 60)
    if app is None:
        check(False, "the program is on the accessibility bus")
        return
    box = find(app, lambda o: o.getRole() == pyatspi.ROLE_TEXT and o.name == NAME)
    text = box.queryText()
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "の判定法"],
                            capture_output=True, text=True, check=True).stdout.split()[-1]
    # The window is given the focus as a pupil comes back to it from
    # another: Orca, started before the program, may have missed the first.
    other = subprocess.Popen(["xmessage", "-geometry", "200x60+900+700", "another window"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        other_window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class", "xmessage"],
                                      capture_output=True, text=True, check=True).stdout.split()[-1]
        subprocess.run(["xdotool", "windowfocus", "--sync", other_window], check=True)
        time.sleep(1)
        since = orca.mark()
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    finally:
        other.kill()
        other.wait()
    check(orca.heard(NAME, since, 30), "Orca names the text box by its caption as the window comes up")
    check(orca.heard(DESCRIPTION, since, 5), "and reads its description")

    keys("ctrl+a")
    type_text("3 2 2 2 1")
    check(until(lambda: text.getText(0, -1) == "3 2 2 2 1", 10),
          "the digits typed reach the text box: %r" % text.getText(0, -1))

    since = orca.mark()
    keys("alt+j")
    check(orca.heard(VERDICT, since), "Orca reads the verdict after 判定")

    # Tab through the window until the text box again: every button's name.
    reached = set()
    for _ in range(len(BUTTONS) + 4):
        since = orca.mark()
        keys("Tab")
        try:
            said = "".join(orca.wait_said(lambda s: "push button" in s or "text" in s, since, 10, "a control"))
        except AssertionError as error:
            print("     %s" % error)
            break
        reached.update(name for name in BUTTONS if name in said)
        if NAME in said:
            break
    for name in BUTTONS:
        check(name in reached, "Orca says %s as Tab reaches it" % name)
    check(box.getState().contains(pyatspi.STATE_FOCUSED), "Tab comes back to the text box")

    for name, typed, said in BOXES:
        keys("ctrl+a")
        type_text(typed)
        since = orca.mark()
        keys("alt+j")
        check(orca.heard(said, since), "Orca reads the text of %s: %s" % (name, said))
        since = orca.mark()
        keys("Return")
        check(orca.heard(NAME, since), "after %s, the text box is named again" % name)
        # What to type instead: the text box's description, read with it.
        check(orca.heard(DESCRIPTION, since, 5), "and its description read: what to type")

    # The process listing, given the focus by Tab after a judgement, read
    # line by line as the cursor goes down, each line on its own.
    keys("ctrl+a")
    type_text("3 2 2 2 1")
    keys("alt+j", "alt+d")
    since = orca.mark()
    keys("Tab", "Tab")
    check(orca.heard("判定の過程", since), "Tab gives the process listing the focus, and Orca names it")
    listing = find(app, lambda o: o.getRole() == pyatspi.ROLE_TEXT and o.name == "判定の過程")
    lines = listing.queryText().getText(0, -1).split("\n")
    for line, alone, said in lines_read_down(orca, lines):
        check(alone, "Down: Orca reads line %d of the listing on its own: %s" % (line + 1, said[-3:]))


def main():
    program, log = sys.argv[1:3]
    work = pathlib.Path(tempfile.mkdtemp(prefix="hh-orca-desktop-"))
    orca = Orca(work)
    running = None
    try:
        with open(log, "w") as output:
            running = subprocess.Popen([program], stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT)
        scenario(orca)
    finally:
        if running:
            running.terminate()
            try:
                running.wait(timeout=10)
            except subprocess.TimeoutExpired:
                running.kill()
        orca.close()
    if failures:
        print("Orca said:", *orca.said()[-40:], sep="\n  ", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
