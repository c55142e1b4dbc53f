#!/usr/bin/python3
"""Splits the program built for WebAssembly in two, by what a pupil's first
minute runs:

    web_split.py WASM FOLDER [--installed INSTALLED] [--wasm-split CMD]

WASM is the whole program (havel-hakimi.wasm as the build installs it).
FOLDER (emptied first) receives:

- instrumented.wasm: WASM made to record which of its functions run
  (Binaryen's wasm-split --instrument);
- page/ (removed once it has served): the page with that program in its
  place (scripts/web_page.py), which headless Chromium opens from a host on 127.0.0.1 and takes through a
  pupil's first minute: typing, 判定 by key and by click, both boxes, the
  listings, the explanation, K26, the screen reader's mirror, Tab, a
  phone's layout with its taps and a zoom's;
- profile.data: what ran, as the instrumented program writes it;
- first.wasm and rest.wasm: WASM split by that profile (wasm-split
  --profile): every function that ran in the first, every other in the rest;
- sizes.json: the bytes of each, plain and gzip -9.

A changed program is a new module, whose functions the old profile does not
name: scripts/web.sh makes the profile again after every build.
INSTALLED (default: WASM's folder) is the installation that web_page.py
makes the page of. wasm-split is Binaryen's (in the page's chroot,
scripts/web_toolchain.sh); --wasm-split names the command that runs it, to
which the paths are given as they are (default: wasm-split on PATH).
"""

import argparse
import base64
import functools
import gzip
import http.server
import json
import os
import pathlib
import shlex
import shutil
import subprocess
import sys
import threading
import time

CHECKOUT = pathlib.Path(__file__).resolve().parent.parent
sys.dont_write_bytecode = True
sys.path.insert(0, str(CHECKOUT / 'tests' / 'web'))
from browsers import Chromium  # noqa: E402

# What the program is built with (cmake/web.cmake: -fwasm-exceptions), and
# what Emscripten's output uses beside it. Not reference types: with them
# wasm-split gives the rest a table of its own, where the page looks for the
# rest's functions in the one table it imports (page.js).
FEATURES = ['--enable-exception-handling', '--enable-bulk-memory', '--enable-mutable-globals',
            '--enable-sign-ext', '--enable-nontrapping-float-to-int']
READY = 'globalThis.havelHakimiPage !== undefined && globalThis.havelHakimiPage.running'
ANNOUNCED = "document.getElementById('announcer').textContent"
WINDOWS = ("[...document.getElementById('qt-shadow-container').shadowRoot.querySelectorAll('.qt-window')]"
           ".filter(w => w.style.display !== 'none').length")
CLIENT = """(() => {
    const w = document.getElementById('qt-shadow-container').shadowRoot.querySelector('.qt-window .qt-window-contents');
    const r = w.getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height};
})()"""
# The first part's exports, kept as the page starts it.
CATCH_EXPORTS = """(() => {
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = async function (...args) {
        const result = await instantiate.apply(this, args);
        globalThis.hhProfiledExports = (result.instance || result).exports;
        return result;
    };
})();"""
# The profile, written by the instrumented program into fresh pages of its
# memory, as base64.
WRITE_PROFILE = """(() => {
    const e = globalThis.hhProfiledExports;
    const memory = Object.values(e).find((v) => v instanceof WebAssembly.Memory);
    const size = 1 << 20;
    const at = memory.grow(size >> 16) << 16;
    const written = e.__write_profile(at, size);
    const bytes = new Uint8Array(memory.buffer, at, written);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
})()"""


def run(command):
    print('+', ' '.join(command), flush=True)
    subprocess.run(command, check=True, cwd=CHECKOUT)


def inside(path):
    """path from the checkout's top folder, where the chroot has it too."""
    return os.path.relpath(path.resolve(), CHECKOUT)


class Host(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript'}

    def handle(self):
        # The page gives up a plain file for its copy (page.js).
        try:
            super().handle()
        except (ConnectionResetError, BrokenPipeError):
            pass

    def log_message(self, format, *args):
        pass


def first_minute(address):
    """A pupil's first minute in the page at address, in one Chromium, and
    the profile that the program wrote of it."""
    browser = Chromium(width=1280, height=800)
    try:
        browser.send('Page.addScriptToEvaluateOnNewDocument', {'source': CATCH_EXPORTS})
        # The screen reader's mirror, as a screen reader's first look makes it.
        browser.send('Accessibility.enable')
        browser.open(address)
        deadline = time.monotonic() + 120
        while not browser.evaluate(READY):
            if time.monotonic() > deadline:
                sys.exit('the instrumented page did not come up')
            time.sleep(0.2)
        browser.accessibility_tree()

        def wait(expression, seconds=20):
            end = time.monotonic() + seconds
            while not browser.evaluate(expression) and time.monotonic() < end:
                time.sleep(0.1)

        def judge(text):
            browser.press('Control', 'a')
            browser.type(text)
            browser.evaluate(f"document.getElementById('announcer').textContent = ''")
            browser.press('Alt', 'j')
            wait(f'{ANNOUNCED} !== "" || {WINDOWS} > 1')
            time.sleep(0.5)

        def close_box():
            if browser.evaluate(WINDOWS) > 1:
                browser.press('Enter')
                wait(f'{WINDOWS} === 1')

        browser.type('3 2 2 2 1')
        browser.press('Alt', 'j')
        wait(f'{ANNOUNCED} !== ""')
        c = browser.evaluate(CLIENT)
        browser.click(c['x'] + 400, c['y'] + 200)       # closes the explanation
        for keys in (('Alt', 'd'), ('Alt', 'd'), ('Alt', 'h')):
            browser.press(*keys)
            time.sleep(0.5)
        browser.click(c['x'] + 400, c['y'] + 200)
        browser.click(c['x'] + 451, c['y'] + 23)        # the text box
        browser.press('Control', 'a')
        browser.type('2 2 2')
        browser.press('Tab')
        browser.press('Enter')
        time.sleep(0.5)
        browser.click(c['x'] + 451, c['y'] + 23)
        for text in ('3 3', '99999999999', '4 4 4 4 4', '1 2 x', '', ' '.join(['25'] * 26), '6 5 4 3 2 1'):
            judge(text)
            browser.accessibility_tree()
            close_box()
        browser.press('Backspace')
        for _ in range(8):
            browser.press('Tab')
        browser.click(c['x'] + 451, c['y'] + 23)
        browser.accessibility_tree()
        # A phone, upright and turned, with taps; then a zoom to 200 %.
        for width, height, scale, mobile in ((390, 844, 3, True), (844, 390, 3, True), (640, 400, 2, False),
                                             (1280, 800, 1, False)):
            browser.send('Emulation.setTouchEmulationEnabled', {'enabled': mobile, 'maxTouchPoints': 5})
            browser.send('Emulation.setDeviceMetricsOverride',
                         {'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': mobile})
            time.sleep(1.5)
            c = browser.evaluate(CLIENT)
            if mobile:
                browser.tap(c['x'] + 40, c['y'] + 20)
                browser.type('3 3 2 2')
                browser.press('Alt', 'j')
                time.sleep(1)
                browser.tap(c['x'] + c['width'] / 2, c['y'] + c['height'] / 2)
            judge(' '.join(['25'] * 26))
            browser.accessibility_tree()
            close_box()
        return base64.b64decode(browser.evaluate(WRITE_PROFILE))
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('wasm', type=pathlib.Path)
    parser.add_argument('folder', type=pathlib.Path)
    parser.add_argument('--installed', type=pathlib.Path)
    parser.add_argument('--wasm-split', default='wasm-split')
    args = parser.parse_args()
    wasm_split = shlex.split(args.wasm_split)
    folder = args.folder
    if folder.exists():
        shutil.rmtree(folder)
    folder.mkdir(parents=True)
    instrumented = folder / 'instrumented.wasm'
    run([*wasm_split, *FEATURES, '--instrument', inside(args.wasm), '-o', inside(instrumented)])

    page = folder / 'page'
    run([sys.executable, str(CHECKOUT / 'scripts' / 'web_page.py'), str(args.installed or args.wasm.parent),
         str(page), str(folder / 'page.zip'), 'profile', '--program', str(instrumented), '--quick'])
    handler = functools.partial(Host, directory=str(page))
    with http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler) as server:
        threading.Thread(target=server.serve_forever, daemon=True).start()
        profile = first_minute(f'http://127.0.0.1:{server.server_address[1]}/')
        server.shutdown()
    (folder / 'profile.data').write_bytes(profile)
    shutil.rmtree(page)
    (folder / 'page.zip').unlink()

    first, rest = folder / 'first.wasm', folder / 'rest.wasm'
    run([*wasm_split, *FEATURES, f'--profile={inside(folder / "profile.data")}', '--export-prefix=%',
         inside(args.wasm), '-o1', inside(first), '-o2', inside(rest)])
    sizes = {}
    for part in (args.wasm, first, rest):
        data = part.read_bytes()
        sizes[part.name] = {'plain': len(data), 'gzip': len(gzip.compress(data, compresslevel=9, mtime=0))}
    (folder / 'sizes.json').write_text(json.dumps(sizes, indent=2) + '\n')
    for name, size in sizes.items():
        print(f'{name}: {size["plain"] / 1e6:.2f} MB, {size["gzip"] / 1e6:.2f} MB with gzip -9')


if __name__ == '__main__':
    main()
