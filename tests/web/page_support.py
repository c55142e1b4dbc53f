"""What the page's tests and benchmarks share: serving the page, a
Chromium's lifetime on an emulated screen, the user agents of the devices,
the selectors of Qt's windows and of the mirror for screen readers, and
"the windows shown".
"""

import contextlib
import dataclasses
import pathlib
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browsers import Chromium  # noqa: E402

CHECKOUT = pathlib.Path(__file__).resolve().parent.parent.parent

# What the page's live region last said.
ANNOUNCED = "document.getElementById('announcer').textContent"
# The page's program has started and its window is up.
READY = 'globalThis.havelHakimiPage !== undefined && globalThis.havelHakimiPage.running'
# Where Qt puts its windows, and the mirror of their controls for screen
# readers.
SHADOW = "document.getElementById('qt-shadow-container').shadowRoot"
# The program's windows that are shown: the main window, and a box above it.
SHOWN = f"[...{SHADOW}.querySelectorAll('.qt-window')].filter(w => w.style.display !== 'none')"
WINDOWS = f'{SHOWN}.length'
# Where the program says its controls stand, by their names, in CSS pixels
# of the page (src/platform/page_probe.h).
PLACES = 'globalThis.havelHakimiPage.places()'


def shown_window(largest=True, contents=False):
    """A script for the place of the largest shown window (the main window)
    or the smallest (a box above it): its frame, or with contents its client
    area, in CSS pixels of the page."""
    part = ".querySelector('.qt-window-contents')" if contents else ''
    order = 'b.width * b.height - a.width * a.height' if largest else 'a.width * a.height - b.width * b.height'
    return f"""(() => {{
    const shown = {SHOWN}.map(w => w{part}.getBoundingClientRect()).sort((a, b) => {order});
    const r = shown[0];
    return r ? {{x: r.x, y: r.y, width: r.width, height: r.height}} : null;
}})()"""


MAIN_WINDOW = shown_window()
BOX = shown_window(largest=False)
# The client area of the largest shown window.
CLIENT = shown_window(contents=True)
# Where the elements that a screen reader is given stand, by the names of
# their controls (the last part of their ids).
MIRRORED = f"""(() => {{
    const found = {{}};
    for (const e of {SHADOW}.querySelectorAll('[id]')) {{
        const r = e.getBoundingClientRect();
        found[e.id.split('.').pop()] = {{x: r.x, y: r.y}};
    }}
    return found;
}})()"""

# The browsers of the devices, by their names for themselves.
IPAD_AGENT = ('Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) '
              'Version/18.5 Safari/605.1.15')
CHROMEOS_AGENT = ('Mozilla/5.0 (X11; CrOS x86_64 16181.61.0) AppleWebKit/537.36 (KHTML, like Gecko) '
                  'Chrome/156.0.0.0 Safari/537.36')
PHONE_AGENT = ('Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) '
               'Chrome/156.0.0.0 Mobile Safari/537.36')
IPHONE_AGENT = ('Mozilla/5.0 (iPhone; CPU iPhone OS 18_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) '
                'Version/18.5 Mobile/15E148 Safari/604.1')


@dataclasses.dataclass(frozen=True)
class Screen:
    """A device's screen as Chromium emulates it: its size in CSS pixels,
    its scale, whether its browser is a mobile one (which zooms on a double
    tap), its touch points (none: no touch screen), and its browser's user
    agent and platform."""
    name: str
    width: int
    height: int
    scale: float = 1
    mobile: bool = False
    touch_points: int = 0
    agent: str = None
    platform: str = None

    @property
    def touch(self):
        return self.touch_points > 0

    def metrics(self, orientation=None):
        """The device metrics of this screen; with orientation ('landscape'
        or 'portrait'), also the screen's orientation."""
        m = {'width': self.width, 'height': self.height, 'deviceScaleFactor': self.scale, 'mobile': self.mobile}
        if orientation is not None:
            m['screenOrientation'] = {'type': f'{orientation}Primary', 'angle': 90 if orientation == 'landscape' else 0}
        return m

    def turned(self):
        """The same device turned: width and height swapped."""
        return dataclasses.replace(self, name=f'{self.name} turned', width=self.height, height=self.width)

    def zoomed(self, percent):
        """The same screen with the page zoomed: fewer CSS pixels, each
        larger."""
        f = percent / 100
        return dataclasses.replace(self, name=f'{self.name} at {percent} %', width=round(self.width / f),
                                   height=round(self.height / f), scale=self.scale * f)


def emulate(browser, screen, orientation=None):
    """Gives a running Chromium screen's size and scale, as a turn or a zoom
    does, with orientation when one is given (Screen.metrics)."""
    browser.send('Emulation.setDeviceMetricsOverride', screen.metrics(orientation))


def serve(folder, port=0):
    """scripts/web_serve.py serving folder; returns the process and the
    address. A port given lets a test stop the server and start it again at
    the same address."""
    server = subprocess.Popen([sys.executable, str(CHECKOUT / 'scripts' / 'web_serve.py'), str(folder),
                               '--port', str(port), '--quiet'], stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    address = line.split(' at ')[1].split()[0]
    return server, address


@contextlib.contextmanager
def served_in_chromium(page, screen):
    """The page served and a Chromium on screen, for the time of a with
    block, which is given the browser and the page's address; both end with
    the block, however it ends."""
    server, address = serve(page)
    try:
        browser = Chromium(screen.width, screen.height, screen.scale, screen.mobile, screen.touch_points or None,
                           screen.agent, screen.platform)
        try:
            yield browser, address
        finally:
            browser.close()
    finally:
        server.kill()


def wait_windows(browser, number, timeout=20):
    """Whether number windows are shown within timeout seconds."""
    try:
        browser.wait(f'{WINDOWS} === {number}', timeout)
        return True
    except AssertionError:
        return False


class Listener:
    """What a test hears from the page's live region: mixed into a test's
    class that has a browser and a check(condition, message)."""

    def silence(self):
        self.browser.evaluate("document.getElementById('announcer').textContent = ''")

    def announced(self, sentence, what):
        """Checks that the page says sentence within 20 seconds."""
        try:
            self.browser.wait(f'{ANNOUNCED} === {sentence!r}', 20, sentence)
            self.check(True, what)
        except AssertionError:
            self.check(False, f'{what}: the page said {self.browser.evaluate(ANNOUNCED)!r}')
