#!/usr/bin/python3
"""What axe-core, the rules that the web's accessibility checkers share,
finds in the page in Chromium, state by state: at the start, with the
listings shown, with the explanation hidden, and with each box up; on a
desktop's screen, on a phone upright and in a page zoomed to 400 %, where
the window takes its layout for small screens. It runs
every rule of WCAG 2.0, 2.1 and 2.2 at levels A and AA and every best
practice of its own; any violation fails the test.

    axe_test.py PAGE SHOTS AXE_JS

AXE_JS is axe.min.js of the pinned axe-core (tests/web/CMakeLists.txt).
"""

import json
import pathlib
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browsers import Chromium  # noqa: E402
from page_test import Checks, PageTest, graph_sentence, page_and_shots, serve  # noqa: E402
from page_support import IPHONE_AGENT  # noqa: E402

TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa', 'best-practice']
# Each violation with the elements it was found on, as axe names them.
RUN = """axe.run(document, {runOnly: {type: 'tag', values: %s}, resultTypes: ['violations']})
    .then(r => r.violations.map(v => ({rule: v.id, impact: v.impact,
                                      where: v.nodes.map(n => n.target.join(' > ') + ': ' + n.failureSummary)})))"""
# The error box of a failed check: a degree above 26.
OUT_OF_RANGE = '27'
# Where: (words for the checks, Chromium's screen: width, height, scale,
# mobile, touch points, user agent, platform).
SCREENS = [('', (1280, 800, 1)),
           (' on a phone', (390, 844, 3, True, 5, IPHONE_AGENT, 'iPhone')),
           (' at 400 %', (320, 200, 4))]


def violations(browser, axe_source):
    if not browser.evaluate("typeof axe !== 'undefined'"):
        browser.evaluate(axe_source)
    return browser.evaluate(RUN % json.dumps(TAGS))


def states(test, page, shots, axe_source, where, screen):
    server, address = serve(page)
    browser = Chromium(*screen)
    t = PageTest(browser, address, shots)

    def state(name):
        found = violations(browser, axe_source)
        t.shot(f'axe{where}-{name}'.replace(' ', '-').replace('%', 'percent'))
        test.check(not found, f'axe-core finds nothing {name}{where}' +
                   ''.join(f'\n    {v["impact"]} {v["rule"]}: ' + '\n        '.join(v['where']) for v in found))

    try:
        t.start()
        state('at the start')
        t.judge('3 2 2 2 1', graph_sentence(5, 5))
        state('with the graph drawn')
        browser.press('Alt', 'd')
        browser.wait("""[...document.getElementById('qt-shadow-container').shadowRoot.querySelectorAll('textarea')]
                        .some(e => !e.hidden && e.value.includes('A('))""", 20, 'the listings to be shown')
        state('with the listings shown')
        browser.press('Alt', 'd')
        browser.press('Alt', 'h')
        browser.wait("""[...document.getElementById('qt-shadow-container').shadowRoot.querySelectorAll('textarea')]
                        .every(e => e.hidden)""", 20, 'the explanation to be hidden')
        state('with the explanation hidden')
        for name, text in (('the not-graphical box', '3 3'), ('the error box', OUT_OF_RANGE)):
            browser.press('Control', 'a')
            browser.type(text)
            browser.press('Alt', 'j')
            test.check(t.wait_windows(2), f'{name} opens{where}')
            browser.wait("""[...document.getElementById('qt-shadow-container').shadowRoot
                             .querySelectorAll('[role=alertdialog] button')].length > 0""", 20, f'{name} mirrored')
            state(f'with {name} up')
            browser.press('Enter')
            test.check(t.wait_windows(1), f'{name} closes{where}')
    finally:
        browser.close()
        server.kill()
        server.wait()


def main():
    page, shots = page_and_shots(sys.argv[1], sys.argv[2])
    axe_source = pathlib.Path(sys.argv[3]).read_text(encoding='utf-8')
    test = Checks()
    for where, screen in SCREENS:
        try:
            states(test, page, shots, axe_source, where, screen)
        except AssertionError as error:
            test.check(False, f'axe-core{where}: {error}')
    test.finish()


if __name__ == '__main__':
    main()
