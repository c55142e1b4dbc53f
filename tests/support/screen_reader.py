"""Debian's Orca for the tests of what a real screen reader says, of the
desktop program and of the page: started with preferences of its own, its
speech silent (silent_speech.py) and every sentence it speaks read from its
debug log; and keys typed on the X display through xdotool, as a pupil's
are, so that Orca sees them first. Orca --replace ends any other Orca of the
user: the tests that use it run one at a time."""

import json
import os
import pathlib
import re
import subprocess
import time

# A sentence may hold line breaks (a box's text), and the log then carries
# it over several lines; each ends in the voice's settings.
SAID = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{'established'", re.S)


def plain(text):
    return re.sub(r'\s+', '', text)


class Orca:
    """Orca, started with preferences of its own and a debug log."""

    def __init__(self, work):
        self.log = work / 'orca.log'
        home = work / 'home'
        home.mkdir()
        env = dict(os.environ, HOME=str(home), XDG_CONFIG_HOME=str(home / '.config'),
                   XDG_DATA_HOME=str(home / '.local/share'), XDG_RUNTIME_DIR=str(work),
                   PYTHONPATH=str(pathlib.Path(__file__).resolve().parent))
        # Orca's preferences: its speech through silent_speech.py, beside this.
        prefs = work / 'orca-prefs'
        prefs.mkdir()
        (prefs / 'user-settings.conf').write_text(json.dumps({
            'general': {'speechServerFactory': 'silent_speech', 'enableSpeech': True},
            'profiles': {'default': {'profile': ['Default', 'default']}},
            'pronunciations': {}, 'keybindings': {}}))
        # Orca buffers its log; it is read here as Orca speaks.
        (prefs / 'orca-customizations.py').write_text(
            'from orca import debug\n'
            'if debug.debugFile:\n'
            '    debug.debugFile.reconfigure(line_buffering=True)\n')
        self.process = subprocess.Popen(['orca', '--replace', '-u', str(prefs),
                                         '--debug-file', str(self.log)],
                                        env=env, stdout=subprocess.DEVNULL, stderr=open(work / 'orca.err', 'w'))
        try:
            self.wait_log('ORCA: Starting ATSPI registry', 90)
        except AssertionError:
            self.close()
            raise

    def wait_log(self, text, timeout):
        deadline = time.monotonic() + timeout
        while not (self.log.exists() and text in self.log.read_text(errors='replace')):
            if time.monotonic() > deadline:
                raise AssertionError(f'timed out after {timeout} s waiting for Orca to start')
            time.sleep(0.1)

    def said(self):
        if not self.log.exists():
            return []
        return SAID.findall(self.log.read_text(encoding='utf-8', errors='replace'))

    def mark(self):
        return len(self.said())

    def wait_said(self, matches, since, timeout, what):
        """Everything said since the mark, once something said matches."""
        deadline = time.monotonic() + timeout
        while True:
            said = self.said()[since:]
            if any(matches(s) for s in said):
                return said
            if time.monotonic() > deadline:
                raise AssertionError(f'timed out after {timeout} s waiting for Orca to say {what}; it said {said}')
            time.sleep(0.2)

    def heard(self, text, since, timeout=20):
        """Whether Orca said text (spaces aside) since the mark."""
        try:
            self.wait_said(lambda s: plain(text) in plain(s), since, timeout, repr(text))
            return True
        except AssertionError as error:
            print(f'     {error}')
            return False

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()


def keys(*names):
    subprocess.run(['xdotool', 'key', '--delay', '60', *names], check=True)


def type_text(text):
    subprocess.run(['xdotool', 'type', '--delay', '80', text], check=True)


def lines_read_down(orca, lines):
    """From the first line of a listing that has the focus, Down three
    times: for each line reached, whether Orca read it on its own (not run
    together with the line before or after), and what it said."""
    keys('ctrl+Home')
    for line in (1, 2, 3):
        since = orca.mark()
        keys('Down')
        orca.heard(lines[line], since, 10)
        said = orca.said()[since:]
        run_together = [s for s in said if plain(lines[line - 1] + lines[line]) in plain(s)
                        or plain(lines[line] + lines[line + 1]) in plain(s)]
        yield line, any(plain(lines[line]) in plain(s) for s in said) and not run_together, said
