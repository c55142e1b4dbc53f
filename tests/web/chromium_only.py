#!/usr/bin/python3
"""What the DevTools protocol lets a test see in Chromium alone:

    chromium_only.py PAGE SHOTS

- the page opened once opens again with the server gone, and a new version
  replaces the old one whole at the next visit;
- what a screen reader gets: the controls named in Japanese, with their
  shortcuts, the listings and the explanation as text of several lines, a
  listing with the focus read as its lines (and still taking what is
  typed), the picture as an image in words, the page's focus on the control that has
  the window's (in a box, and back after it), the verdict in a live region, a box's text and the note after 終了 as alerts, and a
  box opened and closed through the mirrored controls, as a screen reader
  presses them.

The touch devices have a test of their own (touch_devices.py).
"""

import pathlib
import shutil
import sys
import tempfile
import time
import urllib.parse

sys.dont_write_bytecode = True
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browsers import Chromium, free_port  # noqa: E402
from page_test import ANNOUNCED, ENDED, Checks, PageTest, graph_sentence, page_and_shots, serve  # noqa: E402

# Every file that the service worker keeps, for the version it runs.
KEPT = """(async () => {
    const registration = await navigator.serviceWorker.ready;
    if (!registration.active) return null;
    const keys = (await caches.keys()).filter(k => k.startsWith('havel-hakimi:/:'));
    if (keys.length !== 1) return null;
    const requests = await (await caches.open(keys[0])).keys();
    return {cache: keys[0], files: requests.map(r => new URL(r.url).pathname)};
})()"""


ALERTER = "document.getElementById('alerter')"
# Presses the control that Qt mirrors into the page for screen readers, as
# a screen reader does: the element named NAME.
PRESS_MIRRORED = """(() => {
    const root = document.getElementById('qt-shadow-container').shadowRoot;
    const named = [...root.querySelectorAll('button')].filter(b => b.getAttribute('aria-label') === 'NAME'
                                                               || b.getAttribute('name') === 'NAME'
                                                               || b.textContent === 'NAME');
    if (!named.length) return false;
    named[named.length - 1].click();
    return true;
})()"""


def name_of(node):
    return node.get('name', {}).get('value')


def properties(node):
    return {p['name']: p['value'].get('value') for p in node.get('properties', [])}


# The element that has the page's focus, within the window's shadow root.
FOCUSED_ELEMENT = """(() => {
    let e = document.activeElement;
    while (e && e.shadowRoot && e.shadowRoot.activeElement)
        e = e.shadowRoot.activeElement;
    return e;
})()"""


MIRROR = "document.getElementById('qt-shadow-container').shadowRoot"
TEXT_BOX_NAME = '各頂点の次数の列 （26個以下）'
# The mirror's element of the listing named NAME.
MIRRORED_TEXT = MIRROR + ".querySelector('textarea[aria-label=\"NAME\"]')"


def focused_text(browser):
    """The tag of the element that has the page's focus, and what a screen
    reader is given for it."""
    element = browser.send('Runtime.evaluate', {'expression': FOCUSED_ELEMENT})['result']
    if 'objectId' not in element:
        return None, {}
    node = browser.send('Accessibility.getPartialAXTree', {'objectId': element['objectId'],
                                                           'fetchRelatives': False})['nodes'][0]
    return browser.evaluate(f'{FOCUSED_ELEMENT}.tagName'), node


def focused_node(browser):
    """The role, name and description that a screen reader is given for
    the element that has the page's focus."""
    tag, node = focused_text(browser)
    if tag is None:
        return None
    return (node.get('role', {}).get('value'), name_of(node), node.get('description', {}).get('value'))


class Server:
    """The page's server, which can be stopped and started again, with
    another folder, at the same address."""

    def __init__(self, folder, port=0):
        self.process, self.address = serve(folder, port)

    def stop(self):
        self.process.kill()
        self.process.wait()


def offline_and_update(page, shots, test):
    port = free_port()
    server = Server(page, port)
    browser = Chromium()
    try:
        t = PageTest(browser, server.address, shots)
        t.start()
        kept = browser.wait(KEPT, 60, 'the service worker to keep the page')
        names = {p.relative_to(page).as_posix() for p in page.rglob('*') if p.is_file()}
        # Of a file with a gzip copy, the copy or the file, as the page
        # loaded it: one of the two.
        loaded = {f.lstrip('/').removesuffix('.gz') for f in kept['files']}
        wanted = {n for n in names if not n.startswith('licenses/') and n != 'sw.js' and not n.endswith('.gz')}
        test.check(loaded == wanted and len(kept['files']) == len(wanted),
                   f'the service worker keeps every file the page loads, and no folder address ({len(loaded)} files)')

        server.stop()
        t.start('the window with the server gone')
        test.check(t.judge('3 2 2 2 1', graph_sentence(5, 5)), 'the page opens and judges with the server gone')
        t.shot('offline')

        # A new version at the same address: a changed page and service
        # worker, as the next build would bring.
        newer = pathlib.Path(tempfile.mkdtemp(prefix='hh-newer-'))
        try:
            shutil.copytree(page, newer, dirs_exist_ok=True)
            index = newer / 'index.html'
            index.write_text(index.read_text().replace('<body>', '<body data-version="newer">'))
            worker = newer / 'sw.js'
            worker.write_text(worker.read_text().replace("const VERSION = '", "const VERSION = 'newer-"))
            server = Server(newer, port)
            t.start('the window of the new version')
            version = browser.evaluate('document.body.dataset.version')
            test.check(version == 'newer', 'the next visit with the network on opens the new version')
            kept = browser.wait(KEPT + ".then(k => k && k.cache.includes('newer') ? k : null)", 60,
                                'the new version to replace the old one')
            test.check(len(kept['files']) == len(wanted), 'the new version is kept whole, the old one dropped')
            server.stop()
            t.start('the new version with the server gone')
            test.check(browser.evaluate('document.body.dataset.version') == 'newer',
                       'offline, the page opens in the new version')
        finally:
            shutil.rmtree(newer, ignore_errors=True)
    finally:
        browser.close()
        server.stop()


def screen_reader(page, shots, test):
    server = Server(page)
    browser = Chromium()
    try:
        t = PageTest(browser, server.address, shots)
        t.start()
        browser.send('Accessibility.enable')
        focused = focused_node(browser)
        test.check(focused == ('textbox', '各頂点の次数の列 （26個以下）', '0 から 26 までの整数を空白で区切って、26 個まで'),
                   f'as the page starts, its focus is on the text box, named and described: {focused}')
        t.judge('3 2 2 2 1', graph_sentence(5, 5))
        nodes = browser.accessibility_tree()
        named = {(n.get('role', {}).get('value'), n.get('name', {}).get('value')) for n in nodes if not n.get('ignored')}
        for role, name in [('textbox', '各頂点の次数の列 （26個以下）'), ('button', '判定 (J)'), ('button', '表示切替 (D)'),
                           ('button', '説明表示 (H)'), ('button', '終了 (X)')]:
            test.check((role, name) in named, f'a screen reader finds the {role} {name}')
        for name, keys in [('判定 (J)', 'Alt+J'), ('表示切替 (D)', 'Alt+D'), ('説明表示 (H)', 'Alt+H'), ('終了 (X)', 'Alt+X')]:
            found = [properties(n).get('keyshortcuts') for n in nodes
                     if name_of(n) == name and n.get('role', {}).get('value') == 'button']
            test.check(found == [keys], f'the button {name} has its shortcut {keys}: {found}')
        pictures = [n.get('description', {}).get('value', '') for n in nodes
                    if n.get('role', {}).get('value') == 'image' and name_of(n) == 'グラフの図']
        test.check(len(pictures) == 1 and pictures[0].startswith('頂点 5 個、辺 5 本：'),
                   f'the picture is an image with the graph in words: {pictures}')
        live = [n for n in nodes if any(p.get('name') == 'live' and p['value']['value'] == 'polite'
                                        for p in n.get('properties', []))]
        spoken = browser.evaluate(ANNOUNCED)
        test.check(bool(live) and spoken == graph_sentence(5, 5),
                   f'the verdict is in a polite live region: {spoken!r}')
        # The listings, shown in place of the picture.
        browser.press('Alt', 'd')
        time.sleep(1)
        named = {(n.get('role', {}).get('value'), n.get('name', {}).get('value'))
                 for n in browser.accessibility_tree() if not n.get('ignored')}
        texts = {name_of(n): (properties(n), n.get('value', {}).get('value', ''))
                 for n in browser.accessibility_tree()
                 if not n.get('ignored') and n.get('role', {}).get('value') == 'textbox'}
        # As on the desktop: the listings may be edited, the explanation not.
        for name, read_only, holds in [('判定の過程', False, '  A( 3)  B( 2)'), ('隣接行列', False, ' 0 1 1 1 0'),
                                       ('説明', True, 'グラフの各頂点の次数')]:
            found, value = texts.get(name, ({}, ''))
            test.check(found.get('multiline') is True and found.get('readonly') is read_only and holds in value,
                       f'a screen reader finds {name}, text of several lines{" read-only" if read_only else ""}, '
                       f'with its contents: {found.get("multiline")}, {found.get("readonly")}, {value[:30]!r}')
        # A listing with the focus is read as its lines, and still takes
        # what is typed; the text box then takes the digits again, through
        # an element of one line.
        for name in ('判定の過程', '隣接行列'):
            lines = browser.evaluate(f"{MIRRORED_TEXT.replace('NAME', name)}.value").split('\n')
            browser.evaluate(f"{MIRRORED_TEXT.replace('NAME', name)}.focus()")
            time.sleep(0.5)
            tag, node = focused_text(browser)
            value = node.get('value', {}).get('value', '')
            test.check((tag, name_of(node), properties(node).get('multiline')) == ('TEXTAREA', name, True)
                       and len(lines) >= 5 and value.split('\n') == lines,
                       f'{name} with the focus is read as its {len(lines)} lines: {tag} {name_of(node)!r} '
                       f'{properties(node).get("multiline")} {value[:40]!r}')
            browser.type('7')
            time.sleep(0.5)
            typed = browser.evaluate(f"{MIRRORED_TEXT.replace('NAME', name)}.value")
            value = focused_text(browser)[1].get('value', {}).get('value', '')
            test.check(typed.count('7') == 1 and value == typed and len(value.split('\n')) == len(lines),
                       f'{name} takes what is typed, and is still read as lines: {value[:40]!r}')
        browser.evaluate(f"{MIRROR}.querySelector('input[aria-label=\"{TEXT_BOX_NAME}\"]').focus()")
        time.sleep(0.5)
        tag, node = focused_text(browser)
        test.check((tag, name_of(node)) == ('INPUT', TEXT_BOX_NAME),
                   f'back on the text box, the focus is on an element of one line: {tag} {name_of(node)!r}')
        (shots / 'chromium-accessibility-tree.txt').write_text(
            '\n'.join(f'{r}: {n}' for r, n in sorted(named, key=str) if n), encoding='utf-8')
        browser.press('Alt', 'd')

        # A box's text is an alert, as on the desktop: the not-graphical box
        # opened by Alt+J, and by the mirrored 判定 as a screen reader
        # presses it; closed by the mirrored OK.
        browser.press('Control', 'a')
        browser.type('3 3')
        for how in ('Alt+J', 'the mirrored 判定'):
            browser.evaluate(f'{ALERTER}.textContent = ""')
            if how == 'Alt+J':
                browser.press('Alt', 'j')
            else:
                pressed = browser.evaluate(PRESS_MIRRORED.replace('NAME', '判定 (J)'))
                test.check(pressed, 'the mirrored 判定 is there to press')
            opened = t.wait_windows(2)
            test.check(opened, f'{how} opens the not-graphical box')
            time.sleep(0.5)
            tree = browser.accessibility_tree()
            alerts = [n for n in tree if n.get('role', {}).get('value') == 'alert' and not n.get('ignored')]
            dialogs = [n.get('description', {}).get('value', '') for n in tree
                       if n.get('role', {}).get('value') == 'alertdialog' and not n.get('ignored')]
            test.check(len(dialogs) == 1 and 'ｎｏｔ Ｇｒａｐｈｉｃａｌ' in dialogs[0]
                       and focused_node(browser)[:2] == ('button', 'OK'),
                       f'{how}: the box is an alert dialog described by its text, the focus on its OK: '
                       f'{dialogs} {focused_node(browser)}')
            alerted = browser.evaluate(f'{ALERTER}.textContent')
            test.check(bool(alerts) and 'ｎｏｔ Ｇｒａｐｈｉｃａｌ' in alerted,
                       f'{how}: the box\'s text is read out as an alert: {alerted!r}')
            if how == 'Alt+J':
                browser.press('Enter')
            else:
                pressed = browser.evaluate(PRESS_MIRRORED.replace('NAME', 'OK'))
                test.check(pressed, 'the mirrored OK of the box is there to press')
            test.check(t.wait_windows(1), f'{how}: the box closes')
            test.check(focused_node(browser)[:2] == ('textbox', '各頂点の次数の列 （26個以下）'),
                       f'{how}: the focus is back on the text box: {focused_node(browser)}')
        test.check(not browser.exceptions(), f'no uncaught exception in the page {browser.exceptions()}')

        # The note after 終了 is read out when it appears.
        browser.evaluate(f'{ALERTER}.textContent = ""')
        browser.press('Alt', 'x')
        browser.wait(ENDED, 20, 'the page to say that the program ended')
        spoken = browser.wait(f'{ALERTER}.textContent', 5, 'the note to be read out')
        test.check(spoken == 'プログラムを終了しました。', f'the note after 終了 is read out: {spoken!r}')
    finally:
        browser.close()
        server.stop()


# Counts the page's requests for persistent storage, each a question that
# a browser may put to the pupil.
COUNT_PERSIST = """(() => {
    const persist = StorageManager.prototype.persist;
    globalThis.hhPersistAsked = 0;
    StorageManager.prototype.persist = function () { globalThis.hhPersistAsked++; return persist.call(this); };
})()"""
SETTLED = "document.documentElement.dataset.offline === 'kept' && document.documentElement.dataset.persistent"


def persistence_and_clearing(page, shots, test):
    """The page asks for persistent storage only where the browser grants it
    already, so no browser has a question for a first visit; where it asks,
    Chromium keeps the copy persistently. A copy the browser clears is made
    again, and the page loads cleanly."""
    server = Server(page)
    for granted in (False, True):
        browser = Chromium()
        try:
            browser.send('Page.addScriptToEvaluateOnNewDocument', {'source': COUNT_PERSIST})
            if granted:
                address = urllib.parse.urlsplit(server.address)
                browser.send('Browser.grantPermissions', {'permissions': ['durableStorage'],
                                                          'origin': f'{address.scheme}://{address.netloc}'})
            t = PageTest(browser, server.address, shots)
            t.start()
            state = browser.wait(SETTLED, 60, 'the page kept for use offline')
            asked = browser.evaluate('globalThis.hhPersistAsked')
            persisted = browser.evaluate('navigator.storage.persisted()')
            if granted:
                test.check(state == 'granted' and asked >= 1 and persisted,
                           f'granted already, the page asks and is kept persistently ({state}, asked {asked})')
                continue
            test.check(asked == 0 and not persisted,
                       f'on a first visit the page asks the browser nothing ({state}, asked {asked})')
            # Cleared as a browser clears a site's data (Safari after seven
            # days, a pupil's "clear data"): the worker and the copy go.
            origin = browser.evaluate('location.origin')
            browser.send('Storage.clearDataForOrigin', {'origin': origin, 'storageTypes': 'all'})
            test.check(browser.evaluate('caches.keys().then(k => k.length)') == 0, 'the copy is cleared')
            t.start('the window after the copy was cleared')
            test.check(t.judge('3 2 2 2 1', graph_sentence(5, 5)), 'cleared, the page loads again and judges')
            test.check(browser.wait(SETTLED, 60, 'the page kept anew') and bool(browser.evaluate(KEPT)),
                       'and is kept for use offline anew')
        finally:
            browser.close()
    server.stop()


def main():
    page, shots = page_and_shots(sys.argv[1], sys.argv[2])
    test = Checks()
    offline_and_update(page, shots, test)
    persistence_and_clearing(page, shots, test)
    screen_reader(page, shots, test)
    test.finish()


if __name__ == '__main__':
    main()
