#!/usr/bin/python3
"""How fast the page follows its screen, in headless Chromium with its CPU
slowed 4x (as Lighthouse's mobile profile slows it), K26 drawn:

    bench/web_turn.py [PAGE] [--runs N] [--slowdown F] [--no-graph]

- a phone turned, 390 x 844 to 844 x 390 and back (the small layout both
  ways);
- a 1280 x 800 desktop's page zoomed to 200 % (640 x 400: the design layout
  to the small one) and back to 100 %.

Each time runs from the page's resize event, the first moment a script of
the page sees the change, to the first animation frame after the one in
which the program has laid the window out at the new size (the picture
redrawn there, in the same turn of its event loop): the frame in which the
new window reaches the screen. Prints the median and the slowest of the
runs. Figures, not assertions: the goal (100 ms) lives in
docs/records/performance.md.
"""

import argparse
import pathlib
import statistics
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
CHECKOUT = HERE.parent
sys.dont_write_bytecode = True
sys.path.insert(0, str(CHECKOUT / 'tests' / 'web'))
from page_support import READY, Screen, emulate, served_in_chromium  # noqa: E402
from page_test import ANNOUNCED, graph_sentence  # noqa: E402

K26 = ' '.join(['25'] * 26)

# Armed before each change: the resize event's time, then, frame by frame,
# the program's places until the picture has the size wanted; the frame
# after that one is the end.
ARM = """((width) => {
    globalThis.benchResized = null; globalThis.benchLaidOut = null; globalThis.benchShown = null;
    addEventListener('resize', () => {
        benchResized = performance.now();
        const frame = () => {
            const picture = havelHakimiPage.places().ImageGraph;
            if (picture.width !== width)
                return requestAnimationFrame(frame);
            benchLaidOut = performance.now();
            requestAnimationFrame(() => { benchShown = performance.now(); });
        };
        requestAnimationFrame(frame);
    }, {once: true});
    return true;
})(%d)"""


def timed(browser, screen, orientation, picture_width):
    browser.evaluate(ARM % picture_width)
    emulate(browser, screen, orientation)
    browser.wait('benchShown !== null', 30, 'the window laid out and shown again')
    return browser.evaluate('[benchLaidOut - benchResized, benchShown - benchResized]')


def session(page, start, changes, runs, slowdown, graph=True):
    """Starts the page at start, draws K26 (unless not graph), and times
    each change in turn, runs times over; returns the times of each
    change."""
    with served_in_chromium(page, start) as (browser, address):
        browser.open(address)
        browser.wait(READY, 120)
        time.sleep(1)
        # The explanation closed and K26 drawn, by keys.
        browser.press('Alt', 'h')
        if graph:
            browser.press('Control', 'a')
            browser.type(K26)
            browser.evaluate("document.getElementById('announcer').textContent = ''")
            browser.press('Alt', 'j')
            browser.wait(f'{ANNOUNCED} === {graph_sentence(26, 325)!r}', 30, 'K26')
        browser.send('Emulation.setCPUThrottlingRate', {'rate': slowdown})
        times = {name: [] for name, _, _, _ in changes}
        for _ in range(runs):
            for name, screen, orientation, picture_width in changes:
                times[name].append(timed(browser, screen, orientation, picture_width))
                time.sleep(0.5)
        return times


def report(times):
    for name, runs in times.items():
        shown = [t[1] for t in runs]
        laid = [t[0] for t in runs]
        print(f'{name + ":":34} {statistics.median(shown):5.0f} ms to the frame shown '
              f'(slowest {max(shown):.0f}; laid out {statistics.median(laid):.0f}; {len(runs)} runs)')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('page', nargs='?', default=str(CHECKOUT / 'build' / 'web'))
    parser.add_argument('--runs', type=int, default=5)
    parser.add_argument('--slowdown', type=float, default=4)
    parser.add_argument('--no-graph', action='store_true', help='no graph drawn: what the rest of the window costs')
    args = parser.parse_args()
    page = pathlib.Path(args.page).resolve()
    graph = not args.no_graph
    print(f'CPU slowed {args.slowdown:g}x, ' + ('K26 drawn' if graph else 'no graph drawn'))
    # The picture's width tells the new layout: the window's own width in
    # the small layout, 784 in the design layout.
    phone = Screen('phone', 390, 844, 3, True, 5)
    report(session(page, phone, [
        ('phone turned to its side', phone.turned(), 'landscape', 844),
        ('phone turned upright', phone, 'portrait', 390),
    ], args.runs, args.slowdown, graph))
    desktop = Screen('desktop', 1280, 800)
    report(session(page, desktop, [
        ('desktop zoomed to 200 %', desktop.zoomed(200), None, 640),
        ('desktop zoomed back to 100 %', desktop, None, 784),
    ], args.runs, args.slowdown, graph))


if __name__ == '__main__':
    main()
