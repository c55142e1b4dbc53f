#!/usr/bin/python3
"""The page on screens smaller than the window, in Chromium's device
emulation:

    small_screens.py PAGE SHOTS [webkit]

(with webkit, under an X display: the same in WebKitGTK's MiniBrowser as far
as it goes, at the end of this file)

Phones upright and on their side (320 x 568, 375 x 667, 390 x 844,
412 x 915, and each turned), a tablet's Slide Over and split view, and a
1280 x 800 desktop zoomed to 200 % and 400 %. In each:
- the window fills the page; every control lies within its width, and
  within its height or is reached by scrolling down alone; nothing scrolls
  sideways; the buttons and the text box are at least 44 x 44 CSS pixels on
  a touch screen and 24 x 24 elsewhere;
- the explanation lies on screen, is closed by a tap and opened again by
  説明表示;
- a tap in the text box brings up a keyboard, text committed by it is
  judged by a tap on 判定, and the picture is then in view; 表示切替 shows
  the listings;
- both boxes lie on screen and are closed by a tap on OK;
- K26 is drawn with its whole circle and its 26 labels inside the picture;
  a turn of a phone while it is shown keeps it, redrawn at the new size.
And where the window fits: an iPad turned places the window again in the
middle, and a page zoomed back to 100 % has the window of the design
layout again, every control where it stood.
"""

import contextlib
import dataclasses
import pathlib
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browsers import WebKit  # noqa: E402
from page_support import (BOX, IPAD_AGENT, IPHONE_AGENT, MAIN_WINDOW, MIRRORED, PHONE_AGENT, PLACES, READY,  # noqa: E402
                          WINDOWS, Listener, Screen, emulate, serve, served_in_chromium, wait_windows)
from page_test import EXPLANATION, RED, Checks, count, graph_sentence, page_and_shots  # noqa: E402

# The phones, each turned while K26 is shown; a tablet's views and a
# desktop's zoomed page, which stay as they are.
PHONES = [
    Screen('phone 320x568', 320, 568, 2, True, 5, IPHONE_AGENT, 'iPhone'),
    Screen('phone 375x667', 375, 667, 2, True, 5, IPHONE_AGENT, 'iPhone'),
    Screen('phone 390x844', 390, 844, 3, True, 5, IPHONE_AGENT, 'iPhone'),
    Screen('phone 412x915', 412, 915, 2.625, True, 5, PHONE_AGENT, 'Linux armv8l'),
    Screen('phone 568x320', 568, 320, 2, True, 5, IPHONE_AGENT, 'iPhone'),
    Screen('phone 667x375', 667, 375, 2, True, 5, IPHONE_AGENT, 'iPhone'),
    Screen('phone 844x390', 844, 390, 3, True, 5, IPHONE_AGENT, 'iPhone'),
    Screen('phone 915x412', 915, 412, 2.625, True, 5, PHONE_AGENT, 'Linux armv8l'),
]
DESKTOP = Screen('desktop', 1280, 800)
UNTURNED = [
    Screen('iPad Slide Over', 320, 1000, 2, True, 5, IPAD_AGENT, 'MacIntel'),
    Screen('iPad split view', 590, 820, 2, True, 5, IPAD_AGENT, 'MacIntel'),
    DESKTOP.zoomed(200),
    DESKTOP.zoomed(400),
]
IPAD = Screen('iPad turned', 820, 1180, 2, True, 5, IPAD_AGENT, 'MacIntel')

BUTTONS = ['ButtonJudge', 'ButtonHyouji', 'ButtonSetsumei', 'ButtonClose']
# The page wider than the screen, or scrolled or panned sideways. (The body
# clips what Qt puts into it, its input element; it scrolls nowhere.)
SIDEWAYS = ('document.documentElement.scrollWidth > innerWidth || scrollX !== 0'
            ' || visualViewport.offsetLeft !== 0 || visualViewport.width < innerWidth - 1')
K26 = ' '.join(['25'] * 26)
BLUE = (0, 0, 255)
# The design layout's places in the client area (its design size 784 x 530).
DESIGN = {
    'EditJisuu': (251, 12, 497, 23),
    'ButtonJudge': (66, 530 - 41 + 11, 100, 24),
    'ButtonHyouji': (248, 530 - 41 + 11, 100, 24),
    'ButtonSetsumei': (431, 530 - 41 + 11, 100, 24),
    'ButtonClose': (613, 530 - 41 + 11, 100, 24),
    'MemoSetsumei': (117, 93, 592, 265),
    'ImageGraph': (0, 43, 784, 446),
}


class SmallScreen(Listener, Checks):
    def __init__(self, test, browser, screen):
        super().__init__()
        self.test, self.browser = test, browser
        self.follow(screen)

    def follow(self, screen):
        """The screen that the page has now, after a turn or a zoom."""
        self.name, self.width, self.height = screen.name, screen.width, screen.height
        self.scale, self.touch = screen.scale, screen.touch

    def check(self, condition, message):
        self.test.check(condition, f'{self.name}: {message}')

    def place(self, control):
        return self.browser.evaluate(f'{PLACES}[{control!r}]')

    def inside(self, r, slack=0.5):
        return (r['x'] >= -slack and r['y'] >= -slack and r['x'] + r['width'] <= self.width + slack
                and r['y'] + r['height'] <= self.height + slack)

    def press_at(self, x, y):
        if self.touch:
            self.browser.tap(x, y)
        else:
            self.browser.click(x, y)

    def scroll_by(self, pixels):
        """Scrolls the window's content down by pixels (up where negative):
        on a touch screen a finger dragged along the window's left edge,
        where the strips and the picture lie, with no control on them;
        elsewhere the wheel."""
        if self.touch:
            pixels = max(-(self.height - 16), min(self.height - 16, pixels))
            start = self.height - 6 if pixels > 0 else 6
            steps = 8
            touch = lambda kind, y: self.browser.send('Input.dispatchTouchEvent', {  # noqa: E731
                'type': kind, 'touchPoints': [] if kind == 'touchEnd' else [{'x': 3, 'y': y}]})
            touch('touchStart', start)
            for i in range(1, steps + 1):
                touch('touchMove', start - pixels * i / steps)
            touch('touchEnd', 0)
        else:
            # A notch of the wheel at a time.
            self.browser.send('Input.dispatchMouseEvent', {'type': 'mouseWheel', 'x': self.width / 2,
                                                           'y': self.height / 2, 'deltaX': 0,
                                                           'deltaY': 120 if pixels > 0 else -120})
        time.sleep(0.3)

    def reach(self, control):
        """Brings control on screen, by scrolling down alone where it lies
        below the screen's foot (up where the window has scrolled past
        it); its place, once on screen."""
        r = self.place(control)
        for _ in range(12):
            if r['y'] + r['height'] <= self.height + 0.5 and r['y'] >= -0.5:
                return r
            x = r['x']
            self.scroll_by(r['y'] + r['height'] - self.height + 8 if r['y'] > 0 else r['y'] - 8)
            r = self.place(control)
            if abs(r['x'] - x) >= 0.5:
                self.check(False, f'{control} moves sideways as the window scrolls ({x} to {r["x"]})')
        self.check(False, f'{control} is not reached by scrolling ({r})')
        return r

    def press(self, control):
        r = self.reach(control)
        self.press_at(r['x'] + r['width'] / 2, r['y'] + r['height'] / 2)

    def pixels(self, r, color, tolerance=40):
        s = self.scale
        return count(self.browser.screenshot(), (r['x'] * s, r['y'] * s, (r['x'] + r['width']) * s,
                                                 (r['y'] + r['height']) * s), color, tolerance)

    def wait_pixels(self, control, color, test, what):
        deadline = time.monotonic() + 10
        while True:
            n = self.pixels(self.place(control), color, 6 if color == EXPLANATION else 40)
            if test(n) or time.monotonic() > deadline:
                self.check(test(n), f'{what} ({n} pixels of its colour)')
                return
            time.sleep(0.3)

    def shot(self, suffix):
        self.browser.screenshot().save(self.test.shots / f'{self.browser.name}-small-{self.name.replace(" ", "-")}-{suffix}.png')



    def windows(self, number):
        return wait_windows(self.browser, number)

    def enter(self, text):
        """A tap in the text box, its text deleted by the keyboard's delete
        key and text committed by the keyboard."""
        self.press('EditJisuu')
        time.sleep(0.3)
        if self.touch:
            mode = self.browser.evaluate("document.activeElement && document.activeElement.inputMode")
            self.check(mode == 'numeric', f'a tap in the text box brings up a keyboard of digits ({mode})')
        for _ in range(80):
            self.browser.press('Backspace')
        self.browser.commit_text(text)

    def judge(self, text, sentence, what):
        self.enter(text)
        self.silence()
        self.press('ButtonJudge')
        self.announced(sentence, what)

    def whole_graph(self, what):
        """The graph drawn with its whole circle and every label inside the
        picture: red edges, blue labels, and nothing but the window's grey
        on the picture's edges."""
        r = self.place('ImageGraph')
        self.check(r['x'] >= -0.5 and r['x'] + r['width'] <= self.width + 0.5,
                   f'{what}: the picture lies within the screen\'s width ({r})')
        image = self.browser.screenshot()
        s = self.scale
        box = tuple(int(round(v)) for v in (r['x'] * s, r['y'] * s, (r['x'] + r['width']) * s, (r['y'] + r['height']) * s))
        picture = image.crop(box)
        w, h = picture.size
        blue = [(i % w, i // w) for i, p in enumerate(picture.getdata()) if p[2] > 200 and p[0] < 90 and p[1] < 90]
        red = count(image, box, RED)
        self.check(red > 200, f'{what}: the edges are drawn ({red} red pixels)')
        if not blue:
            self.check(False, f'{what}: no label drawn')
            return
        xs, ys = [p[0] for p in blue], [p[1] for p in blue]
        margin = 2 * s
        self.check(min(xs) >= margin and min(ys) >= margin and max(xs) < w - margin and max(ys) < h - margin,
                   f'{what}: the circle and its labels lie inside the picture (labels at x {min(xs)}–{max(xs)} '
                   f'of {w}, y {min(ys)}–{max(ys)} of {h} device pixels)')


def check_fit(t):
    """The window fills the page; every control within its width, and
    within its height or below its foot; big enough for a finger."""
    win = t.browser.evaluate(MAIN_WINDOW)
    t.check(abs(win['x']) < 1 and abs(win['y']) < 1 and abs(win['width'] - t.width) < 1
            and abs(win['height'] - t.height) < 1, f'the window fills the page ({win})')
    try:
        t.browser.wait(f'!({SIDEWAYS})', 5, 'nothing to scroll sideways')
        t.check(True, 'nothing scrolls sideways')
    except AssertionError:
        wide = t.browser.evaluate("""[document.documentElement.scrollWidth, document.body.scrollWidth, innerWidth,
            ...[...document.querySelectorAll('body *')].filter(e => e.getBoundingClientRect().right > innerWidth + 0.5)
               .map(e => e.tagName + '#' + e.id + ' ' + e.getBoundingClientRect().right)]""")
        t.check(False, f'nothing scrolls sideways (the page is wider than the screen: {wide})')
    below = []
    for control in ['PanelJisuu', 'EditJisuu', 'ImageGraph', 'PanelBottom'] + BUTTONS:
        r = t.place(control)
        t.check(r['x'] >= -0.5 and r['x'] + r['width'] <= t.width + 0.5 and r['y'] >= -0.5,
                f'{control} lies within the width of the screen ({r})')
        if r['y'] + r['height'] > t.height + 0.5:
            below.append(control)
    # A finger exploring the screen with a screen reader finds each control
    # where it is drawn.
    mirrored = t.browser.evaluate(MIRRORED)
    astray = [(control, mirrored.get(control)) for control in BUTTONS + ['EditJisuu']
              if control not in mirrored or abs(mirrored[control]['x'] - t.place(control)['x']) > 1
              or abs(mirrored[control]['y'] - t.place(control)['y']) > 1]
    t.check(not astray, f"the screen reader's elements lie over their controls (astray: {astray or 'none'})")
    least = 44 if t.touch else 24
    for control in BUTTONS + ['EditJisuu']:
        r = t.place(control)
        t.check(r['width'] >= least - 0.5 and r['height'] >= least - 0.5,
                f'{control} is at least {least} x {least} ({r["width"]:.0f} x {r["height"]:.0f})')
    return below


@contextlib.contextmanager
def page_on(test, page, screen):
    """The page open in a Chromium on screen, its window up, for the time of
    a with block, which is given the screen's checks."""
    with served_in_chromium(page, screen) as (browser, address):
        browser.open(address)
        browser.wait(READY, 90, 'the window')
        yield SmallScreen(test, browser, screen)


def run_screen(test, page, screen, turn):
    width, height, scale = screen.width, screen.height, screen.scale
    with page_on(test, page, screen) as t:
        browser = t.browser
        browser.wait(f'{WINDOWS} === 1 && ({MAIN_WINDOW}).width >= {width} - 1', 20, 'the window filling the page')
        t.shot('start')
        below = check_fit(t)
        t.check(True, f'below the foot at the start, reached by scrolling down: {below or "nothing"}')

        # The explanation on screen, closed by a tap, opened again.
        explanation = t.place('MemoSetsumei')
        t.check(t.inside(explanation), f'the explanation lies within the screen ({explanation})')
        t.press_at(explanation['x'] + explanation['width'] / 2, explanation['y'] + explanation['height'] / 2)
        t.wait_pixels('ImageGraph', EXPLANATION, lambda n: n < 50, 'a tap closes the explanation')
        t.press('ButtonSetsumei')
        time.sleep(0.5)
        explanation = t.place('MemoSetsumei')
        t.check(t.inside(explanation), f'説明表示 opens the explanation again within the screen ({explanation})')
        n = t.pixels(explanation, EXPLANATION, 6)
        t.check(n > explanation['width'] * explanation['height'] * scale * scale / 4,
                f'the explanation is seen again ({n} pixels of its colour)')
        t.shot('explanation')
        t.press_at(explanation['x'] + explanation['width'] / 2, explanation['y'] + explanation['height'] / 2)
        time.sleep(0.5)

        # Typed on the keyboard, judged by a tap; the picture then in view.
        t.judge('3 2 2 2 1', graph_sentence(5, 5), 'text committed by the keyboard is judged by a tap on 判定')
        picture = t.place('ImageGraph')
        seen = min(picture['y'] + picture['height'], height) - max(picture['y'], 0)
        t.check(seen >= min(picture['height'], height) - 1, f'after 判定 the picture is in view ({picture})')
        t.press('ButtonHyouji')
        t.wait_pixels('ImageGraph', RED, lambda n: n < 20, '表示切替 shows the listings')
        t.shot('listings')
        t.press('ButtonHyouji')
        t.wait_pixels('ImageGraph', RED, lambda n: n > 100, '表示切替 again shows the graph')

        # Both boxes, on screen, closed by a tap on OK.
        for text, what in (('1', 'the box of a sequence that is not graphical'), ('３', 'the error box')):
            t.enter(text)
            t.press('ButtonJudge')
            if not t.windows(2):
                t.check(False, f'{what} opens')
                continue
            time.sleep(0.5)
            box = browser.evaluate(BOX)
            t.check(t.inside(box), f'{what} lies within the screen ({box})')
            t.shot('box' if text == '1' else 'error')
            t.press_at(box['x'] + box['width'] / 2, box['y'] + box['height'] - 26)
            t.check(t.windows(1), f'a tap on OK closes {what}')

        # K26, whole in the picture; a turn keeps it.
        t.judge(K26, graph_sentence(26, 325), 'K26 is judged')
        time.sleep(0.5)
        t.whole_graph('K26')
        t.shot('K26')
        if turn:
            emulate(browser, screen.turned(), 'landscape' if height > width else 'portrait')
            t.width, t.height = height, width
            browser.wait(f'({MAIN_WINDOW}).width >= {height} - 1 && ({MAIN_WINDOW}).height >= {width} - 1', 20,
                         'the window following the turn')
            time.sleep(0.5)
            check_fit(t)
            t.reach('ImageGraph')
            t.whole_graph('K26 after a turn')
            t.shot('K26-turned')
        t.check(not browser.exceptions(), f'no uncaught exception in the page {browser.exceptions()}')


def design_places(t, what):
    """Every control where the design layout puts it, in a window of the
    design size in the middle of the page."""
    client = t.place('FormGraphical')
    t.check(round(client['width']) == 784 and round(client['height']) == 530,
            f'{what}: the window has its design size ({client["width"]:.0f} x {client["height"]:.0f})')
    frame = t.place('frame')
    t.check(abs(frame['x'] + frame['width'] / 2 - t.width / 2) <= 1 and abs(frame['y'] + frame['height'] / 2 - t.height / 2) <= 1,
            f'{what}: the window stands in the middle of the page ({frame})')
    for control, (x, y, w, h) in DESIGN.items():
        r = t.place(control)
        got = (round(r['x'] - client['x']), round(r['y'] - client['y']), round(r['width']), round(r['height']))
        t.check(got == (x, y, w, h), f'{what}: {control} at {got}, as the design layout has it')


def run_fitting(test, page):
    """Where the window fits: an iPad turned with the page running, and a
    desktop's page zoomed to 200 % and back."""
    with page_on(test, page, IPAD) as t:
        browser = t.browser
        time.sleep(0.5)
        design_places(t, 'upright')
        emulate(browser, IPAD.turned(), 'landscape')
        t.width, t.height = 1180, 820
        browser.wait(f'Math.abs(({MAIN_WINDOW}).x + ({MAIN_WINDOW}).width / 2 - 590) <= 1', 20, 'the window placed again')
        design_places(t, 'on its side')
        t.shot('on-its-side')

    desktop = dataclasses.replace(DESKTOP, name='desktop zoomed and back')
    with page_on(test, page, desktop) as t:
        browser = t.browser
        time.sleep(0.5)
        design_places(t, 'at 100 %')
        before = browser.screenshot()
        zoomed = desktop.zoomed(200)
        emulate(browser, zoomed)
        t.width, t.height, t.scale = 640, 400, 2
        browser.wait(f'({MAIN_WINDOW}).width >= 639', 20, 'the window filling the zoomed page')
        check_fit(t)
        emulate(browser, desktop)
        t.width, t.height, t.scale = 1280, 800, 1
        browser.wait(f'({MAIN_WINDOW}).width < 1000', 20, 'the window back at its size')
        time.sleep(0.5)
        design_places(t, 'back at 100 %')
        after = browser.screenshot()
        differ = sum(1 for a, b in zip(before.getdata(), after.getdata()) if a != b)
        t.check(differ < 50, f'back at 100 %, the page is as it was at the start ({differ} pixels differ)')
        t.shot('back-at-100')
        t.check(not browser.exceptions(), f'no uncaught exception in the page {browser.exceptions()}')


def run_webkit(test, page):
    """WebKit, the engine of every iPad browser, as far as WebKitGTK's
    MiniBrowser goes: no touch and no device emulation, but a window made
    small, then turned and made large again, driven by clicks and keys."""
    server, address = serve(page)
    browser = WebKit(400, 700)
    try:
        browser.open(address)
        browser.wait(READY, 90, 'the window')
        size = browser.evaluate('[innerWidth, innerHeight]')
        t = SmallScreen(test, browser, Screen(f'WebKit {size[0]}x{size[1]}', size[0], size[1]))
        browser.wait(f'({MAIN_WINDOW}).width >= {size[0]} - 1', 20, 'the window filling the page')
        check_fit(t)
        explanation = t.place('MemoSetsumei')
        t.check(t.inside(explanation), f'the explanation lies within the screen ({explanation})')
        t.press_at(explanation['x'] + explanation['width'] / 2, explanation['y'] + explanation['height'] / 2)
        t.wait_pixels('ImageGraph', EXPLANATION, lambda n: n < 50, 'a click closes the explanation')
        t.press('EditJisuu')
        browser.press('Control', 'a')
        browser.type(K26)
        t.silence()
        t.press('ButtonJudge')
        t.announced(graph_sentence(26, 325), 'K26 typed and judged by a click on 判定')
        time.sleep(0.5)
        t.whole_graph('K26')
        t.shot('K26')
        browser.resize(700, 400)
        size = browser.evaluate('[innerWidth, innerHeight]')
        t.name, t.width, t.height = f'WebKit {size[0]}x{size[1]}', size[0], size[1]
        browser.wait(f'({MAIN_WINDOW}).width >= {size[0]} - 1 && ({MAIN_WINDOW}).height >= {size[1]} - 1', 20,
                     'the window following the resize')
        time.sleep(0.5)
        check_fit(t)
        t.reach('ImageGraph')
        t.whole_graph('K26 after the window was resized')
        t.shot('K26-resized')
        browser.resize(1280, 800)
        size = browser.evaluate('[innerWidth, innerHeight]')
        t.name, t.width, t.height = f'WebKit {size[0]}x{size[1]}', size[0], size[1]
        browser.wait(f'({MAIN_WINDOW}).width < 1000', 20, 'the window back at its size')
        time.sleep(0.5)
        design_places(t, 'made large again')
        t.shot('large-again')
    finally:
        browser.close()
        server.kill()


def main():
    page, shots = page_and_shots(sys.argv[1], sys.argv[2], seconds=1700)
    test = Checks()
    test.shots = shots
    only = sys.argv[3] if len(sys.argv) > 3 else None
    for screens, turn in ((PHONES, True), (UNTURNED, False)):
        for screen in screens:
            if only is None or only in screen.name:
                run_screen(test, page, screen, turn)
    if only is None or only == 'fitting':
        run_fitting(test, page)
    if only == 'webkit':
        run_webkit(test, page)
    test.finish()


if __name__ == '__main__':
    main()
