"""The random user actions. Each action draws everything it needs from the
seeded generator before it looks at the window, so that the same seed sends
the same actions in the same order, whatever the window did in between.

Two things a user may do are left out, because they end the run rather than
test the program: the quit button (Alt+X, a click on it, or Enter or Space
while it has the focus) and the window manager's close button and Alt+F4.
"""

import xserver
import texts

# Keys that edit or move within a text box or a listing.
EDITING_KEYS = ["BackSpace", "Delete", "Left", "Right", "Up", "Down", "Home", "End", "Page_Up", "Page_Down",
                "shift+Left", "shift+Right", "shift+Home", "shift+End", "ctrl+a", "ctrl+z", "ctrl+shift+z",
                "ctrl+y", "ctrl+c", "ctrl+x", "ctrl+v", "shift+Insert", "ctrl+Left", "ctrl+Right",
                "ctrl+BackSpace", "ctrl+Delete", "Insert", "Menu"]
PRESS_KEYS = ["Return", "KP_Enter", "Escape", "space"]
NAVIGATION_KEYS = ["Tab", "shift+Tab", "Left", "Right", "Up", "Down", "Home", "End", "Page_Up", "Page_Down"]
# At most this many characters outside ASCII in one typed text, all of which
# the keyboard map must hold at once (see xserver.Keyboard). Fixed, so that
# a seed draws the same texts on any machine.
TYPING_PALETTE = 96


class Actions:
    def __init__(self, monkey, rng, big_paste_every):
        self.monkey = monkey
        self.rng = rng
        self.big_paste_every = big_paste_every
        self.table = [
            (14, self.type_text), (8, self.paste), (12, self.accelerator), (6, self.tab),
            (9, self.press), (8, self.edit_keys), (10, self.click_anywhere), (7, self.click_control),
            (5, self.burst), (4, self.resize), (2, self.maximise), (1, self.move),
        ]
        self.counts = {}
        self.current = None

    def next(self):
        """Sends one action; returns what it was, in words."""
        rng = self.rng
        big = rng.random()
        choice = rng.random()
        if self.big_paste_every > 0 and big < 1.0 / self.big_paste_every:
            action = self.big_paste
        else:
            total = sum(weight for weight, _ in self.table)
            mark = choice * total
            for weight, action in self.table:
                mark -= weight
                if mark < 0:
                    break
        name = action.__name__
        self.current = name
        said = action()
        self.counts[name] = self.counts.get(name, 0) + 1
        return said

    # -- Keyboard -----------------------------------------------------------

    def type_text(self):
        text = texts.typing_text(self.rng, TYPING_PALETTE)
        self.monkey.keep_off_quit_button()
        sent = self.monkey.keyboard.type(text, self.monkey.settle, self.monkey.deadline)
        return "type %d characters %s" % (len(sent), shorten(sent))

    def accelerator(self):
        letter = self.rng.choice(self.monkey.window.accelerators())
        xserver.key("alt+" + letter.lower())
        return "Alt+" + letter

    def tab(self):
        keys = [self.rng.choice(["Tab", "shift+Tab"]) for _ in range(self.rng.randint(1, 3))]
        xserver.key(*keys)
        return " ".join(keys)

    def press(self):
        key = self.rng.choice(PRESS_KEYS)
        self.monkey.keep_off_quit_button()
        boxes = len(self.monkey.window.boxes())
        xserver.key(key)
        return "%s (%s)" % (key, "a box open" if boxes else "no box open")

    def edit_keys(self):
        keys = [self.rng.choice(EDITING_KEYS) for _ in range(self.rng.randint(1, 4))]
        xserver.key(*keys)
        return " ".join(keys)

    def burst(self):
        """Rapid presses of one kind: either presses that act (accelerators,
        Enter, Escape, Space, digits) or moves of the focus, never both, so
        that no Tab can bring the focus to the quit button before a press."""
        rng = self.rng
        count = rng.randint(5, 50)
        letters = ["alt+" + letter.lower() for letter in self.monkey.window.accelerators()]
        if rng.random() < 0.6:
            pool = letters * 3 + PRESS_KEYS + ["1", "2", "3", "space", "BackSpace"]
            keys = [rng.choice(pool) for _ in range(count)]
            self.monkey.keep_off_quit_button()
        else:
            keys = [rng.choice(NAVIGATION_KEYS) for _ in range(count)]
        xserver.key(*keys)
        return "burst of %d: %s" % (count, shorten(" ".join(keys)))

    # -- Clipboard ----------------------------------------------------------

    def paste(self):
        rng = self.rng
        roll = rng.random()
        size = rng.randint(1, 200) if roll < 0.6 else rng.randint(1000, 20000) if roll < 0.92 \
            else rng.randint(100_000, 300_000)
        data = texts.paste_bytes(rng, size)
        how = rng.choice(["ctrl+v", "shift+Insert", "middle click"])
        fx, fy = rng.random(), rng.random()
        return self._paste(data, how, fx, fy)

    def big_paste(self):
        rng = self.rng
        data = texts.big_paste_bytes(rng)
        how = rng.choice(["ctrl+v", "shift+Insert", "middle click"])
        fx, fy = rng.random(), rng.random()
        return "1 MB: " + self._paste(data, how, fx, fy)

    def _paste(self, data, how, fx, fy):
        monkey = self.monkey
        if how == "middle click":
            monkey.clipboard.set("primary", data)
            point = monkey.point_in_window(fx, fy)
            if point is None:
                return "paste %d bytes by middle click: the window is off the screen" % len(data)
            xserver.click(point[0], point[1], button=2)
            return "paste %d bytes by middle click at %d,%d %s" % (len(data), point[0], point[1], shorten(data))
        monkey.clipboard.set("clipboard", data)
        xserver.key(how)
        return "paste %d bytes by %s %s" % (len(data), how, shorten(data))

    # -- Mouse --------------------------------------------------------------

    def click_anywhere(self):
        rng = self.rng
        target = rng.random()
        fx, fy = rng.random(), rng.random()
        button = rng.choices([1, 2, 3], [70, 15, 15])[0]
        count = 2 if rng.random() < 0.2 else 1
        monkey = self.monkey
        if target < 0.1:
            point = monkey.point_on_box(fx, fy)
            where = "a box"
        elif target < 0.15:
            point = monkey.point_outside_windows(fx, fy)
            where = "the desktop"
            button = 1   # the desktop's other buttons open the window manager's menus
        else:
            point = None
            where = "the window"
        if point is None and where != "the desktop":
            point = monkey.point_in_window(fx, fy)
            where = "the window"
        if point is None:
            return "click on %s: not on the screen" % where
        if monkey.on_quit_button(point):
            return "click at %d,%d left out: the quit button" % point
        xserver.click(point[0], point[1], button, count)
        return "%s click %d at %d,%d on %s" % ({1: "left", 2: "middle", 3: "right"}[button],
                                               count, point[0], point[1], where)

    def click_control(self):
        rng = self.rng
        which = rng.random()
        fx, fy = rng.random(), rng.random()
        button = 1 if rng.random() < 0.85 else rng.choice([2, 3])
        window = self.monkey.window
        controls = [(window.buttons[letter], "button " + letter) for letter in window.accelerators()]
        controls += [(window.edit, "text box"), (window.process, "process listing"),
                     (window.matrix, "adjacency listing"), (window.picture, "picture")]
        control, name = controls[int(which * len(controls))]
        box = window.extents(control)
        if box is None or box[2] <= 0 or box[3] <= 0:
            return "click on the %s: not shown" % name
        point = (box[0] + int(fx * box[2]), box[1] + int(fy * box[3]))
        if not self.monkey.on_screen(point) or self.monkey.on_quit_button(point):
            return "click on the %s at %d,%d left out" % ((name,) + point)
        xserver.click(point[0], point[1], button)
        return "click %d on the %s at %d,%d" % (button, name, point[0], point[1])

    # -- The window ---------------------------------------------------------

    def resize(self):
        rng = self.rng
        roll = rng.random()
        if roll < 0.1:
            width, height = rng.choice([(1, 1), (8000, 8000), (1, 8000), (8000, 1)])
        elif roll < 0.3:
            width, height = rng.randint(1, 300), rng.randint(1, 300)
        elif roll < 0.8:
            width, height = rng.randint(300, 1600), rng.randint(200, 1200)
        else:
            width, height = rng.randint(1600, 8000), rng.randint(1000, 8000)
        # Drawn the same whatever the limit, so that a seed keeps its actions.
        largest = self.monkey.args.largest_window
        width, height = min(width, largest[0]), min(height, largest[1])
        xserver.resize(self.monkey.main_window, width, height)
        return "resize to %dx%d" % (width, height)

    def maximise(self):
        """Double-clicks the title bar, which maximises the window or gives
        it its size back."""
        fx = self.rng.random()
        point = self.monkey.point_on_title_bar(fx)
        if point is None:
            return "maximise: the title bar is off the screen"
        xserver.click(point[0], point[1], 1, 2)
        return "double click on the title bar at %d,%d" % point

    def move(self):
        rng = self.rng
        width, height = self.monkey.screen
        x, y = rng.randint(-width // 2, width), rng.randint(-height // 4, height)
        xserver.move(self.monkey.main_window, x, y)
        return "move to %d,%d" % (x, y)


def shorten(text, limit=40):
    if isinstance(text, bytes):
        text = text.decode("utf-8", "replace")
    shown = repr(text[:limit])
    return shown + ("…" if len(text) > limit else "")
