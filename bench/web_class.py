#!/usr/bin/python3 -B
"""A whole class opening the page over a school's shared line, in headless
Chromium:

    bench/web_class.py [PAGE] [--runs N] [--rate MBIT] [--latency MS]
                       [--hosts KEY,…] [--no-bare] [--cut MB]

PAGE is the built page (build/web; a copy of it is taken once it is whole,
so that a rebuild under the run changes nothing). Prints one line per
figure as it goes, then the figures again as a markdown table for
docs/records/performance.md. Figures, not assertions.

Over the line (bench/shared_line.py): a relay on 127.0.0.1 in front of the
host carries every TCP connection of the browser through one budget of
--rate Mbit/s (default 2) for both directions together, with --latency ms
(default 20) added each way; Chromium opens
http://127.0.0.1:RELAY/math/havel-hakimi/. The relay reaches what
Chromium's own throttling does not: the service worker's fetches. For each
host, in a fresh profile each run, the median of --runs (default 3):

- before the window: the bytes the relay sent to the browser until the
  window was up (the page's mark havel-hakimi-ready);
- window: seconds from the start of the navigation to that mark;
- kept: seconds from the start of the navigation until the page was kept
  for use offline (data-offline="kept" on the page's root element);
- until kept: the bytes the relay sent to the browser until then, the
  service worker's keeping of the files included;
- rest of the program: seconds from the window until the rest of the
  program had joined it (the page's mark havel-hakimi-rest);
- 判定 at once: digits typed and Alt+J pressed as soon as the window is
  up, and the seconds from the window until the judgement was announced
  (or "not judged" within a minute).

--cut MB cuts the first connection that has brought the browser that much
(bench/shared_line.py), as a school's network may drop one.

Bytes are the connections' payload, HTTP headers and bodies, as the relay
wrote them to the browser. The hosts (--hosts takes their keys):

    raw            nginx with gzip off
    installed      nginx as Debian installs it (gzip for HTML alone)
    gzip           nginx with gzip at its default level 1 on every type
    brotli         nginx with brotli at level 6 on every type
    apache         Apache as installed (tests/web/apache_host.py)
    apache-docs    Apache with the lines of docs/guides/school-host.md in an
                   .htaccess in the page's folder

Unthrottled (skipped with --no-bare): the page's first window against a
bare Qt window (bench/bare_window/), both from nginx with gzip off on
127.0.0.1 with no relay, in turns, a fresh profile each: seconds from the
start of the navigation to the mark havel-hakimi-ready, which the bare
window sets at the same point as the page, the median of --runs, and the
ratio page / bare. The bare window is built first, in the chroot of
scripts/web_toolchain.sh with its Qt for WebAssembly, the cache variables
of the preset web and the options of cmake/web.cmake as they are now, into
build/bench-bare/. Entering the chroot takes root.
"""

import argparse
import json
import pathlib
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
HERE = pathlib.Path(__file__).resolve().parent
CHECKOUT = HERE.parent
sys.path.insert(0, str(CHECKOUT / 'tests' / 'web'))
sys.path.insert(0, str(HERE))
import apache_host  # noqa: E402
from browsers import Chromium, free_port  # noqa: E402
from nginx_host import FOLDER, INSTALLED, RAW, Nginx  # noqa: E402
from page_test import READY  # noqa: E402
from shared_line import SharedLine  # noqa: E402

BARE_FOLDER = '/bench/bare-window/'
BARE_BUILD = CHECKOUT / 'build' / 'bench-bare'
MARK = "performance.getEntriesByName('havel-hakimi-ready')"
REST_MARK = "performance.getEntriesByName('havel-hakimi-rest')"
JUDGED = 'グラフが存在します。頂点 5 個、辺 5 本。'
# Notes, in the page's own clock, when the page is kept for use offline;
# set before the page's own scripts run.
KEPT_WATCH = """new MutationObserver(() => {
    const state = document.documentElement && document.documentElement.dataset.offline;
    if (state && globalThis.benchOffline === undefined)
        globalThis.benchOffline = [state, performance.now()];
}).observe(document, {subtree: true, attributes: true, attributeFilter: ['data-offline']});"""
# The longest any step may take: the raw page is 22 MB, 90 s at 2 Mbit/s.
TIMEOUT = 900


def nginx(http):
    return lambda port, page: Nginx(port, {FOLDER: page}, http=http).start()


def apache(mode):
    def start(port, page):
        host = apache_host.Apache(port, {FOLDER: page}, mode)
        host.start()
        return host
    return start


HOSTS = [
    ('raw', 'nginx, gzip off', nginx(RAW)),
    ('installed', 'nginx as installed', nginx(INSTALLED)),
    ('gzip', 'nginx, gzip 1 on every type', nginx(INSTALLED + '    gzip_types *;\n')),
    ('brotli', 'nginx, brotli 6 on every type',
     nginx(INSTALLED + '    brotli on;\n    brotli_comp_level 6;\n    brotli_types *;\n')),
    ('apache', 'Apache as installed', apache(apache_host.INSTALLED)),
    ('apache-docs', "Apache, the docs' .htaccess", apache(apache_host.DOCS_HTACCESS)),
]


def stop(host):
    (getattr(host, 'close', None) or host.stop)()


def needed(page):
    """The files the page loads and keeps, as its service worker names
    them (with their packed copies, where it names some), and sw.js; None
    while the page is not whole."""
    try:
        worker = (page / 'sw.js').read_text(encoding='utf-8')
        files = json.loads(re.search(r'^const FILES = (\[.*?\]);', worker, re.M | re.S).group(1))
        packed = re.search(r'^const PACKED = new Set\((\[.*?\])\);', worker, re.M | re.S)
        packed = json.loads(packed.group(1)) if packed else []
    except (OSError, AttributeError, ValueError):
        return None
    names = files + [f'{name}.gz' for name in packed] + ['sw.js']
    return names if all((page / name).is_file() for name in names) else None


def listing(page):
    """Every file of the page but its licences, with its size."""
    return {str(p.relative_to(page)): p.stat().st_size for p in page.rglob('*')
            if p.is_file() and p.relative_to(page).parts[0] != 'licenses'}


def snapshot(page, into):
    """A copy of the page, its licences left out, once it is whole and has
    stopped changing; waits while it is being rebuilt. Returns its version
    and the size of the copy."""
    deadline = time.monotonic() + 3600
    said = False
    while True:
        try:
            names = needed(page)
            if names:
                before = listing(page)
                time.sleep(2)
                if listing(page) == before:
                    shutil.copytree(page, into, ignore=lambda folder, _: ['licenses'] if folder == str(page) else [],
                                    dirs_exist_ok=True)
                    if listing(page) == before and needed(into) == names:
                        break
        except OSError:
            pass   # removed while it was read: a rebuild has begun
        if time.monotonic() > deadline:
            sys.exit(f'{page} did not become a whole page within an hour')
        if not said:
            print(f'waiting for {page} to be built whole…', flush=True)
            said = True
        shutil.rmtree(into, ignore_errors=True)
        time.sleep(10)
    version = re.search(r"^const VERSION = '(.*)';", (into / 'sw.js').read_text(encoding='utf-8'), re.M).group(1)
    return version, sum(listing(into).values())


def open_and_keep(address, line):
    """One visit in a fresh profile through line: (bytes before the window,
    seconds to the window, seconds to kept, bytes until kept, seconds from
    the window to the rest of the program, seconds from the window to the
    judgement of a press on 判定 at once, the offline state)."""
    browser = Chromium()
    try:
        browser.send('Page.addScriptToEvaluateOnNewDocument', {'source': KEPT_WATCH})
        browser.open(address)
        browser.wait(READY, TIMEOUT)
        # A pupil who types and presses 判定 as soon as the window is up.
        browser.type('3 2 2 2 1')
        browser.press('Alt', 'j')
        # The page's clock against this one's, in the middle of one call.
        before = time.time()
        origin, now, ready = browser.evaluate(f'[performance.timeOrigin, performance.now(), {MARK}[0].startTime]')
        offset = (before + time.time()) / 2 - (origin + now) / 1000
        try:
            browser.wait(f"document.getElementById('announcer').textContent === {JUDGED!r}", 60)
            judged = (browser.evaluate('performance.now()') - ready) / 1000
        except AssertionError:
            judged = None
        state, kept = browser.wait('globalThis.benchOffline', TIMEOUT)
        scripts = browser.evaluate(f"performance.getEntriesByType('resource').filter(e => e.startTime < {ready} "
                                   f"&& e.initiatorType === 'script').map(e => e.name.split('/').pop())")
        print(f'     scripts before the window: {", ".join(scripts)}', flush=True)
        rest = browser.evaluate(f"{REST_MARK}.map(m => m.startTime)[0] ?? null")
        rest = None if rest is None else (rest - ready) / 1000
        wall = lambda ms: (origin + ms) / 1000 + offset  # noqa: E731
        return line.sent_by(wall(ready)), ready / 1000, kept / 1000, line.sent_by(wall(kept)), rest, judged, state
    finally:
        browser.close()


def over_the_line(page, keys, runs, rate, latency, cut):
    rows = []
    for key, name, start in HOSTS:
        if key not in keys:
            continue
        port = free_port()
        try:
            host = start(port, page)
        except Exception as error:  # noqa: BLE001 — a host that cannot start is said, and the others go on
            print(f'{name + ":":32} not measured: {type(error).__name__}: {error}', flush=True)
            continue
        visits = []
        try:
            for _ in range(runs):
                line = SharedLine(port, rate * 1e6, latency / 1000, cut_after=cut and cut * 1e6).start()
                try:
                    visits.append(open_and_keep(line.address(FOLDER), line))
                finally:
                    line.stop()
            coding = encodings(host)
        finally:
            stop(host)
        median = [statistics.median(v[i] for v in visits) for i in range(4)]
        rests = [v[4] for v in visits if v[4] is not None]
        rest = statistics.median(rests) if rests else None
        judged = [v[5] for v in visits]
        judged = statistics.median(judged) if None not in judged else None
        states = sorted({v[6] for v in visits} - {'kept'})
        row = (name, *median, rest, judged, states)
        rows.append(row)
        print(f'{name + ":":32} {median[0] / 1e6:6.2f} MB before the window, window {median[1]:5.1f} s, '
              f'kept {median[2]:5.1f} s, {median[3] / 1e6:6.2f} MB until kept, '
              f'rest {"–" if rest is None else f"+{rest:.1f} s"}, '
              f'判定 {"not judged" if judged is None else f"judged +{judged:.1f} s"}'
              f'{"; " + ", ".join(states) if states else ""}  '
              f'(windows: {", ".join(f"{v[1]:.1f}" for v in visits)} s{coding})', flush=True)
    return rows


def encodings(host):
    """How the largest files went out, where the host logs it (nginx)."""
    if not hasattr(host, 'log'):
        return ''
    largest = {}
    for path, _, size, coding in host.log():
        name = re.sub(r'\.[0-9a-f]{10}\.', '.', path.rsplit('/', 1)[-1])
        largest[name] = max(largest.get(name, (0, '')), (size, coding))
    top = sorted(largest.items(), key=lambda item: -item[1][0])[:2]
    return '; ' + ', '.join(f'{name} {size / 1e6:.1f} MB {coding}' for name, (size, coding) in top)


def build_bare():
    """Builds bench/bare_window in the chroot as scripts/web.sh builds the
    program; returns the Qt it was built with."""
    toolchain = subprocess.run([str(CHECKOUT / 'scripts' / 'web_toolchain.sh'), '--qt'], cwd=CHECKOUT,
                               stdout=subprocess.PIPE, text=True, check=True).stdout.split('\n')
    qt = toolchain[1]
    preset = next(p for p in json.loads((CHECKOUT / 'CMakePresets.json').read_text())['configurePresets']
                  if p['name'] == 'web')
    variables = [f'-D{name}={value["value"] if isinstance(value, dict) else value}'
                 for name, value in preset.get('cacheVariables', {}).items()]
    generator = ['-G', preset['generator']] if 'generator' in preset else []
    # A build folder of another Qt is made anew.
    mark = BARE_BUILD / 'qt-prefix.txt'
    if BARE_BUILD.exists() and (not mark.is_file() or mark.read_text() != qt):
        shutil.rmtree(BARE_BUILD)
    BARE_BUILD.mkdir(parents=True, exist_ok=True)
    mark.write_text(qt)
    configure = ' '.join(f"'{a}'" for a in [f'{qt}/bin/qt-cmake', '--no-warn-unused-cli', '-S', 'bench/bare_window',
                                            '-B', 'build/bench-bare',
                                            *generator, *variables])
    print(f'== the bare window, with Qt for WebAssembly from {qt}', flush=True)
    subprocess.run([str(CHECKOUT / 'scripts' / 'web_toolchain.sh'), 'run', 'env', 'EMSDK=/opt/emsdk', 'sh', '-ec',
                    f'cd /checkout && log=build/bench-bare/configure.log\n'
                    f'{configure} >$log || {{ cat $log; exit 1; }}\n'
                    f'grep "From cmake/web.cmake" $log || true\n'
                    f'cmake --build build/bench-bare'],
                   cwd=CHECKOUT, check=True)
    return qt


def page_qt():
    """The Qt that build/web-build was configured with, if it is there."""
    try:
        cache = (CHECKOUT / 'build' / 'web-build' / 'CMakeCache.txt').read_text()
    except OSError:
        return None
    found = re.search(r'^CMAKE_TOOLCHAIN_FILE:\w+=(.*)/lib/cmake/Qt6/qt.toolchain.cmake$', cache, re.M)
    return found.group(1) if found else None


def first_window(address):
    browser = Chromium()
    try:
        browser.open(address)
        try:
            browser.wait(f'{MARK}.length > 0', 120)
        except AssertionError:
            said = '; '.join(browser.exceptions() + browser.console())
            raise RuntimeError(f'no window at {address} within 120 s: {said[:1000]}') from None
        return browser.evaluate(f'{MARK}[0].startTime') / 1000
    finally:
        browser.close()


def page_against_bare(page, runs):
    qt = build_bare()
    built_with = page_qt()
    if built_with and built_with != qt:
        print(f'note: the page in build/web-build was configured with {built_with}, the bare window with {qt}')
    bare = BARE_BUILD
    sizes = {name: (bare / name).stat().st_size for name in ('bare_window.wasm', 'bare_window.js', 'qtloader.js')}
    host = Nginx(free_port(), {FOLDER: page, BARE_FOLDER: bare}, http=RAW).start()
    times = {'page': [], 'bare': []}
    try:
        for _ in range(runs):
            times['page'].append(first_window(host.address(FOLDER)))
            times['bare'].append(first_window(host.address(BARE_FOLDER)))
    finally:
        host.close()
    page_s, bare_s = statistics.median(times['page']), statistics.median(times['bare'])
    print(f'unthrottled first window:        page {page_s:.2f} s, bare Qt window {bare_s:.2f} s, '
          f'ratio {page_s / bare_s:.1f}  (page: {", ".join(f"{t:.2f}" for t in times["page"])} s; '
          f'bare: {", ".join(f"{t:.2f}" for t in times["bare"])} s; bare window '
          f'{sum(sizes.values()) / 1e6:.1f} MB)', flush=True)
    return page_s, bare_s


def markdown(version, size, args, rows, unthrottled):
    print()
    print(f'Page {version}, {size / 1e6:.1f} MB on the disk; median of {args.runs} runs, a fresh profile each.')
    if rows:
        print()
        cut = f', the first connection to bring {args.cut:g} MB cut there' if args.cut else ''
        print(f'Over {args.rate:g} Mbit/s shared by both directions, {args.latency:g} ms each way{cut}:')
        print()
        print('| Host | Before the window | Window up | Rest of the program | 判定 at once | Kept offline | Until kept |')
        print('|---|---:|---:|---:|---:|---:|---:|')
    for name, before, window, kept, until, rest, judged, states in rows:
        note = f' ({", ".join(states)})' if states else ''
        rest = '–' if rest is None else f'+{rest:.1f} s'
        judged = 'not judged' if judged is None else f'judged, +{judged:.1f} s'
        print(f'| {name} | {before / 1e6:.2f} MB | {window:.1f} s | {rest} | {judged} | {kept:.1f} s{note} '
              f'| {until / 1e6:.2f} MB |')
    if unthrottled:
        page_s, bare_s = unthrottled
        print()
        print('| Unthrottled, nginx with gzip off | First window |')
        print('|---|---:|')
        print(f'| the page | {page_s:.2f} s |')
        print(f'| a bare Qt window, the same Qt and options | {bare_s:.2f} s |')
        print(f'| page ÷ bare | {page_s / bare_s:.1f} |')


def main():
    parser = argparse.ArgumentParser(description='The page opened over a shared line, host by host.')
    parser.add_argument('page', nargs='?', default=str(CHECKOUT / 'build' / 'web'))
    parser.add_argument('--runs', type=int, default=3)
    parser.add_argument('--rate', type=float, default=2, help='Mbit/s, both directions together (default 2)')
    parser.add_argument('--latency', type=float, default=20, help='ms added each way (default 20)')
    parser.add_argument('--hosts', default=','.join(key for key, _, _ in HOSTS),
                        help='the hosts to measure, by key (default all; "" for none)')
    parser.add_argument('--no-bare', action='store_true', help='leave out the bare Qt window')
    parser.add_argument('--cut', type=float, help='MB after which the first connection is cut (default none)')
    args = parser.parse_args()
    # Stopped, it closes its browsers and hosts on the way out.
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(f'stopped by signal {signum}'))
    keys = [k for k in args.hosts.split(',') if k]
    unknown = set(keys) - {key for key, _, _ in HOSTS}
    if unknown:
        parser.error(f'unknown hosts: {", ".join(sorted(unknown))}')
    with tempfile.TemporaryDirectory(prefix='hh-web-class-') as copy:
        page = pathlib.Path(copy) / 'page'
        version, size = snapshot(pathlib.Path(args.page).resolve(), page)
        print(f'page {version}: {size / 1e6:.2f} MB on the disk, its licences left out', flush=True)
        rows = over_the_line(page, keys, args.runs, args.rate, args.latency, args.cut)
        unthrottled = None
        if not args.no_bare:
            try:
                unthrottled = page_against_bare(page, args.runs)
            except (RuntimeError, subprocess.CalledProcessError) as error:
                print(f'unthrottled first window:        not measured: {error}', flush=True)
    markdown(version, size, args, rows, unthrottled)


if __name__ == '__main__':
    main()
