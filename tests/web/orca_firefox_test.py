#!/usr/bin/python3
"""Debian's Orca reads the page in Firefox ESR, not headless, on the virtual
display and the accessibility bus that program_on_accessibility_bus.sh
starts, as orca_test.py has it read in Chromium. Each visit is a first one:
a fresh profile, with the first-run pages turned off as a school's policy
turns them off. The keys go through the display (xdotool), so that Orca
sees them first; WebDriver BiDi only watches: the page is up, and what the
text box holds.

    orca_firefox_test.py PAGE LOG

Ten times, a fresh profile:
- Orca names the text box as the page starts, and Firefox asks nothing,
  also once the page has been kept for use offline (no question of
  persistent storage, which would take the keyboard);
- the window is given the focus again, as when a pupil comes back from
  another window (what Orca then does with the digits is said at the end,
  not asserted: docs/qt-workarounds.md), and Tab and Shift+Tab bring Orca
  back to the text box, named, the digits typed then reaching it;
- the page's tab is left for another and come back to: the digits typed
  then reach the text box, none taken by Orca as its own key.
In the last visit: the verdict after 判定, each button's name as Tab reaches
it, the text of the not-graphical box and of the error box, and the process
listing, given the focus by Tab, read line by line.
Screenshots go to HH_SHOTS, when set.
"""

import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browsers import Firefox, free_port, wait_for  # noqa: E402
from orca_test import (BUTTONS, FOCUSED, NAME, RUNS, TEXT_BOX, boxes_read, buttons_on_tab,  # noqa: E402
                       digits_reach, end, listing_read_as_lines, set_up)
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / 'support'))
from screen_reader import Orca, keys, type_text  # noqa: E402
from page_test import READY, PageTest, graph_sentence  # noqa: E402

# What a fresh profile of a school's Firefox starts with: no welcome page,
# no question of the default browser, no notice of data reporting.
FIRST_RUN_OFF = {
    'remote.active-protocols': 1,
    'browser.aboutwelcome.enabled': False,
    'browser.startup.homepage_override.mstone': 'ignore',
    'startup.homepage_welcome_url': '',
    'startup.homepage_welcome_url.additional': '',
    'browser.shell.checkDefaultBrowser': False,
    'datareporting.policy.dataSubmissionEnabled': False,
    'toolkit.telemetry.reportingpolicy.firstRun': False,
    'browser.tabs.warnOnClose': False,
}
# The page has stood long enough to ask anything it would ask: it is kept
# for use offline, and has decided whether to ask to be kept persistently.
SETTLED = "document.documentElement.dataset.offline === 'kept' && !!document.documentElement.dataset.persistent"


class FirefoxOnDisplay(Firefox):
    """Firefox ESR on the X display, in kiosk mode, the page its first tab,
    over WebDriver BiDi."""

    def __init__(self, url):
        self.profile = tempfile.mkdtemp(prefix='hh-firefox-')
        (pathlib.Path(self.profile) / 'user.js').write_text(
            ''.join(f'user_pref({json.dumps(name)}, {json.dumps(value)});\n' for name, value in FIRST_RUN_OFF.items()))
        self.port = free_port()
        env = {key: value for key, value in os.environ.items() if key != 'MOZ_HEADLESS'}
        self.process = subprocess.Popen(
            ['firefox-esr', '--kiosk', f'--remote-debugging-port={self.port}', '--profile', self.profile,
             '--no-remote', url],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        self.socket = wait_for(self._connect, 60, 'Firefox to listen')
        self.next_id = 0
        self.send('session.new', {'capabilities': {}})
        self.context = self.send('browsingContext.getTree', {})['contexts'][0]['context']

    def close(self):
        super().close()
        shutil.rmtree(self.profile, ignore_errors=True)


def window_of(name):
    return subprocess.run(['xdotool', 'search', '--sync', '--onlyvisible', '--class', name],
                          capture_output=True, text=True, check=True).stdout.split()[-1]


def focus(window):
    subprocess.run(['xdotool', 'windowfocus', '--sync', window], check=True)


def questions(said):
    """What Orca said of a question put by the browser."""
    return [s for s in said if 'persistent storage' in s.lower() or s.lower().startswith('alert')]


def main():
    shots, work, test, server, address = set_up(1700)
    orca = browser = other = None
    try:
        orca = Orca(work)
        # Another window, to leave Firefox's for and come back from.
        other = subprocess.Popen(['xmessage', '-geometry', '200x60+900+700', 'another window'],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        other_window = window_of('xmessage')
        lost_after_window = 0
        for run in range(1, RUNS + 1):
            since = orca.mark()
            browser = FirefoxOnDisplay(address)
            t = PageTest(browser, address, shots)
            window = window_of('firefox')
            focus(window)
            browser.wait(READY, 90, 'the window')
            test.check(orca.heard(NAME, since, 30), f'run {run}: Orca names the text box as the page starts')
            browser.wait(SETTLED, 60, 'the page kept for use offline')
            persistent = browser.evaluate('document.documentElement.dataset.persistent')
            asked = questions(orca.said()[since:])
            test.check(not asked, f'run {run}: Firefox asks nothing (persistent storage: {persistent}); Orca said {asked}')

            # Away to another window and back. Orca 43.1 leaves focus mode
            # here without a word, and Firefox tells neither Orca nor the
            # page that the text box has the focus again, so the digits may
            # go to Orca as its keys (docs/qt-workarounds.md): seen, said at
            # the end, not asserted. Tab and Shift+Tab, the pupil's way
            # back, bring Orca to the text box, named, in focus mode.
            focus(other_window)
            focus(window)
            since = orca.mark()
            type_text('3 2 2 2 1')
            time.sleep(2)
            lost_after_window += browser.evaluate(TEXT_BOX) != '3 2 2 2 1' or \
                any('heading' in s.lower() for s in orca.said()[since:])
            keys('Tab')
            browser.wait(f"{FOCUSED} === '判定 (J)'", 10, 'the focus on 判定')
            since = orca.mark()
            keys('shift+Tab')
            test.check(orca.heard(NAME, since), f'run {run}: back by Shift+Tab, Orca names the text box')
            digits_reach(browser, orca, test, f'run {run}: after Shift+Tab', replace=True)

            # Away to another tab and back: the text box has the focus again,
            # and Orca is in focus mode on it (page.js gives Qt's input
            # element the focus anew for Orca, once it has taken up Firefox's
            # window again).
            tab = browser.send('browsingContext.create', {'type': 'tab'})['context']
            since = orca.mark()
            keys('ctrl+Page_Up')
            orca.heard('page tab', since, 10)
            browser.send('browsingContext.close', {'context': tab})
            time.sleep(1)
            digits_reach(browser, orca, test, f"run {run}: back on the page's tab", replace=True)
            if run < RUNS:
                browser.close()
                browser = None
        t.shot('orca-firefox-typed')

        since = orca.mark()
        keys('alt+j')
        test.check(orca.heard(graph_sentence(5, 5), since), 'Orca reads the verdict after 判定')

        buttons_on_tab(browser, orca, test)
        # Back on the text box, for the boxes.
        for _ in range(len(BUTTONS) + 1):
            if browser.evaluate(FOCUSED) == NAME:
                break
            keys('Tab')
        boxes_read(browser, orca, test, t, 'orca-firefox')
        listing_read_as_lines(browser, orca, test)
    finally:
        end(browser, orca, server, other)
    print(f'note: after the window had the focus again, Orca took the digits as its keys in '
          f'{lost_after_window} of {RUNS} visits (Orca 43.1 with Firefox ESR, docs/qt-workarounds.md)')
    test.finish()


if __name__ == '__main__':
    main()
