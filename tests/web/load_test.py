#!/usr/bin/python3 -B
"""The page's load, as a slow or broken line and an odd host make it, in
Chromium:

    load_test.py PAGE SHOTS

- on a slow line the bar advances as the bytes come, is read by a screen
  reader as a progress bar with its value, and goes with the window;
- a connection cut in the middle of the program is opened again where it
  broke, from a host that honours the range and from one that sends the
  whole file again; asked for whole again from a host that encodes it
  itself; a connection that hangs is given up and opened again; cut every
  time, the page says so with a way to try again; a program replaced by
  hand without its copy is taken plain;
- a browser without DecompressionStream gets the plain files; one without
  WebAssembly's exceptions is told in words;
- a host that sends the compressed copies with its own Content-Encoding, or
  with a type of its own: the page gets the right bytes;
- a character typed before the whole faces came is drawn from them once
  they have, as it is drawn when typed after.
"""

import sys

sys.dont_write_bytecode = True

import gzip  # noqa: E402
import http.server  # noqa: E402
import pathlib  # noqa: E402
import re  # noqa: E402
import shutil  # noqa: E402
import socket  # noqa: E402
import tempfile  # noqa: E402
import threading  # noqa: E402
import time  # noqa: E402

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browsers import Chromium  # noqa: E402
from page_test import ANNOUNCED, CLIENT, ENDED, READY, Checks, graph_sentence, page_and_shots  # noqa: E402

TYPES = {'.wasm': 'application/wasm', '.js': 'text/javascript', '.html': 'text/html; charset=utf-8',
         '.ttf': 'font/ttf', '.gz': 'application/gzip', '.png': 'image/png',
         '.webmanifest': 'application/manifest+json'}
# What the page loaded, by file name.
LOADED = "performance.getEntriesByType('resource').map(e => e.name.split('/').pop())"
PROGRESS = """(() => {
    const bar = document.getElementById('progress');
    return {value: bar.value, shown: !document.getElementById('loading').hidden && !bar.parentElement.hidden,
            text: document.getElementById('progress-text').textContent};
})()"""


class Host(http.server.ThreadingHTTPServer):
    """A static host on 127.0.0.1 whose ways are set per test:
    rate: bytes a second for each answer's body (None: at once);
    cut: {name pattern: [bytes after which the connection is cut, for the
    first answer, the second, …]}; stall: whether a cut connection hangs
    instead, sending nothing more; ranges: whether a Range is honoured;
    encoded: whether the .gz copies go out with Content-Encoding: gzip
    (encoded='dynamic': compressed again as they are sent, whole, and not
    where the browser asks for identity, as nginx's gzip on every type);
    held: a name pattern whose answers wait until release()."""
    daemon_threads = True

    def __init__(self, folder, **ways):
        self.folder = folder
        self.rate = ways.get('rate')
        self.cut = {re.compile(k): list(v) for k, v in ways.get('cut', {}).items()}
        self.ranges = ways.get('ranges', True)
        self.stall = ways.get('stall', False)
        self.encoded = ways.get('encoded', False)
        self.held = re.compile(ways['held']) if ways.get('held') else None
        self.released = threading.Event()
        self.asked = []
        self.lock = threading.Lock()
        super().__init__(('127.0.0.1', 0), Answer)
        threading.Thread(target=self.serve_forever, daemon=True).start()

    def address(self):
        return f'http://127.0.0.1:{self.server_address[1]}/'

    def release(self):
        self.released.set()

    def close(self):
        self.shutdown()
        self.server_close()


class Answer(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def log_message(self, *args):
        pass

    def handle(self):
        try:
            super().handle()
        except (BrokenPipeError, ConnectionResetError, OSError):
            pass   # the browser went, or the test cut the connection

    def do_GET(self):
        host = self.server
        name = self.path.split('?')[0].lstrip('/') or 'index.html'
        path = (host.folder / name).resolve()
        if host.folder not in path.parents or not path.is_file():
            self.send_error(404)
            return
        data = path.read_bytes()
        dynamic = host.encoded == 'dynamic' and path.suffix == '.gz'
        if dynamic and self.headers.get('Accept-Encoding') != 'identity':
            data = gzip.compress(data, mtime=0)
        else:
            dynamic = False
        wanted = re.match(r'bytes=(\d+)-$', self.headers.get('Range', '')) if not dynamic else None
        with host.lock:
            host.asked.append((name, self.headers.get('Range')))
            cuts = next((v for k, v in host.cut.items() if k.search(name)), None)
            cut = cuts.pop(0) if cuts else None
        if host.held and host.held.search(name):
            host.released.wait(120)
        start = int(wanted.group(1)) if wanted and host.ranges else 0
        self.send_response(206 if start else 200)
        if start:
            self.send_header('Content-Range', f'bytes {start}-{len(data) - 1}/{len(data)}')
        suffix = path.suffix
        if suffix == '.gz' and (host.encoded is True or dynamic):
            self.send_header('Content-Encoding', 'gzip')
            suffix = pathlib.Path(path.stem).suffix
        self.send_header('Content-Type', TYPES.get(suffix, 'application/octet-stream'))
        self.send_header('Content-Length', str(len(data) - start))
        self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        body = memoryview(data)[start:]
        sent = 0
        step = 16384
        while sent < len(body):
            if cut is not None and sent >= cut:
                if host.stall:
                    # The connection hangs, as a school's network may.
                    time.sleep(90)
                # The connection breaks in the middle of the body.
                self.connection.shutdown(socket.SHUT_RDWR)
                self.close_connection = True
                return
            chunk = body[sent:sent + step]
            self.wfile.write(chunk)
            sent += len(chunk)
            if host.rate:
                time.sleep(len(chunk) / host.rate)


class LoadTest(Checks):
    def __init__(self, page, shots):
        super().__init__()
        self.page = page
        self.shots = shots

    def tab(self, script=None):
        tab = Chromium()
        if script:
            tab.send('Page.addScriptToEvaluateOnNewDocument', {'source': script})
        return tab

    def judges(self, tab, what):
        tab.press('Control', 'a')
        tab.type('1 1')
        tab.press('Alt', 'j')
        try:
            tab.wait(f'{ANNOUNCED} === {graph_sentence(2, 1)!r}', 20)
            self.check(True, f'{what}: the page judges')
        except AssertionError:
            self.check(False, f'{what}: the page judges (it said {tab.evaluate(ANNOUNCED)!r})')

    def progress(self):
        """At about 4 Mbit/s: the bar's values as the load goes, its role
        for a screen reader, and its going with the window."""
        host = Host(self.page, rate=500_000)
        tab = self.tab()
        try:
            tab.open(host.address())
            tab.wait("document.getElementById('progress') !== null", 30, 'the bar to be in the page')
            seen = []
            deadline = time.monotonic() + 90
            while time.monotonic() < deadline and not tab.evaluate(READY):
                state = tab.evaluate(PROGRESS)
                if state['shown']:
                    seen.append(state['value'])
                time.sleep(0.25)
            rising = sorted(set(seen))
            self.check(len(rising) >= 5 and seen == sorted(seen) and rising[-1] >= 80,
                       f'the bar advances as the bytes come ({rising[:3]} … {rising[-3:]} of 100)')
            self.check(tab.evaluate(READY) and tab.evaluate("document.getElementById('loading').hidden"),
                       'the bar goes with the window')
            warned = [m for m in tab.console() if 'exception' in m.lower()]
            self.check(not warned and not tab.exceptions(), f'the program starts without a warning of an exception: {warned}')
            # A screen reader finds the bar with its name and value; it is
            # no live region, which would speak every step.
            tab.open(host.address() + 'index.html?again')
            tab.wait(f'{PROGRESS}.shown', 30, 'the bar to show')
            bars = [n for n in tab.accessibility_tree() if n.get('role', {}).get('value') == 'progressbar']
            self.check(len(bars) == 1 and bars[0].get('name', {}).get('value') == '読み込みの進み具合'
                       and 'value' in bars[0] and not tab.evaluate("document.getElementById('progress').closest('[aria-live],[role=status],[role=alert]')"),
                       f'a screen reader finds the bar, named and with its value: '
                       f'{[(b.get("name"), b.get("value")) for b in bars]}')
        finally:
            tab.close()
            host.close()

    def broken(self):
        wasm = next(self.page.glob('havel-hakimi.*.wasm.gz')).name
        # (what, the host's ways, whether the second asking names a range,
        # how often the program is asked for)
        for what, ways, ranged, times in [
                ('a host that honours the range', {'ranges': True}, True, 2),
                ('a host that sends the whole file again', {'ranges': False}, True, 2),
                ('a host that compresses the copy as it sends it', {'encoded': 'dynamic'}, True, 2),
                # Decoded by the browser into the plain file, whose bytes
                # are not the copy's: asked for whole.
                ('a host that labels the copy Content-Encoding: gzip', {'encoded': True}, False, 2),
                ('a connection that hangs', {'stall': True}, True, 2)]:
            # Paced, so that the bytes before the cut reach the page: a
            # browser drops what it had not yet handed on when the
            # connection resets.
            host = Host(self.page, rate=2_000_000, cut={re.escape(wasm): [600_000]}, **ways)
            tab = self.tab()
            try:
                tab.open(host.address())
                tab.wait(READY, 60, f'{what}: the window after a cut connection')
                asked = [r for n, r in host.asked if n == wasm]
                again = re.match(r'bytes=[1-9]\d*-$', asked[1] or '') if len(asked) >= 2 else None
                self.check(len(asked) == times and asked[0] is None and bool(again) == ranged
                           and all(r is None for r in asked[2:]),
                           f'{what}: the program was asked for again ({asked})')
                self.judges(tab, f'{what}, after the cut')
            except AssertionError as error:
                self.check(False, f'{what}: {error}')
            finally:
                tab.close()
                host.close()
        host = Host(self.page, cut={re.escape(wasm): [300_000] * 10})
        tab = self.tab()
        try:
            started = time.monotonic()
            tab.open(host.address())
            said = tab.wait(ENDED, 60, 'the page to say that the program did not come')
            restart = tab.evaluate("document.getElementById('restart').textContent")
            self.check('読み込めませんでした' in said and restart == 'もう一度始める',
                       f'cut every time: after {time.monotonic() - started:.1f} s the page says {said!r} '
                       f'with the button {restart!r}')
            self.check(len([n for n, _ in host.asked if n == wasm]) == 3, 'the program was asked for three times')
        finally:
            tab.close()
            host.close()

    def browsers(self):
        host = Host(self.page)
        try:
            tab = self.tab('delete globalThis.DecompressionStream;')
            try:
                tab.open(host.address())
                tab.wait(READY, 60, 'the window without DecompressionStream')
                loaded = tab.evaluate(LOADED)
                self.check(not [n for n in loaded if n.endswith('.gz')] and [n for n in loaded if n.endswith('.wasm')],
                           f'without DecompressionStream the plain files are loaded ({len(loaded)} files, no .gz)')
                self.judges(tab, 'without DecompressionStream')
            finally:
                tab.close()
            tab = self.tab('WebAssembly.validate = () => false;')
            try:
                tab.open(host.address())
                said = tab.wait(ENDED, 30, 'the page to say that the browser is too old')
                self.check('古い' in said and 'Safari 15.2' in said, f'without WebAssembly exceptions: {said!r}')
                tab.screenshot().save(self.shots / 'chromium-too-old.png')
            finally:
                tab.close()
        finally:
            host.close()

    def replaced(self):
        """A program put in place by hand without its copy, as the
        licences' README lets a user relink it: the plain file is taken."""
        folder = pathlib.Path(tempfile.mkdtemp(prefix='hh-replaced-'))
        try:
            shutil.copytree(self.page, folder, dirs_exist_ok=True)
            next(folder.glob('havel-hakimi.*.wasm.gz')).unlink()
            host = Host(folder)
            tab = self.tab()
            try:
                tab.open(host.address())
                tab.wait(READY, 60, 'the window with the copy gone')
                size = next(folder.glob('havel-hakimi.*.wasm')).stat().st_size
                whole = tab.evaluate("performance.getEntriesByType('resource').filter(e => e.name.endsWith('.wasm'))"
                                     ".map(e => e.decodedBodySize)")
                self.check(size in whole, f'with the copy gone, the plain program is taken ({whole} of {size} bytes)')
                self.judges(tab, 'with the copy gone')
            finally:
                tab.close()
                host.close()
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def encodings(self):
        for what, ways in [('Content-Encoding: gzip on the compressed copies', {'encoded': True}),
                           ('the compressed copies typed application/gzip', {})]:
            host = Host(self.page, **ways)
            tab = self.tab()
            try:
                tab.open(host.address())
                tab.wait(READY, 60, f'{what}: the window')
                tab.wait("document.documentElement.dataset.faces === 'whole'", 30, f'{what}: the whole faces')
                self.judges(tab, what)
            except AssertionError as error:
                self.check(False, f'{what}: {error}')
            finally:
                tab.close()
                host.close()

    def late_faces(self):
        """漢 typed into the text box while the whole faces are held back,
        against the same typed once they have come."""
        def text_box(tab):
            # The focus moved on first, so that no blinking cursor is drawn.
            tab.press('Tab')
            time.sleep(0.5)
            c = tab.evaluate(CLIENT)
            return tab.screenshot().crop((int(c['x'] + 251), int(c['y'] + 12), int(c['x'] + 251 + 120),
                                          int(c['y'] + 12 + 23)))
        host = Host(self.page, held=r'^fonts/later/')
        tab = self.tab()
        try:
            tab.open(host.address())
            tab.wait(READY, 60, 'the window with the whole faces held back')
            tab.press('Control', 'a')
            tab.commit_text('漢')
            time.sleep(1)
            before = text_box(tab)
            host.release()
            tab.wait("document.documentElement.dataset.faces === 'whole'", 30, 'the whole faces')
            time.sleep(1)
            after = text_box(tab)
            self.check(tab.evaluate("document.documentElement.dataset.faces") == 'whole',
                       'the whole faces came once the window was up')
            before.save(self.shots / 'chromium-typed-before-faces.png')
            after.save(self.shots / 'chromium-typed-after-faces.png')
        finally:
            tab.close()
            host.close()
        host = Host(self.page)
        tab = self.tab()
        try:
            tab.open(host.address())
            tab.wait(READY, 60, 'the window')
            tab.wait("document.documentElement.dataset.faces === 'whole'", 30, 'the whole faces')
            tab.press('Control', 'a')
            tab.commit_text('漢')
            time.sleep(1)
            typed_later = text_box(tab)
        finally:
            tab.close()
            host.close()
        self.check(before.tobytes() != after.tobytes(), 'a character typed before the whole faces is drawn again')
        self.check(after.tobytes() == typed_later.tobytes(),
                   'and drawn as when it is typed after they came')


def main():
    page, shots = page_and_shots(sys.argv[1], sys.argv[2], seconds=900)
    test = LoadTest(page, shots)
    for part in (test.progress, test.broken, test.browsers, test.replaced, test.encodings, test.late_faces):
        try:
            part()
        except AssertionError as error:
            test.check(False, f'{part.__name__}: {error}')
    test.finish(' in the load test')


if __name__ == '__main__':
    main()
