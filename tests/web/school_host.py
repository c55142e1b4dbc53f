#!/usr/bin/python3 -B
"""The page on a school's host, a real nginx (Debian's), in Chromium:

    school_host.py PAGE SHOTS

- three hosts: nginx as installed, nginx with the lines of
  docs/guides/school-host.md (compression, caching, the content security policy),
  and one that sends every file raw and has no folder index. In each the
  page opens, judges, is kept for use offline, and opens and judges again
  with the host gone;
- the offline copy: two copies of two versions in two folders of one host
  both stay offline; a 404 or 410 for the page ends the copy and shows the
  host's answer; a redirect is followed; other addresses in the folder are
  never answered with the page;
- what a host can do to it: a new version whose program has a new name,
  with the old files gone; a network that hangs; a file refused while the
  page is kept (said on the page and in the worker's console, the page
  still running); Cache-Control: no-store on everything;
- a script that does not load: the page says so, and never just waits;
- the page in a learning platform's page, in an iframe of another origin:
  drawn, clicked, typed into, judging.
"""

import sys

sys.dont_write_bytecode = True

import gzip  # noqa: E402
import hashlib  # noqa: E402
import json  # noqa: E402
import pathlib  # noqa: E402
import shutil  # noqa: E402
import socket  # noqa: E402
import tempfile  # noqa: E402
import threading  # noqa: E402
import time  # noqa: E402
import traceback  # noqa: E402
import urllib.request  # noqa: E402

import websocket  # noqa: E402

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browsers import Browser, Chromium, free_port, wait_for  # noqa: E402
from nginx_host import FOLDER, INSTALLED, RAW, Nginx, docs_lines  # noqa: E402
from page_test import ANNOUNCED, CLIENT, READY, Checks, PageTest, graph_sentence, page_and_shots  # noqa: E402

OFFLINE = "document.documentElement.dataset.offline || ''"
# The caches of every copy on this origin: {cache name: [paths]}.
CACHES = """(async () => {
    const kept = {};
    for (const key of await caches.keys())
        kept[key] = (await (await caches.open(key)).keys()).map(r => new URL(r.url).pathname);
    return kept;
})()"""
WORKERS = "navigator.serviceWorker.getRegistrations().then(r => r.map(x => new URL(x.scope).pathname))"
# What the page says when the program does not come: the note of page.js,
# or the loading note's line that the style sheet shows after a while.
SAID = """(() => {
    const ended = document.getElementById('ended');
    if (ended && !ended.hidden) return ended.innerText;
    const loading = document.getElementById('loading');
    const slow = document.querySelector('#loading .slow');
    return loading && !loading.hidden && slow && getComputedStyle(slow).visibility === 'visible' ? slow.innerText : '';
})()"""
WINDOW = """(() => {
    const w = [...document.getElementById('qt-shadow-container').shadowRoot.querySelectorAll('.qt-window')].find(w => w.style.display !== 'none');
    const r = w.getBoundingClientRect();
    return {top: r.top, bottom: r.bottom};
})()"""
FAILED_LINE = """(() => {
    const line = document.getElementById('offline-failed');
    const r = line.getBoundingClientRect();
    return {shown: !line.hidden && r.height > 0, text: line.textContent, top: r.top, bottom: r.bottom,
            height: innerHeight};
})()"""
# Collects the page's content policy violations from its first moment.
VIOLATIONS = """globalThis.policyViolations = [];
addEventListener('securitypolicyviolation', (e) => policyViolations.push(e.violatedDirective + ' ' + e.blockedURI));"""


class Tab(Chromium):
    """Chromium with the DevTools sessions of a page's frames (flattened):
    a command goes to the page, or to a frame's session."""

    def send(self, method, params=None, session=None):
        self.next_id += 1
        message = {'id': self.next_id, 'method': method, 'params': params or {}}
        if session:
            message['sessionId'] = session
        self.socket.send(json.dumps(message))
        while True:
            answer = json.loads(self.socket.recv())
            if answer.get('id') == self.next_id:
                if 'error' in answer:
                    raise RuntimeError(f'{method}: {answer["error"]}')
                return answer.get('result', {})
            self.events.append(answer)


    def log(self):
        """The console's messages and the browser's log entries so far."""
        texts = self.console()
        texts += [e['params']['entry']['text'] for e in self.events if e.get('method') == 'Log.entryAdded']
        texts += [json.dumps(e['params']['exceptionDetails'])[:300] for e in self.events
                  if e.get('method') == 'Runtime.exceptionThrown']
        return texts


class Frame(Browser):
    """A page's iframe, reached through its own session: scripts run in the
    frame; keys and clicks go through the page, as a pupil's do."""

    name = 'chromium'

    def __init__(self, tab, session):
        self.tab = tab
        self.session = session

    def evaluate(self, expression):
        result = self.tab.send('Runtime.evaluate', {'expression': expression, 'returnByValue': True,
                                                    'awaitPromise': True}, self.session)
        if 'exceptionDetails' in result:
            raise RuntimeError(f'{expression}: {result["exceptionDetails"]}')
        return result['result'].get('value')

    def press(self, *chord):
        self.tab.press(*chord)

    def click(self, x, y):
        self.tab.click(x, y)

    def screenshot(self):
        return self.tab.screenshot()


class FrameTest(PageTest):
    """PageTest on the program in an iframe: its client area moved by the
    iframe's place in the page."""

    def __init__(self, frame, offset, shots):
        super().__init__(frame, '', shots)
        self.offset = offset

    def client(self):
        c = self.browser.evaluate(CLIENT)
        return {**c, 'x': c['x'] + self.offset[0], 'y': c['y'] + self.offset[1]}


class WorkerConsole:
    """What service workers write to their console, from the browser's own
    DevTools session: each worker is held at its start until its console
    is heard."""

    def __init__(self, tab):
        port, path = (pathlib.Path(tab.profile) / 'DevToolsActivePort').read_text().split('\n')[:2]
        self.socket = websocket.create_connection(f'ws://127.0.0.1:{port}{path}', timeout=None)
        self.lock = threading.Lock()
        self.next_id = 0
        self.messages = []
        threading.Thread(target=self.read, daemon=True).start()
        self.call('Target.setAutoAttach', {'autoAttach': True, 'waitForDebuggerOnStart': True, 'flatten': True,
                                           'filter': [{'type': 'service_worker'}]})

    def call(self, method, params, session=None):
        with self.lock:
            self.next_id += 1
            message = {'id': self.next_id, 'method': method, 'params': params}
            if session:
                message['sessionId'] = session
            self.socket.send(json.dumps(message))

    def read(self):
        while True:
            try:
                message = json.loads(self.socket.recv())
            except Exception:
                return
            if message.get('method') == 'Target.attachedToTarget':
                session = message['params']['sessionId']
                self.call('Runtime.enable', {}, session)
                self.call('Runtime.runIfWaitingForDebugger', {}, session)
            elif message.get('method') == 'Runtime.consoleAPICalled':
                params = message['params']
                self.messages.append((params['type'], ' '.join(str(a.get('value', a.get('description', '')))
                                                               for a in params['args'])))

    def close(self):
        self.socket.close()


class HangingHost:
    """A host that takes every connection and never answers."""

    def __init__(self, port):
        self.server = socket.socket()
        self.server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.server.bind(('127.0.0.1', port))
        self.server.listen(64)
        self.held = []
        threading.Thread(target=self.take, daemon=True).start()

    def take(self):
        while True:
            try:
                self.held.append(self.server.accept()[0])
            except OSError:
                return

    def close(self):
        self.server.close()
        for connection in self.held:
            connection.close()


def judged(test, t, what):
    """Judges 3 2 2 2 1 in the page of t, a PageTest; checked in test."""
    return test.check(t.judge('3 2 2 2 1', graph_sentence(5, 5)), f'{what}: the page judges 3 2 2 2 1')


def folder_caches(tab, folder=FOLDER):
    """The caches of the copy in folder: {cache name: [paths]}."""
    return {k: v for k, v in tab.evaluate(CACHES).items() if k.startswith(f'havel-hakimi:{folder}:')}


def keep(tab, t, address, what):
    """Opens the page, waits until it is kept, and returns the mark."""
    t.address = address
    t.start(what)
    return tab.wait(OFFLINE, 60, f'{what}: the keeping to end')


def hosts(page, shots, test):
    """Each host: the page opens, judges, is kept, and works with the host
    gone."""
    http, location = docs_lines()
    for short, name, settings, file in [
            ('installed', 'nginx as installed', {'http': INSTALLED}, ''),
            ('docs', "nginx with the docs' lines", {'http': INSTALLED + http, 'location': location}, ''),
            ('raw', 'a raw host without folder index', {'http': RAW, 'folder_index': False}, 'index.html')]:
        host = Nginx(free_port(), {FOLDER: page}, **settings).start()
        tab = Tab()
        try:
            tab.send('Log.enable')
            tab.send('Page.addScriptToEvaluateOnNewDocument', {'source': VIOLATIONS})
            t = PageTest(tab, host.address(FOLDER, file), shots)
            seconds = t.start(f'{name}: the window')
            test.check(True, f'{name}: the window is up after {seconds:.1f} s')
            judged(test, t, name)
            state = tab.wait(OFFLINE, 60, f'{name}: the keeping to end')
            kept = folder_caches(tab)
            files = [f for paths in kept.values() for f in paths]
            test.check(state == 'kept' and len(kept) == 1 and len(files) > 10,
                       f'{name}: kept for use offline ({state}, {len(files)} files in {list(kept)})')
            test.check(not [f for f in files if f.endswith('/')],
                       f'{name}: the kept files name no folder address: {[f for f in files if f.endswith("/")]}')
            if 'Content-Security-Policy' in settings.get('location', ''):
                wasm = next(page.glob('havel-hakimi.*.wasm')).name
                headers = tab.evaluate(f"""fetch('{wasm}', {{cache: 'no-store'}}).then(r =>
                    [r.headers.get('content-encoding'), r.headers.get('cache-control'), r.headers.get('content-type')])""")
                test.check(headers[0] in ('br', 'gzip') and 'immutable' in headers[1] and headers[2] == 'application/wasm',
                           f'{name}: the program is sent compressed, kept a year, typed: {headers}')
                # Asked of the host itself: the page's service worker answers
                # for the copy with the plain file where it kept that.
                asked = urllib.request.Request(host.address(FOLDER, wasm + '.gz'),
                                               headers={'Accept-Encoding': 'br, gzip'})
                with urllib.request.urlopen(asked) as answer:
                    packed = [answer.headers.get('Content-Encoding'), answer.headers.get('Cache-Control') or '']
                test.check(packed[0] is None and 'immutable' in packed[1],
                           f'{name}: its compressed copy is sent as it is and kept a year: {packed}')
                policy = tab.evaluate("fetch('index.html', {cache: 'no-store'}).then(r => r.headers.get('content-security-policy'))")
                violations = tab.evaluate('globalThis.policyViolations')
                logged = [m for m in tab.log() if 'Content Security Policy' in m or 'EvalError' in m]
                test.check(bool(policy) and violations == [] and logged == [],
                           f'{name}: the page runs under the content security policy with no violation '
                           f'({violations}, {logged})')
            t.shot(f'host-{short}')
            host.stop()
            t.start(f'{name}: the window with the host gone')
            judged(test, t, f'{name}, the host gone')
        finally:
            tab.close()
            host.close()


def with_version(page, target, version, wasm_renamed=False):
    """A copy of page as the next build would make it: a new version, and
    with wasm_renamed a program whose content, and so its name, changed."""
    shutil.copytree(page, target, dirs_exist_ok=True)
    index, worker = target / 'index.html', target / 'sw.js'
    index_text = index.read_text().replace('<body>', f'<body data-version="{version}">')
    worker_text = worker.read_text().replace("const VERSION = '", f"const VERSION = '{version}-")
    if wasm_renamed:
        old_wasm = next(target.glob('havel-hakimi.*.wasm'))
        # A custom section at the end: another program to the browser's
        # eyes, which runs as before.
        name, payload = b'havel-hakimi-test', version.encode()
        body = bytes([len(name)]) + name + payload
        data = old_wasm.read_bytes() + bytes([0, len(body)]) + body
        new_wasm = old_wasm.with_name(f'havel-hakimi.{hashlib.sha256(data).hexdigest()[:10]}.wasm')
        new_wasm.write_bytes(data)
        old_wasm.unlink()
        # Its compressed copy, which the page fetches where it can.
        packed = old_wasm.with_name(old_wasm.name + '.gz')
        packed.unlink()
        new_wasm.with_name(new_wasm.name + '.gz').write_bytes(gzip.compress(data, mtime=0))
        old_js = next(p for p in target.glob('havel-hakimi.*.js'))
        script = old_js.read_text().replace(old_wasm.name, new_wasm.name)
        new_js = old_js.with_name(f'havel-hakimi.{hashlib.sha256(script.encode()).hexdigest()[:10]}.js')
        new_js.write_text(script)
        old_js.unlink()
        for old, new in ((old_wasm.name, new_wasm.name), (old_js.name, new_js.name)):
            index_text = index_text.replace(old, new)
            worker_text = worker_text.replace(old, new)
    index.write_text(index_text)
    worker.write_text(worker_text)
    return target


def offline_copy(page, shots, test, scratch):
    """Two copies in two folders; a page taken off its host; a redirect;
    an address in the folder that is not the page's."""
    newer = with_version(page, scratch / 'newer', 'newer')
    port = free_port()
    http, location = docs_lines()
    host = Nginx(port, {FOLDER: page, '/math/v2/': newer}, http=INSTALLED + http, location=location).start()
    tab = Tab()
    try:
        t = PageTest(tab, host.address(), shots)
        states = [keep(tab, t, host.address(), 'the first copy'), keep(tab, t, host.address('/math/v2/'), 'the second')]
        first, second = folder_caches(tab), folder_caches(tab, '/math/v2/')
        test.check(states == ['kept', 'kept'] and len(first) == 1 and len(second) == 1 and
                   'newer' in next(iter(second)) and 'newer' not in next(iter(first)),
                   f'two copies of two versions are kept side by side: {list(first) + list(second)}')
        tab.open(host.address(FOLDER, 'licenses/README.txt'))
        readme = tab.wait("document.body && document.body.innerText.includes('licences')", 20, 'the licences')
        test.check(readme, 'online, licenses/README.txt is the licences')
        host.stop()
        for folder, version in ((FOLDER, None), ('/math/v2/', 'newer')):
            t.address = host.address(folder)
            t.start(f'{folder} with the host gone')
            shown = tab.evaluate('document.body.dataset.version || null')
            test.check(shown == version and t.judge('3 2 2 2 1', graph_sentence(5, 5)),
                       f'offline, the copy in {folder} opens in its version ({shown}) and judges')
        error = tab.open(host.address(FOLDER, 'licenses/README.txt'))
        test.check(bool(error) and tab.evaluate("document.getElementById('screen') === null"),
                   f'offline, licenses/README.txt is left to the network, not answered with the page ({error})')

        # The host moves the page elsewhere.
        host.start()
        keep(tab, t, host.address(), 'the copy before the move')
        host.restart(server=f"""location = {FOLDER} {{ return 302 /moved/; }}
            location = /moved/ {{ default_type text/html; return 200 '<!doctype html><title>moved</title>'; }}""")
        tab.open(host.address())
        moved = tab.wait("location.pathname === '/moved/' && document.title", 20, 'the redirect')
        test.check(moved == 'moved', 'a redirect of the page is followed, not answered with the kept page')

        # The host takes the page off: each answer ends the copy.
        sites = dict(host.sites)
        for status in (404, 410):
            host.restart(sites=sites, server='')
            keep(tab, t, host.address(), f'the copy before the {status}')
            # The folder removed; or answered as gone for good.
            host.restart(sites={}, server='' if status == 404 else f'location {FOLDER} {{ return {status}; }}')
            tab.open(host.address())
            title = tab.wait(f"document.title.includes('{status}') && document.title", 20, f"the host's {status}")
            workers = wait_for(lambda: FOLDER not in tab.evaluate(WORKERS) and tab.evaluate(WORKERS) or ['none'],
                               20, 'the worker to go')
            left = folder_caches(tab)
            test.check(FOLDER not in workers and not left and tab.evaluate("document.getElementById('screen') === null"),
                       f"a {status} for the page shows the host's answer ({title!r}), ends the worker "
                       f"(left: {workers}) and empties the copy (left: {list(left)})")
    finally:
        tab.close()
        host.close()


def new_program(page, shots, test, scratch):
    """A new version whose program has a new name, the old files gone."""
    newer = with_version(page, scratch / 'renamed', 'renamed', wasm_renamed=True)
    host = Nginx(free_port(), {FOLDER: page}).start()
    tab = Tab()
    try:
        t = PageTest(tab, host.address(), shots)
        keep(tab, t, host.address(), 'the old version')
        host.restart(sites={FOLDER: newer})
        t.start('the new version')
        wasm = next(newer.glob('havel-hakimi.*.wasm')).name
        loaded = tab.evaluate("performance.getEntriesByType('resource').map(e => e.name.split('/').pop())")
        test.check(any(name.startswith(wasm) for name in loaded) and tab.evaluate('document.body.dataset.version') == 'renamed',
                   f'the next visit loads the new version and its program {wasm}')
        judged(test, t, 'the new version')
        def only_the_new():
            caches = folder_caches(tab)
            return len(caches) == 1 and [v for k, v in caches.items() if 'renamed' in k]
        try:
            kept = wait_for(only_the_new, 60, 'the new version to be kept')[0]
        except AssertionError as error:
            workers = tab.evaluate("navigator.serviceWorker.getRegistration().then(r => r && "
                                   "[r.installing, r.waiting, r.active].map(w => w && w.state))")
            raise AssertionError(f'{error}: caches {list(folder_caches(tab))}, marked {tab.evaluate(OFFLINE)!r}, '
                                 f'workers (installing, waiting, active) {workers}, log {tab.log()[-6:]}') from None
        old = next(page.glob('havel-hakimi.*.wasm')).name
        # The program, or its compressed copy.
        test.check(any(f.startswith(FOLDER + wasm) for f in kept) and not any(f.startswith(FOLDER + old) for f in kept),
                   'the new version is kept with its program, the old one dropped')
        host.stop()
        t.start('the new version with the host gone')
        judged(test, t, 'the new version, the host gone')
    finally:
        tab.close()
        host.close()


def hanging_network(page, shots, test):
    port = free_port()
    host = Nginx(port, {FOLDER: page}).start()
    tab = Tab()
    hanging = None
    try:
        t = PageTest(tab, host.address(), shots)
        keep(tab, t, host.address(), 'the page before the network hangs')
        host.stop()
        hanging = HangingHost(port)
        seconds = t.start('the kept page with a hanging network')
        test.check(seconds >= 2.5, f'with a network that hangs the kept page opens after the wait, in {seconds:.1f} s')
        judged(test, t, 'a hanging network')
    finally:
        tab.close()
        host.close()
        if hanging:
            hanging.close()


def refused_file(page, shots, test):
    icon = next(page.glob('icon-512.*.png')).name
    host = Nginx(free_port(), {FOLDER: page}, server=f'location = {FOLDER}{icon} {{ return 403; }}').start()
    tab = Tab()
    console = WorkerConsole(tab)
    try:
        t = PageTest(tab, host.address(), shots)
        state = keep(tab, t, host.address(), 'the page with a file refused')
        judged(test, t, 'a file refused while kept')
        line = tab.evaluate(FAILED_LINE)
        window = tab.evaluate(WINDOW)
        test.check(state == 'failed' and line['shown'] and 'オフライン' in line['text'],
                   f'a refused file: the page is marked {state!r} and says {line["text"]!r}')
        test.check(line['top'] >= window['bottom'] and line['bottom'] <= line['height'],
                   f'the line stands at the foot, below the window ({line["top"]:.0f} ≥ {window["bottom"]:.0f})')
        worker = wait_for(lambda: [m for kind, m in console.messages if kind == 'error' and icon in m], 10,
                          "the worker's console")
        test.check(bool(worker), f"the worker's console names the refused file: {worker[0]!r}")
        test.check(any(icon in m for m in tab.console()), "so does the page's console")
        test.check(not folder_caches(tab), 'nothing half kept is left')
        t.shot('offline-failed')
    finally:
        console.close()
        tab.close()
        host.close()


def no_store(page, shots, test):
    host = Nginx(free_port(), {FOLDER: page}, server='add_header Cache-Control no-store always;').start()
    tab = Tab()
    try:
        t = PageTest(tab, host.address(), shots)
        state = keep(tab, t, host.address(), 'the page sent with no-store')
        test.check(state == 'kept', f'Cache-Control: no-store on every file: the page is kept ({state})')
        host.stop()
        t.start('the page sent with no-store, the host gone')
        judged(test, t, 'no-store, the host gone')
    finally:
        tab.close()
        host.close()


def failed_loads(page, shots, test):
    """A file that does not come: the page says so, at once where page.js
    runs, else by the loading note's line after 15 s."""
    host = Nginx(free_port(), {FOLDER: page}).start()
    try:
        for what, pattern, within in [('qtloader.js', 'qtloader.*.js', 5), ("the program's script", 'havel-hakimi.*.js', 5),
                                      ('the program', 'havel-hakimi.*.wasm', 10), ('page.js', 'page.*.js', 20)]:
            # The file and its compressed copy.
            name = next(page.glob(pattern)).name
            host.restart(server=f'location ~ ^{FOLDER}{name.replace(".", "[.]")} {{ return 404; }}')
            tab = Tab()
            try:
                started = time.monotonic()
                tab.open(host.address())
                said = tab.wait(SAID, 30, f'the page to say that {what} did not load')
                seconds = time.monotonic() - started
                test.check('読み込' in said and seconds <= within,
                           f'{what} refused (404): the page says {said!r} after {seconds:.1f} s')
                if what == 'page.js':
                    PageTest(tab, '', shots).shot('not-loaded')
            except AssertionError as error:
                test.check(False, f'{what} refused (404): {error}')
            finally:
                tab.close()
    finally:
        host.close()


def embedded(page, shots, test, scratch):
    """The page in an iframe of a learning platform's page on another
    origin (localhost against 127.0.0.1)."""
    port, platform_port = free_port(), free_port()
    platform = scratch / 'platform'
    platform.mkdir()
    (platform / 'index.html').write_text(
        '<!doctype html><html lang="ja"><meta charset="utf-8"><title>学習サイト</title>'
        '<body style="margin:0;font:16px sans-serif"><p style="margin:8px">数学 — グラフ</p>'
        f'<iframe id="hh" src="http://127.0.0.1:{port}{FOLDER}" width="900" height="640" '
        'style="border:0;margin-left:40px"></iframe></body></html>', encoding='utf-8')
    http, location = docs_lines()
    server = f'server {{ listen 127.0.0.1:{platform_port}; root {platform}; }}'
    host = Nginx(port, {FOLDER: page}, http=INSTALLED + http + server, location=location).start()
    tab = Tab(1280, 800)
    try:
        tab.send('Target.setAutoAttach', {'autoAttach': True, 'waitForDebuggerOnStart': False, 'flatten': True})
        tab.open(f'http://localhost:{platform_port}/')

        def iframe_session():
            tab.send('Runtime.evaluate', {'expression': '0'})
            return next((e['params']['sessionId'] for e in tab.events if e.get('method') == 'Target.attachedToTarget'
                         and e['params']['targetInfo']['type'] == 'iframe'), None)
        frame = Frame(tab, wait_for(iframe_session, 30, 'the iframe'))
        frame.wait(READY, 90, 'the window in the iframe')
        # The frame after the one in which the window came up.
        frame.evaluate('new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))')
        place = tab.evaluate("(() => { const r = document.getElementById('hh').getBoundingClientRect(); return [r.x, r.y]; })()")
        t = FrameTest(frame, place, shots)
        image = t.shot('embedded')
        test.check(t.glyphs_not_boxes(image), 'in an iframe: the window is drawn, with Japanese glyphs')
        t.click(251 + 200, 12 + 11)
        time.sleep(0.5)
        tab.press('Control', 'a')
        tab.type('2 2 2')
        c = frame.evaluate(CLIENT)
        t.click(66 + 50, c['height'] - 41 + 11 + 12)
        try:
            frame.wait(f'{ANNOUNCED} === {graph_sentence(3, 3)!r}', 20)
            test.check(True, 'in an iframe: a click into the text box, typed digits and a click on 判定 judge')
        except AssertionError:
            test.check(False, f'in an iframe: click, type, click on 判定: the page said {frame.evaluate(ANNOUNCED)!r}')
        # The focus is on 判定 now: back into the text box, then keys alone.
        t.click(251 + 200, 12 + 11)
        time.sleep(0.5)
        judged(test, t, 'in an iframe, Alt+J')
        t.shot('embedded-graph')
        state = frame.wait(OFFLINE, 60, 'the keeping in the iframe')
        test.check(state == 'kept', f'in an iframe: kept for use offline under the platform\'s partition ({state})')
    finally:
        tab.close()
        host.close()


def main():
    page, shots = page_and_shots(sys.argv[1], sys.argv[2], 1500)
    if not shutil.which('nginx'):
        sys.exit('FAIL: no nginx: scripts/setup.sh web installs it')
    test = Checks()
    scratch = pathlib.Path(tempfile.mkdtemp(prefix='hh-school-'))
    only = sys.argv[3:]
    try:
        for group in (hosts, offline_copy, new_program, hanging_network, refused_file, no_store, failed_loads,
                      embedded):
            if only and group.__name__ not in only:
                continue
            print(f'-- {group.__name__}', flush=True)
            try:
                if group in (offline_copy, new_program, embedded):
                    group(page, shots, test, scratch)
                else:
                    group(page, shots, test)
            except Exception as error:
                traceback.print_exc()
                test.check(False, f'{group.__name__}: {error}')
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    test.finish()


if __name__ == '__main__':
    main()
