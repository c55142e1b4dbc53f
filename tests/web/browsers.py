"""The browser engines that the page's tests drive, behind one small face:
open a page, run a script in it, press keys, click or tap, take a
screenshot.

- Chromium (Chromebooks, Chrome and Edge) over the DevTools protocol;
- WebKitGTK (the engine of every browser on an iPad) through
  WebKitWebDriver and its MiniBrowser, on the X display in DISPLAY;
- Firefox ESR over WebDriver BiDi.

Each starts with a fresh profile of its own, which is removed at the end.
"""

import base64
import io
import json
import os
import pathlib
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import urllib.request

import websocket
from PIL import Image


def end_on_signals(seconds):
    """Ends the test, closing its browsers on the way out, when CTest stops
    it or after seconds: a browser left behind would hold the test's output
    open."""
    def stop(signum, frame):
        raise SystemExit(f'FAIL: stopped by signal {signum}')
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGALRM, stop)
    signal.alarm(seconds)


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def wait_for(condition, timeout, what):
    """Polls condition until it returns something true, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f'timed out after {timeout} s waiting for {what}')
        time.sleep(0.1)


# Keys by the name the tests use: (DOM key, DOM code, Windows key code,
# WebDriver key).
KEYS = {
    'Enter': ('Enter', 'Enter', 13, '\ue007'),
    'Tab': ('Tab', 'Tab', 9, '\ue004'),
    'Alt': ('Alt', 'AltLeft', 18, '\ue00a'),
    'Control': ('Control', 'ControlLeft', 17, '\ue009'),
    'Backspace': ('Backspace', 'Backspace', 8, '\ue003'),
    ' ': (' ', 'Space', 32, ' '),
}
for digit in '0123456789':
    KEYS[digit] = (digit, f'Digit{digit}', ord(digit), digit)
for letter in 'abcdefghijklmnopqrstuvwxyz':
    KEYS[letter] = (letter, f'Key{letter.upper()}', ord(letter.upper()), letter)


class Browser:
    """What every engine offers. Keys are pressed one chord at a time:
    press('3'), press('Alt', 'j')."""

    name = ''

    def evaluate(self, expression):
        raise NotImplementedError

    def press(self, *chord):
        raise NotImplementedError

    def type(self, text):
        for char in text:
            self.press(char)

    def click(self, x, y):
        raise NotImplementedError

    def screenshot(self):
        raise NotImplementedError

    def wait(self, expression, timeout=30, what=None):
        """Polls expression until it is true, and returns its value. While
        the document is still loading, an expression that raises (an element
        not parsed yet) counts as not yet; once it has loaded, one that
        raises twice running raises. A timeout says what was last seen."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(expression)
                last = repr(value)
            except RuntimeError as error:
                if self.loaded():
                    value = self.evaluate(expression)  # it may have loaded just now
                    last = repr(value)
                else:
                    value, last = None, f'an error while the page loads: {error}'
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f'timed out after {timeout} s waiting for {what or expression}; '
                                     f'last saw {last[:300]}')
            time.sleep(0.1)

    def loaded(self):
        """Whether the tab's document has been read whole."""
        try:
            return self.evaluate("document.readyState === 'complete'")
        except RuntimeError:
            return False


class Chromium(Browser):
    name = 'chromium'

    def __init__(self, width=1280, height=800, scale=1, mobile=False, touch_points=None, user_agent=None,
                 platform=None, arguments=(), headless=True, url='about:blank'):
        self.profile = tempfile.mkdtemp(prefix='hh-chromium-')
        self.process = subprocess.Popen(
            ['chromium', *(['--headless=new'] if headless else []), '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
             '--disable-background-networking', '--disable-component-update', '--disable-sync',
             '--remote-debugging-port=0', f'--user-data-dir={self.profile}', f'--window-size={width},{height}',
             *arguments, url],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = pathlib.Path(self.profile) / 'DevToolsActivePort'
        port = wait_for(lambda: port_file.exists() and port_file.read_text().split('\n')[0], 30, 'Chromium to listen')
        targets = wait_for(lambda: [t for t in json.load(urllib.request.urlopen(f'http://127.0.0.1:{port}/json/list'))
                                    if t['type'] == 'page'], 30, 'a page target')
        self.socket = websocket.create_connection(targets[0]['webSocketDebuggerUrl'], timeout=120)
        self.next_id = 0
        self.events = []
        self.send('Page.enable')
        self.send('Runtime.enable')
        self.send('Emulation.setDeviceMetricsOverride',
                  {'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': mobile})
        # A touch screen and the browser's name for itself, which the page
        # and Qt read when they load: set before the first page opens.
        touch_points = 5 if touch_points is None and mobile else touch_points
        if touch_points:
            self.send('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': touch_points})
        if user_agent:
            self.send('Emulation.setUserAgentOverride', {'userAgent': user_agent, 'platform': platform or ''})

    def send(self, method, params=None):
        self.next_id += 1
        self.socket.send(json.dumps({'id': self.next_id, 'method': method, 'params': params or {}}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get('id') == self.next_id:
                if 'error' in message:
                    raise RuntimeError(f'{method}: {message["error"]}')
                return message.get('result', {})
            self.events.append(message)

    def console(self):
        """The console's messages so far, as text."""
        self.send('Runtime.evaluate', {'expression': '0'})
        return [' '.join(str(a.get('value', a.get('description', ''))) for a in e['params']['args'])
                for e in self.events if e.get('method') == 'Runtime.consoleAPICalled']

    def open(self, url, timeout=60):
        """Opens url and returns once its document is the tab's: the main
        frame has navigated to it and the document's own context for scripts
        exists, so that every later evaluate runs in it, never in the
        document it replaced. Returns the network's error, if any (the tab
        then holds the browser's error page)."""
        seen = len(self.events)
        answer = self.send('Page.navigate', {'url': url})
        loader = answer.get('loaderId')
        if loader is None:
            return answer.get('errorText', '')  # within the same document
        frame = answer['frameId']
        committed = self.wait_event(
            lambda e: e.get('method') == 'Page.frameNavigated' and e['params']['frame']['id'] == frame
            and e['params']['frame'].get('loaderId') == loader, seen, timeout, f'the tab to navigate to {url}')
        self.wait_event(
            lambda e: e.get('method') == 'Runtime.executionContextCreated'
            and e['params']['context'].get('auxData', {}).get('frameId') == frame
            and e['params']['context'].get('auxData', {}).get('isDefault'),
            committed + 1, timeout, f"the scripts' context of {url}")
        return answer.get('errorText', '')

    def wait_event(self, matches, start, timeout, what):
        """The index in events of the first event of the page itself (not of
        a frame's session) from start on that matches, reading the socket
        until it comes."""
        deadline = time.monotonic() + timeout
        index = start
        while True:
            while index < len(self.events):
                event = self.events[index]
                if 'sessionId' not in event and matches(event):
                    return index
                index += 1
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f'timed out after {timeout} s waiting for {what}')
            self.socket.settimeout(left)
            try:
                self.events.append(json.loads(self.socket.recv()))
            except websocket.WebSocketTimeoutException:
                pass
            finally:
                self.socket.settimeout(120)

    def evaluate(self, expression):
        result = self.send('Runtime.evaluate', {'expression': expression, 'returnByValue': True, 'awaitPromise': True})
        if 'exceptionDetails' in result:
            raise RuntimeError(f'{expression}: {result["exceptionDetails"]}')
        return result['result'].get('value')

    def press(self, *chord):
        modifiers = 0
        bits = {'Alt': 1, 'Control': 2}
        for key in chord[:-1]:
            dom_key, code, vk, _ = KEYS[key]
            modifiers |= bits[key]
            self.send('Input.dispatchKeyEvent', {'type': 'rawKeyDown', 'key': dom_key, 'code': code,
                                                 'windowsVirtualKeyCode': vk, 'modifiers': modifiers})
        dom_key, code, vk, _ = KEYS[chord[-1]]
        down = {'type': 'keyDown', 'key': dom_key, 'code': code, 'windowsVirtualKeyCode': vk, 'modifiers': modifiers}
        if modifiers == 0 and (len(dom_key) == 1 or dom_key == 'Enter'):
            down['text'] = '\r' if dom_key == 'Enter' else dom_key
        else:
            down['type'] = 'rawKeyDown'
        self.send('Input.dispatchKeyEvent', down)
        self.send('Input.dispatchKeyEvent', {'type': 'keyUp', 'key': dom_key, 'code': code,
                                             'windowsVirtualKeyCode': vk, 'modifiers': modifiers})
        for key in reversed(chord[:-1]):
            dom_key, code, vk, _ = KEYS[key]
            modifiers &= ~bits[key]
            self.send('Input.dispatchKeyEvent', {'type': 'keyUp', 'key': dom_key, 'code': code,
                                                 'windowsVirtualKeyCode': vk, 'modifiers': modifiers})

    def click(self, x, y):
        for kind in ('mouseMoved', 'mousePressed', 'mouseReleased'):
            self.send('Input.dispatchMouseEvent', {'type': kind, 'x': x, 'y': y, 'button': 'left', 'clickCount': 1})

    def tap(self, x, y):
        self.send('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y}]})
        self.send('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def cancelled_touch(self, x, y):
        """A touch that the system takes over, as a swipe to the home
        screen does."""
        self.send('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y}]})
        self.send('Input.dispatchTouchEvent', {'type': 'touchCancel', 'touchPoints': []})

    def commit_text(self, text):
        """Text as a touch keyboard commits it, with no key events."""
        self.send('Input.insertText', {'text': text})

    def compose(self, text):
        """Text composed in an input method, then committed."""
        self.send('Input.imeSetComposition', {'text': text, 'selectionStart': len(text), 'selectionEnd': len(text)})
        self.send('Input.insertText', {'text': text})

    def option_key(self, letter, composed):
        """Option and a letter on a Mac keyboard: the browser reports the
        composed character as the key, and the letter only in the code."""
        code, vk = f'Key{letter.upper()}', ord(letter.upper())
        self.send('Input.dispatchKeyEvent', {'type': 'rawKeyDown', 'key': 'Alt', 'code': 'AltLeft',
                                             'windowsVirtualKeyCode': 18, 'modifiers': 1})
        self.send('Input.dispatchKeyEvent', {'type': 'keyDown', 'key': composed, 'code': code, 'text': composed,
                                             'windowsVirtualKeyCode': vk, 'modifiers': 1})
        self.send('Input.dispatchKeyEvent', {'type': 'keyUp', 'key': composed, 'code': code,
                                             'windowsVirtualKeyCode': vk, 'modifiers': 1})
        self.send('Input.dispatchKeyEvent', {'type': 'keyUp', 'key': 'Alt', 'code': 'AltLeft',
                                             'windowsVirtualKeyCode': 18, 'modifiers': 0})

    def exceptions(self):
        """The uncaught exceptions in the page so far, as text."""
        self.send('Runtime.evaluate', {'expression': '0'})
        return [e['params']['exceptionDetails'].get('exception', {}).get('description')
                or e['params']['exceptionDetails'].get('text', '')
                for e in self.events if e.get('method') == 'Runtime.exceptionThrown']

    def screenshot(self):
        data = self.send('Page.captureScreenshot', {'format': 'png'})['data']
        return Image.open(io.BytesIO(base64.b64decode(data))).convert('RGB')

    def accessibility_tree(self):
        return self.send('Accessibility.getFullAXTree')['nodes']

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.kill()
            self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)


def webdriver_key_actions(chord):
    keys = [KEYS[k][3] for k in chord]
    actions = [{'type': 'keyDown', 'value': k} for k in keys]
    actions += [{'type': 'keyUp', 'value': k} for k in reversed(keys)]
    return [{'type': 'key', 'id': 'keyboard', 'actions': actions}]


def pointer_click_actions(x, y):
    return [{'type': 'pointer', 'id': 'mouse', 'parameters': {'pointerType': 'mouse'},
             'actions': [{'type': 'pointerMove', 'x': int(x), 'y': int(y), 'origin': 'viewport'},
                         {'type': 'pointerDown', 'button': 0}, {'type': 'pointerUp', 'button': 0}]}]


class WebKit(Browser):
    """WebKitGTK's MiniBrowser, driven through WebKitWebDriver."""

    name = 'webkit'
    MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser'

    def __init__(self, width=1280, height=800):
        self.port = free_port()
        self.driver = subprocess.Popen(['WebKitWebDriver', f'--port={self.port}'],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(self._listening, 30, 'WebKitWebDriver to listen')
        capabilities = {'capabilities': {'alwaysMatch': {
            'webkitgtk:browserOptions': {'binary': self.MINIBROWSER,
                                         'args': ['--automation', f'--geometry={width}x{height}']}}}}
        self.session = self._call('POST', '/session', capabilities)['sessionId']
        self._call('POST', f'/session/{self.session}/window/rect', {'width': width, 'height': height})

    def _listening(self):
        try:
            with socket.create_connection(('127.0.0.1', self.port), timeout=1):
                return True
        except OSError:
            return False

    def _call(self, method, path, body=None):
        request = urllib.request.Request(f'http://127.0.0.1:{self.port}{path}', method=method,
                                         data=json.dumps(body).encode() if body is not None else None,
                                         headers={'Content-Type': 'application/json'})
        try:
            with urllib.request.urlopen(request, timeout=120) as response:
                return json.load(response)['value']
        except urllib.error.HTTPError as error:
            raise RuntimeError(f'{method} {path}: {error.read().decode()}') from None

    def open(self, url):
        self._call('POST', f'/session/{self.session}/url', {'url': url})

    def evaluate(self, expression):
        return self._call('POST', f'/session/{self.session}/execute/sync',
                          {'script': f'return ({expression});', 'args': []})

    def press(self, *chord):
        self._call('POST', f'/session/{self.session}/actions', {'actions': webdriver_key_actions(chord)})

    def click(self, x, y):
        self._call('POST', f'/session/{self.session}/actions', {'actions': pointer_click_actions(x, y)})

    def resize(self, width, height):
        """Makes the browser's window this size, as a user drags it."""
        self._call('POST', f'/session/{self.session}/window/rect', {'width': width, 'height': height})

    def screenshot(self):
        data = self._call('GET', f'/session/{self.session}/screenshot')
        return Image.open(io.BytesIO(base64.b64decode(data))).convert('RGB')

    def close(self):
        try:
            self._call('DELETE', f'/session/{self.session}')
        except Exception:
            pass
        self.driver.kill()
        self.driver.wait()


class Firefox(Browser):
    """Firefox ESR, headless, over WebDriver BiDi."""

    name = 'firefox'

    def __init__(self, width=1280, height=800):
        self.profile = tempfile.mkdtemp(prefix='hh-firefox-')
        (pathlib.Path(self.profile) / 'user.js').write_text(
            'user_pref("remote.active-protocols", 1);\n'
            'user_pref("browser.shell.checkDefaultBrowser", false);\n'
            'user_pref("datareporting.policy.dataSubmissionEnabled", false);\n')
        self.port = free_port()
        self.process = subprocess.Popen(
            ['firefox-esr', '--headless', f'--remote-debugging-port={self.port}', '--profile', self.profile,
             '--no-remote', f'--width={width}', f'--height={height}'],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env={**os.environ, 'MOZ_HEADLESS': '1'})
        self.socket = wait_for(self._connect, 60, 'Firefox to listen')
        self.next_id = 0
        self.send('session.new', {'capabilities': {}})
        self.context = self.send('browsingContext.getTree', {})['contexts'][0]['context']
        self.send('browsingContext.setViewport', {'context': self.context,
                                                  'viewport': {'width': width, 'height': height}})

    def _connect(self):
        # Firefox refuses a handshake that names an origin, as a page's would.
        try:
            return websocket.create_connection(f'ws://127.0.0.1:{self.port}/session', timeout=120,
                                               suppress_origin=True)
        except (OSError, websocket.WebSocketException):
            return None

    def send(self, method, params):
        self.next_id += 1
        self.socket.send(json.dumps({'id': self.next_id, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get('id') == self.next_id:
                if message.get('type') == 'error':
                    raise RuntimeError(f'{method}: {message.get("error")}: {message.get("message")}')
                return message.get('result', {})

    def open(self, url):
        # Answered once the new document is the context's and parsed.
        self.send('browsingContext.navigate', {'context': self.context, 'url': url, 'wait': 'interactive'})

    def evaluate(self, expression):
        result = self.send('script.evaluate', {'expression': f'JSON.stringify({expression})', 'awaitPromise': True,
                                               'target': {'context': self.context}})
        if result.get('type') == 'exception':
            raise RuntimeError(f'{expression}: {result["exceptionDetails"]["text"]}')
        value = result['result'].get('value')
        return None if value in (None, 'undefined') else json.loads(value)

    def press(self, *chord):
        self.send('input.performActions', {'context': self.context, 'actions': webdriver_key_actions(chord)})

    def click(self, x, y):
        self.send('input.performActions', {'context': self.context, 'actions': pointer_click_actions(x, y)})

    def screenshot(self):
        data = self.send('browsingContext.captureScreenshot', {'context': self.context})['data']
        return Image.open(io.BytesIO(base64.b64decode(data))).convert('RGB')

    def close(self):
        try:
            self.send('session.end', {})
        except Exception:
            pass
        self.socket.close()
        self.process.kill()
        self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
