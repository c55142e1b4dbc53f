#!/usr/bin/python3
"""The program in two parts (scripts/web_split.py), in Chromium:

    split_test.py PAGE SHOTS [WHOLE]

- the first part starts the window, the rest joins it behind the window,
  and a press on 判定 at once is judged;
- with the rest held back by the host, the first minute runs on the first
  part alone, and a call that needs the rest (終了 ends the program)
  fetches it at once and goes on, without a crash;
- a host that refuses the rest: the page says that the program did not
  load, once a call needs it;
- a program put in place whole, as the licences' README lets a school
  relink it, runs without the rest; and split again from it, as the README
  tells, runs in two parts again (WHOLE is the whole program, as the build
  installs it; splitting again needs the page's chroot, and so root).
"""

import functools
import http.server
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browsers import Chromium  # noqa: E402
from page_support import ANNOUNCED, CHECKOUT, READY, WINDOWS  # noqa: E402
from page_test import ENDED, Checks, graph_sentence, page_and_shots  # noqa: E402

REST = "document.documentElement.dataset.rest"


class Host(http.server.SimpleHTTPRequestHandler):
    """The page's folder as a plain host sends it; a file whose name
    matches held is answered only after held_for seconds."""
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript'}
    held = None
    held_for = 0
    refused = None

    def do_GET(self):
        if self.refused and re.search(self.refused, self.path):
            self.send_error(404)
            return
        if self.held and re.search(self.held, self.path):
            time.sleep(self.held_for)
        try:
            super().do_GET()
        except (ConnectionResetError, BrokenPipeError):
            pass

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, format, *args):
        pass


def hosted(folder, held=None, held_for=0, refused=None):
    handler = type('Held', (Host,), {'held': held, 'held_for': held_for, 'refused': refused})
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(handler, directory=str(folder)))
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f'http://127.0.0.1:{server.server_address[1]}/'


class SplitTest(Checks):
    def __init__(self, page, shots):
        super().__init__()
        self.page = page
        self.shots = shots

    def open(self, folder, held=None, held_for=0, refused=None):
        server, address = hosted(folder, held, held_for, refused)
        browser = Chromium()
        browser.open(address)
        browser.wait(READY, 90, 'the window')
        return server, browser

    def judged(self, browser, text, sentence, what):
        browser.press('Control', 'a')
        browser.type(text)
        browser.evaluate("document.getElementById('announcer').textContent = ''")
        browser.press('Alt', 'j')
        try:
            browser.wait(f'{ANNOUNCED} === {sentence!r}', 20, sentence)
            self.check(True, what)
        except AssertionError:
            self.check(False, f'{what}: the page said {browser.evaluate(ANNOUNCED)!r}')

    def parts(self):
        loads = json.loads(re.search(r'data-loads="([^"]*)"', (self.page / 'index.html').read_text())
                           .group(1).replace('&quot;', '"'))
        self.check('rest' in loads and (self.page / loads['rest']['file']).is_file(),
                   f'the page names the rest of the program ({loads.get("rest", {}).get("file")})')
        server, browser = self.open(self.page)
        try:
            self.judged(browser, '3 2 2 2 1', graph_sentence(5, 5), 'a press on 判定 at once after the window is judged')
            browser.wait(f"{REST} === 'here'", 60, 'the rest to join')
            marks = browser.evaluate("performance.getEntriesByType('mark').map(m => m.name)")
            self.check('havel-hakimi-rest' in marks, f'the rest joined behind the window ({marks})')
            self.judged(browser, '2 2 2', graph_sentence(3, 3), 'judged with the rest joined')
            self.check(not browser.exceptions(), f'no exception ({browser.exceptions()})')
        finally:
            browser.close()
            server.shutdown()

    def held_back(self):
        """The rest's copy held back for a minute: what the window does
        meanwhile runs on the first part, or fetches the rest at once."""
        server, browser = self.open(self.page, held=r'havel-hakimi-rest\.[0-9a-f]+\.wasm\.gz', held_for=60)
        try:
            self.judged(browser, '3 2 2 2 1', graph_sentence(5, 5), 'the rest held back: 判定 is judged')
            self.check(browser.evaluate(REST) == 'coming', 'the first part alone judged it')
            browser.press('Alt', 'd')
            browser.press('Alt', 'd')
            browser.press('Alt', 'h')
            for text in ('3 3', '99999999999'):
                browser.press('Control', 'a')
                browser.type(text)
                browser.press('Alt', 'j')
                self.check(self.windows(browser, 2), f'{text}: the box opens')
                browser.press('Enter')
                self.check(self.windows(browser, 1), f'{text}: Enter closes it')
            self.judged(browser, ' '.join(['25'] * 26), graph_sentence(26, 325), 'K26 is judged')
            print(f'     the rest after the first minute: {browser.evaluate(REST)}')
            browser.press('Alt', 'x')
            said = browser.wait(ENDED, 30, 'the page to say that the program ended')
            self.check(said == 'プログラムを終了しました。', f'終了 with the rest held back ends the program: {said!r}')
            rest = browser.evaluate(REST)
            warned = [m for m in browser.console() if 'needed before it had come' in m]
            self.check(rest == 'here' and warned or rest == 'coming' and not warned,
                       f'the rest, if a call needed it, was fetched at once ({rest}, {len(warned)} warnings)')
            self.check(not browser.exceptions(), f'no exception ({browser.exceptions()})')
            browser.screenshot().save(self.shots / 'chromium-split-held-back.png')
        finally:
            browser.close()
            server.shutdown()

    def refused(self):
        """A host that no longer has the rest (it holds a newer version
        only): the first part runs, and the call that needs the rest ends
        in the note that the program did not load, with its button."""
        server, browser = self.open(self.page, refused=r'havel-hakimi-rest\.')
        try:
            self.judged(browser, '3 2 2 2 1', graph_sentence(5, 5), 'the rest refused: 判定 is judged')
            browser.press('Alt', 'x')
            said = browser.wait(ENDED, 30, 'the page to say that the program did not load')
            restart = browser.evaluate("document.getElementById('restart').textContent")
            self.check('読み込めませんでした' in said and restart == 'もう一度始める',
                       f'the rest refused, then needed: the page says {said!r} with {restart!r}')
        finally:
            browser.close()
            server.shutdown()

    def windows(self, browser, number):
        try:
            browser.wait(f'{WINDOWS} === {number}', 10)
            return True
        except AssertionError:
            return False

    def replaced(self, whole):
        """The whole program in the first part's place, its copy and the
        rest removed, as the licences' README tells; then split again."""
        folder = pathlib.Path(tempfile.mkdtemp(prefix='hh-whole-'))
        try:
            shutil.copytree(self.page, folder, dirs_exist_ok=True)
            first = next(folder.glob('havel-hakimi.*.wasm'))
            rest = next(folder.glob('havel-hakimi-rest.*.wasm'))
            for copy in folder.glob('havel-hakimi*.wasm.gz'):
                copy.unlink()
            shutil.copyfile(whole, first)
            rest.unlink()
            server, browser = self.open(folder)
            try:
                self.judged(browser, '3 2 2 2 1', graph_sentence(5, 5), 'a whole program in its place is judged')
                self.check(browser.evaluate(REST) == 'none', f'the whole program needs no rest ({browser.evaluate(REST)})')
            finally:
                browser.close()
                server.shutdown()
            if os.getuid() != 0:
                print('     not split again: that enters the chroot, as root')
                return
            split = CHECKOUT / 'build' / 'split-test'
            subprocess.run([sys.executable, str(CHECKOUT / 'scripts' / 'web_split.py'), str(whole), str(split),
                            '--wasm-split', str(CHECKOUT / 'scripts' / 'web_wasm_split.sh')],
                           check=True, cwd=CHECKOUT, stdout=subprocess.DEVNULL)
            shutil.copyfile(split / 'first.wasm', first)
            shutil.copyfile(split / 'rest.wasm', rest)
            server, browser = self.open(folder)
            try:
                self.judged(browser, '3 2 2 2 1', graph_sentence(5, 5), 'split again: judged')
                browser.wait(f"{REST} === 'here'", 60, 'the rest split again to join')
                self.check(True, 'split again: the rest joins')
            finally:
                browser.close()
                server.shutdown()
                shutil.rmtree(split, ignore_errors=True)
        finally:
            shutil.rmtree(folder, ignore_errors=True)


def main():
    page, shots = page_and_shots(sys.argv[1], sys.argv[2], 800)
    test = SplitTest(page, shots)
    for part in (test.parts, test.held_back, test.refused):
        try:
            part()
        except AssertionError as error:
            test.check(False, str(error))
    whole = pathlib.Path(sys.argv[3]) if len(sys.argv) > 3 else None
    if whole and whole.is_file():
        try:
            test.replaced(whole)
        except AssertionError as error:
            test.check(False, str(error))
    else:
        print(f'     no whole program at {whole}: not put in place')
    test.finish(' with the program in two parts')


if __name__ == '__main__':
    main()
