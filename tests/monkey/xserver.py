"""What the monkey does through the X server, as a user's keyboard and
mouse would: keys and typing (xdotool's XTEST input), clicks, moving and
resizing windows, the clipboard (xclip) and screenshots (ImageMagick).
"""

import os
import shutil
import subprocess
import time

# Tools that should answer at once; one that does not has met a stuck X
# server or window manager, which is not the program's fault.
TOOL_SECONDS = 20


class XError(Exception):
    pass


def run(argv, timeout=TOOL_SECONDS, stdin=None):
    try:
        result = subprocess.run(argv, capture_output=True, text=True, timeout=timeout, input=stdin)
    except subprocess.TimeoutExpired:
        raise XError("%s did not finish within %d s" % (argv[0], timeout))
    return result


def key(*keys):
    run(["xdotool", "key", "--delay", "0", *keys])


def click(x, y, button=1, count=1):
    # Without --sync: xdotool would wait for a motion that never comes when
    # the pointer is there already. The server takes the move and the click
    # in the order they are sent.
    run(["xdotool", "mousemove", str(int(x)), str(int(y)),
         "click", "--repeat", str(count), "--delay", "60", str(button)])


def screen_size():
    width, height = run(["xdotool", "getdisplaygeometry"]).stdout.split()
    return int(width), int(height)


def visible_windows(pid):
    result = run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)])
    return [int(line) for line in result.stdout.split()]


def wait_for_window(pid, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        windows = visible_windows(pid)
        if windows:
            return windows[0]
        time.sleep(0.1)
    return None


def client_geometry(window):
    """The window's client area on the screen: x, y, width, height."""
    values = {}
    for line in run(["xdotool", "getwindowgeometry", "--shell", str(window)]).stdout.split():
        name, _, value = line.partition("=")
        values[name] = value
    try:
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])
    except (KeyError, ValueError):
        return None


def frame_extents(window):
    """The window manager's frame around the window: left, right, top, bottom."""
    text = run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"]).stdout
    if "=" not in text:
        return None
    return tuple(int(value) for value in text.split("=")[1].replace(",", " ").split())


def resize(window, width, height):
    run(["xdotool", "windowsize", str(window), str(width), str(height)])


def move(window, x, y):
    run(["xdotool", "windowmove", str(window), str(x), str(y)])


def activate(window):
    """Asks the window manager to activate the window, and waits until it has."""
    try:
        return run(["xdotool", "windowactivate", "--sync", str(window)], timeout=5).returncode == 0
    except XError:
        return False


def ask_to_activate(window):
    """Asks the window manager to activate the window, without waiting: a
    menu, which no window manager activates, just ignores it."""
    run(["xdotool", "windowactivate", str(window)])


def active_window():
    result = run(["xdotool", "getactivewindow"])
    return int(result.stdout) if result.returncode == 0 and result.stdout.strip() else None


def screenshot(path):
    if shutil.which("import"):
        run(["import", "-window", "root", path], timeout=60)


class Keyboard:
    """Types any text the way a user's keyboard would send it.

    Characters that the keyboard map lacks (full-width, combining, emoji, ...)
    are put on keys nobody uses, all of a text's at once, before it is typed:
    xdotool would otherwise bind each one to a spare key just for its press,
    and the program reads the keyboard map only after that has been undone.
    Control characters that a keyboard sends are typed as their keys, the
    others (which no key sends) are left out: the clipboard carries them.
    """

    # ASCII control characters that a keyboard sends with Ctrl and a letter,
    # or with a key of their own. Tab and Return are not among them: they
    # move the focus or press buttons, and are actions of their own.
    CONTROL_KEYS = {0x08: "BackSpace", 0x1B: "Escape", 0x7F: "Delete"}
    CONTROL_KEYS.update({code: "ctrl+" + chr(code + 0x60) for code in range(1, 27) if code not in (0x08, 0x09, 0x0A, 0x0D)})

    def __init__(self):
        self.spare = self._spare_keycodes()
        self.mapped = {}   # character -> keycode

    @staticmethod
    def _spare_keycodes():
        codes = []
        for line in run(["xmodmap", "-pke"]).stdout.splitlines():
            parts = line.split()
            if len(parts) < 3 or parts[0] != "keycode":
                continue
            symbols = parts[3:]
            if int(parts[1]) > 8 and all(s.startswith("XF86") or s == "NoSymbol" for s in symbols):
                codes.append(int(parts[1]))
        return codes

    @property
    def capacity(self):
        return len(self.spare)

    @staticmethod
    def on_keyboard(character):
        return 0x20 <= ord(character) <= 0x7E

    @classmethod
    def typeable(cls, character):
        code = ord(character)
        return cls.on_keyboard(character) or code in cls.CONTROL_KEYS or code >= 0xA0

    def _map(self, characters):
        needed = [c for c in dict.fromkeys(characters) if not self.on_keyboard(c) and c not in self.mapped]
        if not needed:
            return
        if len(self.mapped) + len(needed) > len(self.spare):
            self.mapped = {}
        if len(needed) > len(self.spare):
            raise XError("%d characters to map, %d spare keys" % (len(needed), len(self.spare)))
        free = [code for code in self.spare if code not in self.mapped.values()]
        lines = []
        for character, code in zip(needed, free):
            self.mapped[character] = code
            lines.append("keycode %d = U%04X U%04X" % (code, ord(character), ord(character)))
        run(["xmodmap", "-"], stdin="\n".join(lines) + "\n")

    def type(self, text, settle=None, until=None):
        """Types the text, or as much of it as there is time for until the
        monotonic time `until`; returns the characters that were sent.

        With `settle`, which waits until the program has taken in what was
        sent and returns how long that took, the text goes in pieces, each
        followed by it, as a fast typist looks at the screen now and then:
        sent all at once, thousands of keys would pile up in the program's
        queue, and a window still busy with them seconds later would take
        the next actions as if they came seconds later. The pieces grow
        while the program keeps up and shrink, down to one key, while it
        does not.
        """
        text = "".join(c for c in text if self.typeable(c))
        self._map([c for c in text if ord(c) >= 0xA0])
        piece = 10
        at = 0
        while at < len(text) and (until is None or time.monotonic() < until):
            size = len(text) if settle is None else piece
            self._send(text[at:at + size])
            at += size
            if settle is not None:
                seconds = settle()
                piece = min(piece * 2, 100) if seconds < 0.5 else max(piece // 2, 1) if seconds > 2 else piece
        return text[:at]

    def _send(self, text):
        run_start = 0
        for index, character in enumerate(text + "\0"):
            code = ord(character)
            if code in self.CONTROL_KEYS or character == "\0":
                if index > run_start:
                    # Long texts in pieces, so that no command line grows huge.
                    piece = text[run_start:index]
                    for at in range(0, len(piece), 2000):
                        run(["xdotool", "type", "--delay", "0", "--", piece[at:at + 2000]], timeout=120)
                if character != "\0":
                    key(self.CONTROL_KEYS[code])
                run_start = index + 1


class Clipboard:
    """Owns the X selections (CLIPBOARD, and PRIMARY that a middle click
    pastes) through xclip, one process per selection at a time."""

    def __init__(self, work):
        self.work = work
        self.owners = {}

    def set(self, selection, data):
        path = os.path.join(self.work, "clip-" + selection)
        with open(path, "wb") as file:
            file.write(data)
        log_path = path + ".log"
        log = open(log_path, "w")
        owner = subprocess.Popen(["xclip", "-quiet", "-selection", selection, "-target", "UTF8_STRING", "-i", path],
                                 stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=log)
        # xclip says so once it owns the selection.
        end = time.monotonic() + 5
        while time.monotonic() < end:
            with open(log_path) as said:
                if "Waiting" in said.read():
                    break
            time.sleep(0.01)
        previous = self.owners.get(selection)
        self.owners[selection] = owner
        if previous is not None:
            self._end(previous)

    @staticmethod
    def _end(owner):
        if owner.poll() is None:
            owner.terminate()
        try:
            owner.wait(timeout=5)
        except subprocess.TimeoutExpired:
            owner.kill()

    def close(self):
        for owner in self.owners.values():
            self._end(owner)
        self.owners = {}
