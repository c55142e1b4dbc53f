#!/usr/bin/python3
"""Size and speed of the page in headless Chromium, served from 127.0.0.1
by scripts/web_serve.py with an empty browser cache:

    bench/web_page.py [PAGE] [--runs N]

- the first visit's download, counted by the server in bytes sent (bodies
  compressed as served, and headers), the service worker's keeping of the
  files included;
- the first drawn window: from the start of the navigation to the moment
  the window is up (the page's mark havel-hakimi-ready), in a fresh
  profile each run;
- K26 (26 degrees of 25): from the key press of Alt+J to the first frame
  after the verdict, as the page measures it;
- a later visit: the bytes sent, and what was asked for;
- the first visit's download from a school's host, Debian's nginx
  (tests/web/nginx_host.py): sending every file raw; as installed (gzip for
  HTML alone); with the lines of docs/guides/school-host.md, for a browser that
  takes gzip only and for one that takes brotli.

Prints one line per figure, the median of the runs where there are several.
Figures, not assertions: the goals live in docs/records/performance.md.
"""

import argparse
import functools
import http.server
import importlib.util
import pathlib
import statistics
import sys
import threading
import time

HERE = pathlib.Path(__file__).resolve().parent
CHECKOUT = HERE.parent
sys.dont_write_bytecode = True
sys.path.insert(0, str(CHECKOUT / 'tests' / 'web'))
from browsers import Chromium, free_port  # noqa: E402
from nginx_host import FOLDER, INSTALLED, RAW, Nginx, docs_lines  # noqa: E402
from page_test import ANNOUNCED, READY  # noqa: E402

found = importlib.util.spec_from_file_location('web_serve', CHECKOUT / 'scripts' / 'web_serve.py')
web_serve = importlib.util.module_from_spec(found)
found.loader.exec_module(web_serve)


class Counting(web_serve.Handler):
    """Counts every byte sent, and every path asked for with its status."""

    def setup(self):
        super().setup()
        server = self.server
        write = self.wfile.write

        def counted(data):
            with server.lock:
                server.sent += len(data)
            return write(data)
        self.wfile.write = counted

    def send_response(self, code, message=None):
        with self.server.lock:
            self.server.asked.append((self.path, code))
        super().send_response(code, message)


def serve(folder):
    handler = functools.partial(Counting, directory=str(folder))
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    server.verbose = False
    server.lock = threading.Lock()
    server.sent = 0
    server.asked = []
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f'http://127.0.0.1:{server.server_address[1]}/'


def reset(server):
    with server.lock:
        server.sent = 0
        server.asked = []


# Times a judgement in the page: from the keydown of Alt+J to the program's
# call that speaks the verdict (after the listings are filled and the graph
# drawn), and to the first animation frame after it, when the window has
# been painted. The page's live region itself sets the sentence 50 ms later,
# so that a screen reader hears a repeated sentence again: that wait is not
# the program's and is not counted.
TIMING = """(() => {
    globalThis.benchKeyDown = null; globalThis.benchPainted = null; globalThis.benchVerdict = null;
    addEventListener('keydown', (e) => { if (e.altKey && e.code === 'KeyJ') benchKeyDown = performance.now(); },
                     {capture: true});
    const announce = havelHakimiPage.announce;
    havelHakimiPage.announce = (sentence) => {
        benchVerdict = performance.now();
        requestAnimationFrame(() => { benchPainted = performance.now(); });
        announce(sentence);
    };
    return true;
})()"""


def first_visit(page):
    server, address = serve(page)
    browser = Chromium()
    try:
        browser.open(address)
        browser.wait(READY, 120)
        ready = browser.evaluate("performance.getEntriesByName('havel-hakimi-ready')[0].startTime")
        # Until the service worker has kept every file.
        browser.wait("navigator.serviceWorker.ready.then(r => !!r.active)", 60)
        time.sleep(1)
        first = server.sent
        browser.evaluate(TIMING)
        k26 = []
        for _ in range(5):
            browser.evaluate("benchPainted = null; benchVerdict = null")
            browser.press('Control', 'a')
            browser.type(' '.join(['25'] * 26))
            # The typed text is handled first, so that only the press is timed.
            time.sleep(1)
            browser.press('Alt', 'j')
            browser.wait('benchPainted !== null', 30)
            k26.append(browser.evaluate('[benchVerdict - benchKeyDown, benchPainted - benchKeyDown]'))
        browser.wait(f'{ANNOUNCED}.length > 0', 10)
        sentence = browser.evaluate(ANNOUNCED)

        reset(server)
        browser.open(address)
        browser.wait(READY, 120)
        time.sleep(1)
        later = (server.sent, list(server.asked))
        return first, ready, k26, sentence, later
    finally:
        browser.close()
        server.shutdown()


def nginx_first_visit(page, settings, encoding=None):
    """The first visit's bytes from nginx with settings, the service
    worker's keeping included, the browser taking encoding (all it knows
    when None); and the bytes of each file, with its encoding."""
    host = Nginx(free_port(), {FOLDER: page}, **settings).start()
    browser = Chromium()
    try:
        if encoding:
            browser.send('Network.enable')
            browser.send('Network.setExtraHTTPHeaders', {'headers': {'Accept-Encoding': encoding}})
        browser.open(host.address())
        browser.wait(READY, 120)
        browser.wait('document.documentElement.dataset.offline', 60)
        time.sleep(1)
        log = host.log()
        return sum(b for _, _, b, _ in log), log
    finally:
        browser.close()
        host.close()


def nginx_hosts(page):
    http, location = docs_lines()
    docs = {'http': INSTALLED + http, 'location': location}
    raw = sum(p.stat().st_size for p in page.rglob('*') if p.is_file() and 'licenses' not in p.parts)
    print(f'page files, raw:        {raw / 1e6:.2f} MB (every file the page loads, sw.js included)')
    for name, settings, encoding in [('raw (gzip off)', {'http': RAW}, None),
                                      ('as installed (gzip)', {'http': INSTALLED}, None),
                                      ("docs' lines, gzip", docs, 'gzip'),
                                      ("docs' lines, brotli", docs, 'br, gzip')]:
        sent, log = nginx_first_visit(page, settings, encoding)
        largest = sorted(log, key=lambda entry: -entry[2])[:3]
        print(f'nginx {name + ":":22} {sent / 1e6:.2f} MB first visit ('
              + ', '.join(f'{path.rsplit("/", 1)[-1]} {size / 1e6:.2f} MB {coding}' for path, _, size, coding in largest)
              + ')')


def renderer_memory(browser):
    """The resident memory of the browser's renderers, in bytes: every
    process of this browser started with --type=renderer."""
    total = 0
    for status in pathlib.Path('/proc').glob('[0-9]*/status'):
        try:
            command = (status.parent / 'cmdline').read_bytes()
            if b'--type=renderer' not in command or browser.profile.encode() not in command:
                continue
            for line in status.read_text().splitlines():
                if line.startswith('VmRSS:'):
                    total += int(line.split()[1]) * 1024
        except OSError:
            pass
    return total


def taps_on_devices(page, taps=200):
    """Taps on 判定 with K26 in the text box, on each touch device of the
    page's tests; the renderer's memory before and after, and whether the
    page still judges."""
    from touch_devices import DEVICES, Device  # noqa: E402
    k26 = ' '.join(['25'] * 26)
    for screen, _, _ in DEVICES:
        name = screen.name
        server, address = serve(page)
        browser = Chromium(screen.width, screen.height, screen.scale, screen.mobile, screen.touch_points,
                           screen.agent, screen.platform)
        try:
            t = Device(browser, address, pathlib.Path('/tmp'))
            t.start()
            t.tap(400, 200)
            t.tap_text_box()
            t.clear_by_delete_key()
            browser.commit_text(k26)
            time.sleep(1)
            before = renderer_memory(browser)
            started = time.monotonic()
            answered = 0
            for _ in range(taps):
                t.silence()
                t.tap_judge()
                try:
                    browser.wait(f'{ANNOUNCED}.length > 0', 20)
                    answered += 1
                except AssertionError:
                    pass
            seconds = time.monotonic() - started
            time.sleep(2)
            after = renderer_memory(browser)
            print(f'{taps} taps on 判定 with K26, {name + ":":18} {answered} judged in {seconds:.0f} s; '
                  f'renderer {before / 1e6:.0f} MB before, {after / 1e6:.0f} MB after '
                  f'({(after - before) / 1e6:+.0f} MB)')
        finally:
            browser.close()
            server.shutdown()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('page', nargs='?', default=str(CHECKOUT / 'build' / 'web'))
    parser.add_argument('--runs', type=int, default=5)
    parser.add_argument('--hosts-only', action='store_true', help="only the nginx hosts' downloads")
    parser.add_argument('--taps-only', action='store_true', help='only the taps on the touch devices')
    args = parser.parse_args()
    page = pathlib.Path(args.page).resolve()
    if args.hosts_only:
        nginx_hosts(page)
        return
    if args.taps_only:
        taps_on_devices(page)
        return
    # The server's compressed copies are made ahead, as scripts/web.sh does.
    web_serve.precompress(page)
    runs = [first_visit(page) for _ in range(args.runs)]
    print(f'first visit download:   {statistics.median(r[0] for r in runs) / 1e6:.2f} MB (brotli, as served)')
    print(f'first drawn window:     {statistics.median(r[1] for r in runs) / 1000:.2f} s '
          f'(runs: {", ".join(f"{r[1] / 1000:.2f}" for r in runs)})')
    k26 = [t for r in runs for t in r[2]]
    print(f'K26, Alt+J to painted:  {statistics.median(t[1] for t in k26) / 1000:.3f} s '
          f'(to the spoken verdict {statistics.median(t[0] for t in k26) / 1000:.3f} s; '
          f'median of {len(k26)}; {runs[0][3]})')
    sent, asked = runs[0][4]
    print(f'later visit:            {sent} bytes sent; asked: '
          + ', '.join(f'{path} {code}' for path, code in asked))
    nginx_hosts(page)
    taps_on_devices(page)


if __name__ == '__main__':
    main()
