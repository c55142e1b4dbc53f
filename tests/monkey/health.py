"""The health check: close what the actions left open, judge a known text,
and hold what the window shows against what it must show."""

import time

import expectations
import window as window_module
import xserver

# Put into the process listing before a judgement, which clears it first:
# once the marker has gone, the judgement has run.
MARKER = "(monkey: not judged yet)"

# A box takes a moment to close after its key; the program must have closed
# it within the hang limit.
CLOSE_KEYS = ["Return", "Escape", "space", "KP_Enter"]


class Failure(Exception):
    pass


class HealthCheck:
    def __init__(self, monkey, rng, hang_seconds, screenshots=None):
        self.monkey = monkey
        self.rng = rng
        self.hang_seconds = hang_seconds
        self.screenshots = screenshots
        self.checked = {"graphical": 0, "not graphical": 0, "error": 0}
        self.boxes_closed = 0   # left open by the actions, closed here
        self.boxes_judged = 0   # opened by the checks' own judgements
        self.stacked = 0        # times two or more boxes stood open at once

    @property
    def judgements(self):
        return sum(self.checked.values())

    def run(self, label):
        rng = self.rng
        text = expectations.known_text(rng)
        by_paste = rng.random() < 0.3
        judge_by = rng.choice(["alt+j", "alt+j", "button"])
        close_by = rng.choice(CLOSE_KEYS + ["click"])
        self.monkey.history.append("      health check: judge %r, %s, by %s, close by %s" % (
            text[:60], "pasted" if by_paste else "typed", judge_by, close_by))
        self.monkey.settle()
        self.enter(text, by_paste or not all(self.monkey.keyboard.typeable(c) for c in text))
        self.judge(text, judge_by, close_by, label)

    # -- Leftovers ------------------------------------------------------------

    def close_leftovers(self):
        """Closes the boxes and menus that the actions left open, with Escape
        and, should that not do, a click on a box's button, as a user would;
        fails when one stays open."""
        monkey = self.monkey
        window = monkey.window
        # A menu or box that the last action asked for may still be on its way.
        window.pump(0.2)
        end = time.monotonic() + self.hang_seconds
        # A box that the program has opened but openbox has not yet put on
        # the screen: openbox reads the keyboard map again at every change,
        # and typing a long text of characters the map lacks changes it at
        # every character, so it may fall far behind. That is waited for,
        # as long as the program itself answers, and the keys and clicks then
        # have their full time.
        unmapped_end = time.monotonic() + max(60, 12 * self.hang_seconds)
        attempts = 0
        while True:
            boxes = window.boxes()
            others = [w for w in xserver.visible_windows(monkey.app.pid) if w != monkey.main_window]
            if not boxes and not others:
                return
            if attempts == 0:
                self.boxes_closed += len(boxes)
                if len(boxes) > 1:
                    self.stacked += 1
                    monkey.history.append("      (%d boxes open at once)" % len(boxes))
            if boxes and not others and time.monotonic() < unmapped_end:
                # Asking for the boxes above was the question it answers.
                end = max(end, time.monotonic() + self.hang_seconds)
            if time.monotonic() > end:
                where = ", ".join("%s at %s" % (hex(w), xserver.client_geometry(w)) for w in others) or "none"
                raise Failure("left open after the health check tried to close it: %s (the program's other "
                              "windows on the screen: %s)" % (
                                  ", ".join(repr(text) for _, text in boxes) or "no box", where))
            # Escape on each in turn: where boxes stand one over the other,
            # only the top one takes keys.
            for other in others or [None]:
                if other is not None:
                    xserver.ask_to_activate(other)
                    window.pump(0.1)
                xserver.key("Escape")
            if attempts >= 2:
                for box, _ in boxes:
                    self.click_button_of(box)
            attempts += 1
            window.pump(0.2)

    def click_button_of(self, box):
        """Clicks the box's button where it is on the screen; whether it was."""
        window = self.monkey.window
        try:
            button = window.box_button(box)
            place = window.extents(button) if button is not None else None
        except Exception as error:
            if window_module.gone(error):
                return False   # it has closed meanwhile
            raise
        if place is None:
            return False
        point = (place[0] + place[2] // 2, place[1] + place[3] // 2)
        if not self.monkey.on_screen(point):
            return False
        xserver.click(*point)
        return True

    # -- Entering the text ------------------------------------------------------

    def enter(self, text, by_paste):
        monkey = self.monkey
        window = monkey.window
        for attempt in range(3):
            self.close_leftovers()
            xserver.activate(monkey.main_window)
            window.focus_edit()
            end = time.monotonic() + self.hang_seconds
            while not window.focused(window.edit) and time.monotonic() < end:
                window.pump(0.05)
            if by_paste:
                monkey.clipboard.set("clipboard", text.encode())
                xserver.key("ctrl+a", "ctrl+v")
            else:
                xserver.key("ctrl+a", "BackSpace")
                monkey.keyboard.type(text)
            if self.wait_for_text(text):
                return
        raise Failure("the text box does not show the known text %r after %s it three times; it shows %r" % (
            text, "pasting" if by_paste else "typing", window.edit_text()[:200]))

    def wait_for_text(self, text):
        """Whether the text box comes to show the text. The program may be
        slow to take in what is typed while its box holds a huge text; it
        is hung only when it does not answer at all (Window.ask)."""
        window = self.monkey.window
        end = time.monotonic() + max(30, 6 * self.hang_seconds)
        while time.monotonic() < end:
            # Qt counts the text's length in UTF-16 code units.
            if window.ping() == len(text.encode("utf-16-le")) // 2 and window.edit_text() == text:
                return True
            window.pump(0.05)
        return False

    # -- Judging ----------------------------------------------------------------

    def judge(self, text, judge_by, close_by, label):
        monkey = self.monkey
        window = monkey.window
        outcome = expectations.expected_outcome(text)
        matrix_before = window.text_of(window.matrix)
        description_before = window.picture_description()
        verdicts_before = window.verdicts_heard
        window.set_text(window.process, MARKER)

        self.press_judge(judge_by)
        end = time.monotonic() + self.hang_seconds
        while True:
            process = window.text_of(window.process)
            if process != MARKER:
                break
            if time.monotonic() > end:
                raise Failure("judging %r by %s: nothing changed within %.0f s" % (text, judge_by, self.hang_seconds))
            window.pump(0.05)
        boxes = window.boxes()
        if self.screenshots:
            xserver.screenshot("%s/check-%s.png" % (self.screenshots, label))

        problems = []
        box_text = boxes[0][1] if boxes else None
        if outcome.kind == "graphical":
            if boxes:
                problems.append("a box %r for a graphical text" % box_text)
            listing = expectations.Listing(outcome)
            problems += listing.check_process(process)
            if not problems:
                problems += listing.check_matrix(window.text_of(window.matrix))
                description = window.picture_description()
                if description != listing.description():
                    problems.append("the picture's description %r, expected %r" % (description, listing.description()))
                problems += self.verdict_heard(listing.verdict(), verdicts_before)
        else:
            expected_box = expectations.NOT_GRAPHICAL_TEXT if outcome.kind == "not graphical" else outcome.message
            if box_text != expected_box:
                problems.append("the box says %r, expected %r" % (box_text, expected_box))
            if outcome.kind == "error":
                if process != "":
                    problems.append("the process listing is %r, expected empty after an error" % process[:300])
            else:
                problems += expectations.Listing(outcome).check_process(process)
            if window.text_of(window.matrix) != matrix_before:
                problems.append("the adjacency listing changed without a graphical verdict")
            if window.picture_description() != description_before:
                problems.append("the picture changed without a graphical verdict")
        if problems:
            raise Failure("judging %r (%s): %s" % (text, outcome, "; ".join(problems)))
        self.checked[outcome.kind] += 1
        if boxes:
            self.boxes_judged += 1
            self.close_box(boxes[0][0], close_by)

    def press_judge(self, judge_by):
        window = self.monkey.window
        if judge_by == "button":
            box = window.extents(window.buttons["J"])
            if box is not None and self.monkey.on_screen((box[0] + box[2] // 2, box[1] + box[3] // 2)):
                xserver.click(box[0] + box[2] // 2, box[1] + box[3] // 2)
                return
        xserver.key("alt+j")

    def await_box_focus(self):
        """Waits until a box has the keyboard: a key pressed while the window
        manager has yet to give it the focus goes to the main window, which
        the box blocks, and no user presses a key on a box not yet seen."""
        monkey = self.monkey
        end = time.monotonic() + self.hang_seconds
        while True:
            active = xserver.active_window()
            if active is not None and active != monkey.main_window and active in xserver.visible_windows(monkey.app.pid):
                return
            if time.monotonic() > end:
                raise Failure("the box did not get the keyboard focus within %.0f s (the active window: %s)" % (
                    self.hang_seconds, hex(active or 0)))
            monkey.window.pump(0.05)

    def verdict_heard(self, verdict, before):
        window = self.monkey.window
        end = time.monotonic() + self.hang_seconds
        while time.monotonic() < end:
            window.pump(0.05)
            if window.verdicts_heard > before and window.last_verdict == verdict:
                return []
        return ["the verdict %r was not announced (last heard: %r)" % (verdict, window.last_verdict)]

    def close_box(self, box, close_by):
        window = self.monkey.window
        if close_by != "click":
            self.await_box_focus()
        if close_by == "click":
            if not self.click_button_of(box):
                xserver.key("Return")
        else:
            xserver.key(close_by)
        end = time.monotonic() + self.hang_seconds
        while window.boxes():
            if time.monotonic() > end:
                others = [w for w in xserver.visible_windows(self.monkey.app.pid) if w != self.monkey.main_window]
                raise Failure("the box stayed open after %s (the active window: %s; the program's main window: %s, "
                              "its other windows: %s)" % (
                                  close_by, hex(xserver.active_window() or 0), hex(self.monkey.main_window),
                                  ", ".join(hex(w) for w in others) or "none"))
            window.pump(0.05)
