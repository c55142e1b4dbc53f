#!/usr/bin/python3
"""A real screen reader reads the page: Debian's Orca with Chromium, not
headless, on the virtual display and the accessibility bus that
program_on_accessibility_bus.sh starts. The keys go through the display
(xdotool), as a pupil's do, so that Orca sees them first; what Orca says is
read from its debug log, which holds every sentence it speaks, with or
without a sound device. Chromium's DevTools protocol only watches: the page
is up, and what the text box holds.

    orca_test.py PAGE LOG

- Ten times, the page opened afresh: Orca names the text box, and the
  digits typed at once reach it (Orca in focus mode there, not taking them
  as its own keys);
- the verdict after 判定, each button's name as Tab reaches it, the graph's
  description, and the text of the not-graphical box and of the error box;
- the process listing, given the focus by Tab, read line by line.
Screenshots go to HH_SHOTS, when set.
"""

import os
import pathlib
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browsers import Chromium, end_on_signals  # noqa: E402
from page_test import READY, Checks, PageTest, graph_sentence, serve  # noqa: E402
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / 'support'))
from screen_reader import Orca, keys, lines_read_down, type_text  # noqa: E402

# The text box's name: its caption as it is seen.
NAME = '各頂点の次数の列 （26個以下）'
DESCRIPTION = '0 から 26 までの整数を空白で区切って、26 個まで'
MIRROR = "document.getElementById('qt-shadow-container').shadowRoot"
# What Qt's text box holds, as its mirror shows it.
TEXT_BOX = f"({MIRROR}.querySelector('input[aria-label=\"{NAME}\"]') || {{}}).value"
# The name of the control that has the page's focus, inside the window or
# outside it (Qt's input element, named as the text box).
FOCUSED = f"""(() => {{
    const e = {MIRROR}.activeElement || document.activeElement;
    return e ? (e.getAttribute('aria-label') || e.textContent || '').trim() : '';
}})()"""
# The text of the box that is up: what describes its dialog.
BOX_TEXT = f"""(() => {{
    const box = {MIRROR}.querySelector('[role=alertdialog]');
    if (!box) return '';
    return (box.getAttribute('aria-describedby') || '').split(' ').filter(id => id)
        .map(id => {MIRROR}.getElementById(id).textContent).join(' ');
}})()"""
BUTTONS = ['判定 (J)', '表示切替 (D)', '説明表示 (H)', '終了 (X)']
RUNS = int(os.environ.get("HH_ORCA_RUNS", "10"))


def buttons_on_tab(browser, orca, test):
    """Tab through the window: every button's name as Tab reaches it.
    Returns the name of the control that has the focus last."""
    reached = set()
    focused = browser.evaluate(FOCUSED)
    for _ in range(len(BUTTONS) + 4):
        since = orca.mark()
        keys('Tab')
        focused = browser.wait(f'(() => {{ const f = {FOCUSED}; return f !== {focused!r} && f; }})()', 10,
                               'the focus to move')
        if focused in BUTTONS and orca.heard(focused, since, 10):
            reached.add(focused)
    for name in BUTTONS:
        test.check(name in reached, f'Orca says {name} as Tab reaches it')
    return focused


def boxes_read(browser, orca, test, t, shots):
    """From the text box: the not-graphical box and the error box, their
    texts read, and after each the text box named again with its
    description, which says what to type."""
    for name, text in (('the not-graphical box', '3 3'), ('the error box', '27')):
        keys('ctrl+a')
        type_text(text)
        since = orca.mark()
        keys('alt+j')
        box_text = browser.wait(BOX_TEXT, 20, f'{name} to be up')
        t.shot(f'{shots}-{name.replace(" ", "-")}')
        test.check(orca.heard(box_text, since), f'Orca reads the text of {name}: {box_text.strip()!r}')
        since = orca.mark()
        keys('Return')
        browser.wait(f"!{BOX_TEXT}", 20, f'{name} to close')
        test.check(orca.heard(NAME, since), f'after {name}, the focus is back on the text box, and named')
        test.check(orca.heard(DESCRIPTION, since, 5), 'and its description read: what to type')


def digits_reach(browser, orca, test, when, replace=False):
    """Digits typed (over the text box's text, with replace) reach the text
    box, none taken by Orca as its own key."""
    since = orca.mark()
    if replace:
        keys('ctrl+a')
    type_text('3 2 2 2 1')
    try:
        browser.wait(f"{TEXT_BOX} === '3 2 2 2 1'", 10, 'the digits in the text box')
        reached = True
    except AssertionError as error:
        print(f'     {error}')
        reached = False
    said = orca.said()[since:]
    test.check(reached and not any('heading' in s.lower() for s in said),
               f'{when}, the digits typed reach the text box, none taken by Orca as its key; it said {said[-6:]}')


def listing_read_as_lines(browser, orca, test):
    """From the text box, after a judgement: Tab gives the process listing
    the focus, and as the cursor goes down it Orca reads each line on its
    own, not run together with the next."""
    keys('ctrl+a')
    type_text('3 2 2 2 1')
    since = orca.mark()
    keys('alt+j')
    orca.heard(graph_sentence(5, 5), since)
    keys('alt+d')
    since = orca.mark()
    focused = browser.evaluate(FOCUSED)
    for _ in range(3):
        keys('Tab')
        focused = browser.wait(f'(() => {{ const f = {FOCUSED}; return f !== {focused!r} && f; }})()', 10,
                               'the focus to move')
        if focused == '判定の過程':
            break
    test.check(focused == '判定の過程' and orca.heard('判定の過程', since),
               f'Tab gives the process listing the focus, and Orca names it: {focused!r}')
    lines = browser.evaluate(f"{MIRROR}.querySelector('textarea[aria-label=\"判定の過程\"]').value").split('\n')
    for line, alone, said in lines_read_down(orca, lines):
        test.check(alone, f'Down: Orca reads line {line + 1} of the listing on its own: {said[-3:]}')


def set_up(seconds):
    """The folder for screenshots (HH_SHOTS), one for Orca, the checks, and
    the page served; the test ends after seconds, or when CTest stops it,
    still ending what it started: a server left behind would hold CTest's
    output open."""
    page = pathlib.Path(sys.argv[1]).resolve()
    shots = pathlib.Path(os.environ.get('HH_SHOTS') or tempfile.mkdtemp(prefix='hh-orca-shots-'))
    shots.mkdir(parents=True, exist_ok=True)
    work = pathlib.Path(tempfile.mkdtemp(prefix='hh-orca-'))
    end_on_signals(seconds)
    server, address = serve(page)
    return shots, work, Checks(), server, address


def end(browser, orca, server, *others):
    """Ends what a test started, also when it failed half-way: a server
    left behind would hold CTest's output open."""
    if browser:
        browser.close()
    for other in others:
        if other:
            other.kill()
            other.wait()
    if orca:
        orca.close()
    server.kill()
    server.wait()


def main():
    shots, work, test, server, address = set_up(850)
    orca = browser = None
    try:
        orca = Orca(work)
        os.environ['ACCESSIBILITY_ENABLED'] = '1'
        # The page is the browser's first: opened later over the DevTools
        # protocol, it would leave the keyboard in the address bar; in kiosk
        # mode there is none.
        browser = Chromium(headless=False, url=address,
                           arguments=['--force-renderer-accessibility', '--kiosk'])
        t = PageTest(browser, address, shots)
        window = subprocess.run(['xdotool', 'search', '--sync', '--onlyvisible', '--class', 'chromium'],
                                capture_output=True, text=True, check=True).stdout.split()[-1]
        subprocess.run(['xdotool', 'windowfocus', '--sync', window], check=True)

        since = 0
        for run in range(1, RUNS + 1):
            if run > 1:
                # Opened afresh as a pupil does, by the reload key.
                since = orca.mark()
                browser.evaluate('globalThis.hhBeforeReload = true')
                keys('F5')
            browser.wait(f'!globalThis.hhBeforeReload && {READY}', 90, 'the window')
            test.check(orca.heard(NAME, since), f'run {run}: Orca names the text box as the page starts')
            digits_reach(browser, orca, test, f'run {run}')
        t.shot('orca-typed')

        since = orca.mark()
        keys('alt+j')
        test.check(orca.heard(graph_sentence(5, 5), since), 'Orca reads the verdict after 判定')

        focused = buttons_on_tab(browser, orca, test)

        # The picture, as a reader finds it in browse mode, where Orca is on
        # a button (Orca+A switches modes): G goes to the next graphic.
        for _ in range(2):
            if focused not in BUTTONS:
                since = orca.mark()
                subprocess.run(['xdotool', 'keydown', 'Insert', 'key', 'a', 'keyup', 'Insert'], check=True)
                if orca.heard('Browse mode', since, 10):
                    break
        since = orca.mark()
        keys('g')
        test.check(orca.heard('頂点 5 個、辺 5 本：', since), "Orca reads the graph's description")

        # The boxes, on the page opened afresh.
        since = orca.mark()
        browser.evaluate('globalThis.hhBeforeReload = true')
        keys('F5')
        browser.wait(f'!globalThis.hhBeforeReload && {READY}', 90, 'the window')
        orca.heard(NAME, since)
        boxes_read(browser, orca, test, t, 'orca')
        listing_read_as_lines(browser, orca, test)
    finally:
        end(browser, orca, server)
    test.finish()


if __name__ == '__main__':
    main()
