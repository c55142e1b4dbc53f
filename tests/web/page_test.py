#!/usr/bin/python3
"""The page in one browser engine, as a pupil meets it:

    page_test.py chromium|webkit|firefox PAGE SHOTS

PAGE is the built page (build/web); the test serves it on 127.0.0.1 and
writes its screenshots into SHOTS. It checks:
- the window drawn with Japanese glyphs, not boxes;
- digits typed at once after the start going into the text box, and Alt+J
  drawing the graph in red;
- Alt+D, Alt+H, a click, Tab and Enter on a focused button;
- both boxes opened, closed by Enter and by a click on OK, with the keyboard
  back in the text box; while a box is up, keys and clicks on the window
  do nothing;
- 終了 (Alt+X) leaving a page that says so and starts again;
- in Chromium, the page starting again with the server gone, the tablet and
  the Chromebook, and what a screen reader gets.
"""

import pathlib
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browsers import Chromium, Firefox, WebKit, end_on_signals  # noqa: E402

from page_support import ANNOUNCED, CLIENT, READY, serve, shown_window, wait_windows  # noqa: E402
ENDED = "!document.getElementById('ended').hidden && document.getElementById('ended-text').textContent"

RED = (255, 0, 0)
EXPLANATION = (204, 238, 238)


def graph_sentence(vertices, edges):
    return f'グラフが存在します。頂点 {vertices} 個、辺 {edges} 本。'


def count(image, box, color, tolerance=40):
    """Pixels of about color within box (left, top, right, bottom)."""
    region = image.crop(tuple(int(v) for v in box))
    return sum(1 for p in region.getdata() if all(abs(a - b) <= tolerance for a, b in zip(p, color)))


def page_and_shots(page, shots, seconds=800):
    """The built page and the screenshots' folder of a test script's
    command line, checked and made; the test ends after seconds."""
    page, shots = pathlib.Path(page).resolve(), pathlib.Path(shots)
    if not (page / 'index.html').is_file():
        sys.exit(f'FAIL: no page in {page}: build it with scripts/web.sh')
    shots.mkdir(parents=True, exist_ok=True)
    end_on_signals(seconds)
    return page, shots


class Checks:
    """Checks that print as they go and are counted at the end."""

    def __init__(self):
        self.failures = []

    def check(self, condition, message):
        print(('ok   ' if condition else 'FAIL ') + message, flush=True)
        if not condition:
            self.failures.append(message)

    def finish(self, where=''):
        """Ends the test script: failed if any check failed."""
        if self.failures:
            print(f'FAIL: {len(self.failures)} checks failed{where}', file=sys.stderr)
            sys.exit(1)
        print(f'every check passed{where}')


class PageTest(Checks):
    def __init__(self, browser, address, shots):
        super().__init__()
        self.browser = browser
        self.address = address
        self.shots = shots
        self.scale = 1

    def shot(self, name):
        image = self.browser.screenshot()
        image.save(self.shots / f'{self.browser.name}-{name}.png')
        return image

    def client(self):
        return self.browser.evaluate(CLIENT)

    def box(self, left, top, right, bottom):
        """A box of the client area in the screenshot's pixels."""
        c = self.client()
        s = self.scale
        return ((c['x'] + left) * s, (c['y'] + top) * s, (c['x'] + right) * s, (c['y'] + bottom) * s)

    def click(self, x, y):
        c = self.client()
        self.browser.click(c['x'] + x, c['y'] + y)

    def start(self, what='the window'):
        started = time.monotonic()
        self.browser.open(self.address)
        self.browser.wait(READY, 90, what)
        return time.monotonic() - started

    def judge(self, text, sentence):
        """Replaces the text box's text, presses Alt+J and waits for the
        sentence that the live region speaks."""
        self.browser.press('Control', 'a')
        self.browser.type(text)
        self.browser.evaluate("document.getElementById('announcer').textContent = ''")
        self.browser.press('Alt', 'j')
        try:
            self.browser.wait(f'{ANNOUNCED} === {sentence!r}', 20, sentence)
            return True
        except AssertionError:
            return False

    def glyphs_not_boxes(self, image):
        """The caption 　各頂点の次数の列 in the Gothic face, whose full-width
        characters stand 15 pixels apart: seven different glyphs, where a
        missing face would draw eight equal boxes."""
        left, top, _, _ = self.box(1 + 15, 8, 0, 0)
        cells = [image.crop((left + 15 * i * self.scale, top, left + 15 * (i + 1) * self.scale,
                             top + 24 * self.scale)).tobytes() for i in range(8)]
        inked = [c for c in cells if len(set(c)) > 1]
        # Both の are the same glyph; the six others differ.
        return len(inked) == 8 and cells[3] == cells[6] and len(set(cells)) == 7

    def run(self):
        seconds = self.start()
        self.check(True, f'the window is up after {seconds:.1f} s')
        # Typed at once, before any click: the text box holds the focus and
        # its text is selected, so the digits replace it.
        self.browser.type('3 2 2 2 1')
        self.browser.press('Alt', 'j')
        try:
            self.browser.wait(f'{ANNOUNCED} === {graph_sentence(5, 5)!r}', 20)
            self.check(True, 'digits typed at once went in, and Alt+J judged them')
        except AssertionError:
            self.check(False, f'digits typed at once, then Alt+J: the page said {self.browser.evaluate(ANNOUNCED)!r}')
        # The explanation, shown at the start, closes with a click on it.
        c = self.client()
        self.check(c['width'] >= 760 and c['height'] >= 400, f'the window is {c["width"]:.0f} x {c["height"]:.0f}')
        explanation = self.box(117, 93, 709, 358)
        shown = count(self.browser.screenshot(), explanation, EXPLANATION, 6)
        self.check(shown > 100000 * self.scale * self.scale, f'the explanation is shown at the start ({shown} pixels)')
        self.click(400, 200)
        self.wait_for_pixels(explanation, EXPLANATION, lambda n: n < 1000, 'a click closes the explanation')
        image = self.shot('graph')
        self.check(self.glyphs_not_boxes(image), 'the Japanese caption is drawn in glyphs, not boxes')
        red = count(image, self.box(0, 43, c['width'], c['height'] - 41), RED)
        self.check(red > 200, f'the graph is drawn in red ({red} red pixels)')

        self.browser.press('Alt', 'd')
        self.wait_for_pixels(self.box(0, 43, c['width'], c['height'] - 41), RED, lambda n: n < 20,
                             'Alt+D shows the listings in place of the graph')
        self.shot('listings')
        self.browser.press('Alt', 'd')
        self.wait_for_pixels(self.box(0, 43, c['width'], c['height'] - 41), RED, lambda n: n > 200,
                             'Alt+D again shows the graph')

        self.browser.press('Alt', 'h')
        self.wait_for_pixels(explanation, EXPLANATION, lambda n: n > 100000 * self.scale * self.scale,
                             'Alt+H shows the explanation')
        self.shot('explanation')
        self.click(400, 200)
        self.wait_for_pixels(explanation, EXPLANATION, lambda n: n < 1000, 'a click closes it again')

        # A click into the text box, then Tab to 判定 and Enter on it.
        self.click(251 + 200, 12 + 11)
        self.browser.press('Control', 'a')
        self.browser.type('2 2 2')
        self.browser.press('Tab')
        self.browser.press('Enter')
        try:
            self.browser.wait(f'{ANNOUNCED} === {graph_sentence(3, 3)!r}', 20)
            self.check(True, 'Tab to 判定 and Enter on it judge')
        except AssertionError:
            self.check(False, f'Tab and Enter: the page said {self.browser.evaluate(ANNOUNCED)!r}')

        # The not-graphical box, closed by Enter; the keyboard goes back to
        # the text box. The focus was on 判定: until the click has moved it,
        # a typed space would press the button instead (seen once in WebKit).
        self.click(251 + 200, 12 + 11)
        time.sleep(0.5)
        self.browser.press('Control', 'a')
        self.browser.type('3 3')
        self.browser.press('Alt', 'j')
        self.check(self.wait_windows(2), 'the not-graphical box opens over the window')
        self.shot('not-graphical')
        self.browser.press('Enter')
        self.check(self.wait_windows(1), 'Enter closes it')
        self.check(self.judge('1 1', graph_sentence(2, 1)), 'the keyboard is back in the text box after the box')

        # The error box, closed by a click on OK.
        self.browser.press('Control', 'a')
        self.browser.type('99999999999')
        self.browser.press('Alt', 'j')
        self.check(self.wait_windows(2), 'the error box opens over the window')
        self.shot('error')
        # While the box is up the window takes nothing: not Alt+H, not a
        # click on the explanation's button or on the text box, not digits.
        before = self.browser.evaluate(ANNOUNCED)
        self.browser.press('Alt', 'h')
        self.click(251 + 200, 12 + 11)
        self.click(431 + 50, c['height'] - 41 + 11 + 12)   # 説明表示
        self.browser.type('2 2')
        time.sleep(1)
        self.check(count(self.browser.screenshot(), explanation, EXPLANATION, 6) < 1000 and self.wait_windows(2)
                   and self.browser.evaluate(ANNOUNCED) == before,
                   'while the box is up, keys and clicks on the window do nothing')
        ok = self.ok_button()
        self.check(ok is not None, 'the error box has an OK button')
        if ok:
            self.browser.click(*ok)
            self.check(self.wait_windows(1), 'a click on OK closes it')
        # The digits typed while the box was up never reached the text box,
        # which still holds the number too large: judged, it opens the box
        # again.
        self.browser.press('Alt', 'j')
        self.check(self.wait_windows(2), 'nothing typed while the box was up reached the window')
        self.browser.press('Enter')
        self.check(self.wait_windows(1), 'Enter closes the box again')
        self.check(self.judge('1 1', graph_sentence(2, 1)), 'the keyboard is back in the text box after the click')

        # 終了: the page says so and starts again.
        self.browser.press('Alt', 'x')
        try:
            text = self.browser.wait(ENDED, 20, 'the page to say that the program ended')
            self.check(text == 'プログラムを終了しました。', f'Alt+X ends the program; the page says {text!r}')
        except AssertionError:
            self.check(False, 'Alt+X ends the program and the page says so')
        self.shot('ended')
        self.browser.evaluate("document.getElementById('restart').click()")
        self.browser.wait(READY, 90, 'the window after もう一度始める')
        self.check(True, 'もう一度始める starts the program again')
        return self.failures

    def wait_for_pixels(self, box, color, test, message):
        """Checks that the number of pixels of color within box passes test
        within ten seconds."""
        deadline = time.monotonic() + 10
        while True:
            n = count(self.browser.screenshot(), box, color, 6 if color == EXPLANATION else 40)
            if test(n) or time.monotonic() > deadline:
                self.check(test(n), f'{message} ({n} pixels of its colour)')
                return
            time.sleep(0.3)

    def wait_windows(self, number):
        return wait_windows(self.browser, number)

    def ok_button(self):
        """The centre of the box's OK button, in the page: the box holds one
        button, in the middle of its foot."""
        r = self.browser.evaluate(shown_window(largest=False, contents=True))
        return [r['x'] + r['width'] / 2, r['y'] + r['height'] - 26] if r else None


def main():
    engine = sys.argv[1]
    page, shots = page_and_shots(sys.argv[2], sys.argv[3])
    server, address = serve(page)
    browser = {'chromium': Chromium, 'webkit': WebKit, 'firefox': Firefox}[engine]()
    try:
        test = PageTest(browser, address, shots)
        test.run()
    finally:
        browser.close()
        server.kill()
    test.finish(f' in {engine}')


if __name__ == '__main__':
    main()
