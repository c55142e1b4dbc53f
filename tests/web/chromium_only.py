#!/usr/bin/python3
"""What the DevTools protocol lets a test see in Chromium alone:

    chromium_only.py PAGE SHOTS

- the page opened once opens again with the server gone, and a new version
  replaces the old one whole at the next visit;
- a tablet held upright (820 x 1180, touch) and a Chromebook (1366 x 768,
  whose browser leaves the page 1366 x 633): the whole window visible, a
  tap into the text box giving the focus to an element that brings up a
  touch keyboard, a tap on 判定 judging;
- what a screen reader gets: the controls named in Japanese, and the
  verdict in a live region.
"""

import pathlib
import shutil
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browsers import Chromium, end_on_signals, free_port  # noqa: E402
from page_test import ANNOUNCED, CLIENT, Checks, PageTest, graph_sentence, serve  # noqa: E402

# Every file that the service worker keeps, for the version it runs.
KEPT = """(async () => {
    const registration = await navigator.serviceWorker.ready;
    if (!registration.active) return null;
    const keys = (await caches.keys()).filter(k => k.startsWith('havel-hakimi-'));
    if (keys.length !== 1) return null;
    const requests = await (await caches.open(keys[0])).keys();
    return {cache: keys[0], files: requests.map(r => new URL(r.url).pathname)};
})()"""
WINDOW_RECT = """(() => {
    const w = [...document.getElementById('qt-shadow-container').shadowRoot.querySelectorAll('.qt-window')].find(w => w.style.display !== 'none');
    const r = w.getBoundingClientRect();
    return {left: r.left, top: r.top, right: r.right, bottom: r.bottom,
            width: innerWidth, height: innerHeight,
            scrolls: document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth};
})()"""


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
        loaded = {f.lstrip('/') for f in kept['files']} - {''}
        wanted = {n for n in names if not n.startswith('licenses/') and n != 'sw.js'}
        test.check(loaded == wanted, f'the service worker keeps every file the page loads ({len(loaded)} files)')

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
            test.check(len(kept['files']) == len(wanted) + 1, 'the new version is kept whole, the old one dropped')
            server.stop()
            t.start('the new version with the server gone')
            test.check(browser.evaluate('document.body.dataset.version') == 'newer',
                       'offline, the page opens in the new version')
        finally:
            shutil.rmtree(newer, ignore_errors=True)
    finally:
        browser.close()
        server.stop()


def device(page, shots, test, name, width, height, scale, mobile):
    server = Server(page)
    browser = Chromium(width, height, scale, mobile)
    try:
        t = PageTest(browser, server.address, shots)
        t.scale = scale
        t.start()
        rect = browser.evaluate(WINDOW_RECT)
        visible = rect['left'] >= 0 and rect['top'] >= 0 and rect['right'] <= width and rect['bottom'] <= height
        test.check(visible and not rect['scrolls'],
                   f'{name}: the whole window is visible without scrolling '
                   f'({rect["left"]:.0f},{rect["top"]:.0f})-({rect["right"]:.0f},{rect["bottom"]:.0f})')
        t.shot(name.replace(' ', '-'))
        c = browser.evaluate(CLIENT)
        touch = browser.tap if mobile else browser.click
        touch(c['x'] + 251 + 200, c['y'] + 12 + 11)
        time.sleep(0.5)
        focused = browser.evaluate("document.activeElement.tagName + ' ' + (document.activeElement.inputMode || '')")
        if mobile:
            test.check(focused.startswith('INPUT') and not focused.endswith('none'),
                       f'{name}: a tap into the text box focuses an input a touch keyboard comes up for ({focused})')
        browser.press('Control', 'a')
        browser.type('2 2 2')
        browser.evaluate("document.getElementById('announcer').textContent = ''")
        touch(c['x'] + 66 + 50, c['y'] + c['height'] - 41 + 11 + 12)
        try:
            browser.wait(f'{ANNOUNCED} === {graph_sentence(3, 3)!r}', 20)
            test.check(True, f'{name}: a {"tap" if mobile else "click"} on 判定 judges')
        except AssertionError:
            test.check(False, f'{name}: a tap on 判定 judges; the page said {browser.evaluate(ANNOUNCED)!r}')
        t.shot(name.replace(' ', '-') + '-graph')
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
        t.judge('3 2 2 2 1', graph_sentence(5, 5))
        nodes = browser.accessibility_tree()
        named = {(n.get('role', {}).get('value'), n.get('name', {}).get('value')) for n in nodes if not n.get('ignored')}
        for role, name in [('textbox', '次数の列'), ('button', '判定 (J)'), ('button', '表示切替 (D)'),
                           ('button', '説明表示 (H)'), ('button', '終了 (X)')]:
            test.check((role, name) in named, f'a screen reader finds the {role} {name}')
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
        for name in ('判定の過程', '隣接行列'):
            test.check(('textbox', name) in named, f'a screen reader finds the listing {name}')
        (shots / 'chromium-accessibility-tree.txt').write_text(
            '\n'.join(f'{r}: {n}' for r, n in sorted(named, key=str) if n), encoding='utf-8')
    finally:
        browser.close()
        server.stop()


def main():
    page, shots = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    if not (page / 'index.html').is_file():
        sys.exit(f'FAIL: no page in {page}: build it with scripts/web.sh')
    shots.mkdir(parents=True, exist_ok=True)
    end_on_signals(800)
    test = Checks()
    offline_and_update(page, shots, test)
    device(page, shots, test, 'tablet upright', 820, 1180, 2, True)
    device(page, shots, test, 'Chromebook', 1366, 633, 1, False)
    screen_reader(page, shots, test)
    if test.failures:
        print(f'FAIL: {len(test.failures)} checks failed', file=sys.stderr)
        sys.exit(1)
    print('every check passed')


if __name__ == '__main__':
    main()
