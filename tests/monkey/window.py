"""The program's window as the accessibility bus shows it, as a screen reader
meets it: its controls by their names, the text of the listings, the boxes,
and the events that tell of a verdict or a box.

Every question goes to the program and waits for its answer; one that gets
none within the hang limit raises Hang.
"""

import re
import time

import pyatspi
from gi.repository import Atspi

from accessible_tree import application, deliver_events, find

EDIT_NAME = "各頂点の次数の列 （26個以下）"
PROCESS_NAME = "判定の過程"
MATRIX_NAME = "隣接行列"
PICTURE_NAME = "グラフの図"
# The buttons are named by their captions without the accelerator's "&":
# "判定 (J)". The quit button is found by its letter.
BUTTON_CAPTION = re.compile(r"\(([A-Z])\)$")
QUIT_LETTER = "X"


class Hang(Exception):
    pass


class Gone(Exception):
    pass


def gone(error):
    """Whether an error says that the object asked about no longer exists, as
    a box that closed while it was being asked about."""
    said = str(error)
    return "No such object" in said or "Unknown object" in said or "not exist" in said


def children(parent):
    """The parent's children that still exist."""
    found = []
    for index in range(parent.childCount):
        try:
            child = parent.getChildAtIndex(index)
            if child is not None:
                child.getRole()
                found.append(child)
        except Exception as error:
            if not gone(error):
                raise
    return found


def control_name(control):
    try:
        return control.name or control.getRoleName()
    except Exception:
        return "a control"


class Window:
    def __init__(self, hang_seconds):
        self.hang_seconds = hang_seconds
        # A call to the program that gets no answer within the limit fails
        # with a time-out instead of waiting.
        Atspi.set_timeout(int(hang_seconds * 1000), -1)
        self.app = None
        self.verdicts_heard = 0
        self.boxes_heard = 0
        self.last_verdict = None
        for kind in ("object:state-changed:showing",):
            pyatspi.Registry.registerEventListener(self._on_event, kind)

    # -- Asking the program -------------------------------------------------

    def ask(self, question, what="a question"):
        """Runs one question to the program; Hang if it is not answered in time."""
        start = time.monotonic()
        try:
            answer = question()
        except Exception as error:
            elapsed = time.monotonic() - start
            said = str(error).lower()
            if elapsed >= self.hang_seconds or "timed out" in said or "noreply" in said or "hung" in said:
                raise Hang("no answer to %s on the accessibility bus for %.1f s (%s)" % (what, elapsed, error))
            raise
        elapsed = time.monotonic() - start
        if elapsed >= self.hang_seconds:
            raise Hang("the answer to %s on the accessibility bus took %.1f s" % (what, elapsed))
        return answer

    def pump(self, seconds=0.0):
        """Lets the events the program sent reach their listeners."""
        end = time.monotonic() + seconds
        while True:
            deliver_events()
            if time.monotonic() >= end:
                return
            time.sleep(0.01)

    def _on_event(self, event):
        try:
            if event.detail1 != 1:
                return
            role = event.source.getRole()
            if role == pyatspi.ROLE_ALERT or role == pyatspi.ROLE_DIALOG:
                self.boxes_heard += 1
            elif role == pyatspi.ROLE_NOTIFICATION:
                self.verdicts_heard += 1
                self.last_verdict = event.source.name
        except Exception:
            pass

    # -- Finding the controls -------------------------------------------------

    def attach(self, seconds):
        """Waits for the program on the bus and finds its controls."""
        self.app = application(lambda o: o.name == EDIT_NAME, seconds)
        if self.app is None:
            raise Gone("the program did not appear on the accessibility bus")
        # Every answer from the program itself: a cached list of children or
        # state can still show a box that has closed.
        self.app.set_cache_mask(Atspi.Cache.NONE)
        self.frame = self.ask(lambda: find(self.app, lambda o: o.getRole() == pyatspi.ROLE_FRAME))
        self.edit = self.ask(lambda: find(self.frame, lambda o: o.getRole() == pyatspi.ROLE_TEXT and o.name == EDIT_NAME))
        self.process = self.ask(lambda: find(self.frame, lambda o: o.name == PROCESS_NAME))
        self.matrix = self.ask(lambda: find(self.frame, lambda o: o.name == MATRIX_NAME))
        self.picture = self.ask(lambda: find(self.frame, lambda o: o.name == PICTURE_NAME))
        self.buttons = {}
        def collect(o):
            if o.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                match = BUTTON_CAPTION.search(o.name)
                if match:
                    self.buttons[match.group(1)] = o
            return False
        self.ask(lambda: find(self.frame, collect))
        missing = [name for name, control in ((EDIT_NAME, self.edit), (PROCESS_NAME, self.process),
                                              (MATRIX_NAME, self.matrix), (PICTURE_NAME, self.picture))
                   if control is None]
        if missing or QUIT_LETTER not in self.buttons:
            raise Gone("controls not found on the accessibility bus: %s" % (missing or ["quit button"]))

    def accelerators(self):
        """The letters of the buttons' accelerators, the quit button's left out."""
        return sorted(letter for letter in self.buttons if letter != QUIT_LETTER)

    # -- Reading ------------------------------------------------------------

    def ping(self):
        """A question the program answers only when its event loop runs."""
        return self.ask(lambda: self.edit.queryText().characterCount, "the text box's length")

    def state(self):
        """What input changes in the window: the lengths of the three texts,
        and the boxes that are open."""
        def read():
            lengths = tuple(control.queryText().characterCount for control in (self.edit, self.process, self.matrix))
            return lengths + (len(self._boxes()),)
        return self.ask(read, "the lengths of the texts")

    def text_of(self, control):
        return self.ask(lambda: control.queryText().getText(0, -1), "the text of " + control_name(control))

    def edit_text(self):
        return self.text_of(self.edit)

    def set_text(self, control, text):
        self.ask(lambda: control.queryEditableText().setTextContents(text), "setting the text of " + control_name(control))

    def picture_description(self):
        self.pump()
        return self.ask(lambda: self.picture.description, "the picture's description")

    def focused(self, control):
        return self.ask(lambda: control.getState().contains(pyatspi.STATE_FOCUSED), "whether %s has the focus" % control_name(control))

    def quit_button_focused(self):
        return self.focused(self.buttons[QUIT_LETTER])

    def focus_edit(self):
        self.ask(lambda: self.edit.queryComponent().grabFocus(), "focusing the text box")

    def extents(self, control):
        """The control's rectangle on the screen, or None when it is not shown."""
        def read():
            if not control.getState().contains(pyatspi.STATE_SHOWING):
                return None
            box = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return (box.x, box.y, box.width, box.height)
        return self.ask(read, "where %s is" % control_name(control))

    def quit_button_extents(self):
        return self.extents(self.buttons[QUIT_LETTER])

    def _boxes(self):
        found = []
        for child in children(self.app):
            try:
                if child.getRole() not in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
                    continue
                if not child.getState().contains(pyatspi.STATE_SHOWING):
                    continue
                texts = [label.name for label in children(child)
                         if label.getRole() == pyatspi.ROLE_LABEL and label.name]
                found.append((child, "\n".join(texts)))
            except Exception as error:
                if not gone(error):
                    raise
        return found

    def boxes(self):
        """The boxes that are open: (box, its text)."""
        return self.ask(self._boxes, "the open boxes")

    def box_button(self, box):
        return self.ask(lambda: find(box, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON), "the box's button")
