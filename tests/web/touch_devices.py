#!/usr/bin/python3
"""The page on a pupil's touch device, as far as Chromium's device
emulation reaches:

    touch_devices.py PAGE SHOTS

Three devices: an iPad held upright and on its side (Safari's user agent,
navigator.platform MacIntel, five touch points, scale 2) and a touch
Chromebook (ten touch points, ChromeOS's user agent). In each:
- the whole window on screen, and a tap into the text box giving the focus
  to an input that asks for a keyboard of digits with nothing that changes
  the text, in a face Safari does not zoom into;
- text as a touch keyboard sends it: the delete key, text committed with no
  key events, a Japanese input method's composition; full-width digits
  give the error box, whose text is read out;
- taps on 判定 and 表示切替, on a box's OK, a double tap that zooms nothing,
  and a touch that the system cancels, after which taps still work;
- the keys of a keyboard cover: Option+J, D and H on an iPad, Alt+J on the
  Chromebook;
- the text box in view above a touch keyboard, and 判定 reached by hiding
  the keyboard first.
"""

import pathlib
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from page_support import CHROMEOS_AGENT, IPAD_AGENT, SHADOW, Listener, Screen, served_in_chromium  # noqa: E402
from page_test import ANNOUNCED, EXPLANATION, RED, Checks, PageTest, count, graph_sentence, page_and_shots  # noqa: E402

# Each device with the height of its touch keyboard in CSS pixels (the
# larger of Japanese and English, with the bar of candidates), and whether
# its keyboard cover has Option.
DEVICES = [
    (Screen('iPad upright', 820, 1180, 2, True, 5, IPAD_AGENT, 'MacIntel'), 400, True),
    (Screen('iPad on its side', 1180, 820, 2, True, 5, IPAD_AGENT, 'MacIntel'), 470, True),
    (Screen('touch Chromebook', 1366, 633, 1, False, 10, CHROMEOS_AGENT, 'Linux x86_64'), 300, False),
]

# Qt's input element, which takes typed text, as the page has set it up.
FOCUSED_INPUT = """(() => {
    const e = document.activeElement;
    if (!e || e.tagName !== 'INPUT') return {tag: e ? e.tagName : null};
    return {tag: 'INPUT', mode: e.inputMode, font: parseFloat(getComputedStyle(e).fontSize),
            autocorrect: e.getAttribute('autocorrect'), autocapitalize: e.getAttribute('autocapitalize'),
            autocomplete: e.getAttribute('autocomplete'), spellcheck: e.spellcheck};
})()"""
# The focused element asks for no keyboard: it is no text field, or a text
# field that asks for none.
NO_KEYBOARD = """(() => {
    const e = document.activeElement;
    return !e || e.tagName !== 'INPUT' || e.inputMode === 'none';
})()"""
ALERTED = "(document.getElementById('alerter') || {}).textContent || ''"
ERROR_FULL_WIDTH = '半角の数字と空白以外の文字「３」があります'


class Device(Listener, PageTest):
    """One device: taps land by the window's client area, in CSS pixels."""

    def tap(self, x, y):
        c = self.client()
        self.browser.tap(c['x'] + x, c['y'] + y)

    def tap_text_box(self):
        self.tap(251 + 200, 12 + 11)
        time.sleep(0.5)

    def tap_button(self, left):
        c = self.client()
        self.browser.tap(c['x'] + left + 50, c['y'] + c['height'] - 41 + 23)

    def tap_judge(self):
        self.tap_button(66)

    def clear_by_delete_key(self):
        for _ in range(30):
            self.browser.press('Backspace')



    def red(self):
        c = self.client()
        return count(self.browser.screenshot(), self.box(0, 43, c['width'], c['height'] - 41), RED)


def run_device(page, shots, test, screen, keyboard, option):
    name, width, height, scale = screen.name, screen.width, screen.height, screen.scale
    prefix = name.replace(' ', '-')
    with served_in_chromium(page, screen) as (browser, address):
        t = Device(browser, address, shots)
        t.scale = scale
        t.start()
        rect = browser.evaluate("""(() => {
            const r = %s.querySelector('.qt-window').getBoundingClientRect();
            return {left: r.left, top: r.top, right: r.right, bottom: r.bottom,
                    scrolls: document.documentElement.scrollHeight > innerHeight
                             || document.documentElement.scrollWidth > innerWidth};
        })()""" % SHADOW)
        test.check(rect['left'] >= 0 and rect['top'] >= 0 and rect['right'] <= width and rect['bottom'] <= height
                   and not rect['scrolls'], f'{name}: the whole window is on screen without scrolling')
        # The explanation, shown at the start, closes with a tap on it.
        t.tap(400, 200)
        t.shot(prefix)

        # The focus taken away first, as hiding the keyboard does.
        browser.evaluate('document.activeElement && document.activeElement.blur()')
        test.check(browser.evaluate(FOCUSED_INPUT)['tag'] != 'INPUT', f'{name}: the keyboard is hidden')
        t.tap_text_box()
        focused = browser.evaluate(FOCUSED_INPUT)
        test.check(focused['tag'] == 'INPUT' and focused['mode'] == 'numeric',
                   f'{name}: a tap into the text box focuses an input that asks for digits ({focused})')
        test.check(focused.get('autocorrect') == 'off' and focused.get('autocapitalize') == 'off'
                   and focused.get('autocomplete') == 'off' and focused.get('spellcheck') is False,
                   f'{name}: no autocorrection, capitals, completion or spell-check on the degrees')
        test.check((focused.get('font') or 0) >= 16, f'{name}: the input is set at {focused.get("font")} px, '
                   'so Safari does not zoom into it')
        text_box = browser.evaluate("""(() => {
            const r = %s.querySelector('.qt-window-contents').getBoundingClientRect();
            return r.top + 12 + 23;
        })()""" % SHADOW)
        test.check(text_box <= height - keyboard,
                   f'{name}: the text box (its foot at {text_box:.0f} px) stays in view above a touch keyboard '
                   f'of {keyboard} px')

        # The keyboard's delete key, then text committed with no key events.
        t.clear_by_delete_key()
        browser.commit_text('2 2 2')
        t.silence()
        t.tap_judge()
        t.announced(graph_sentence(3, 3), f'{name}: text deleted by the delete key, committed by the keyboard, '
                                          'and judged by a tap on 判定')
        test.check(browser.evaluate(NO_KEYBOARD), f'{name}: a tap on a button brings up no keyboard')

        # The keys of a keyboard cover.
        t.tap_text_box()
        t.clear_by_delete_key()
        browser.commit_text('2 2 2')
        t.silence()
        if option:
            browser.option_key('j', '∆')
            t.announced(graph_sentence(3, 3), f'{name}: Option+J judges')
            browser.option_key('d', '∂')
            t.wait_for_pixels(t.box(0, 43, t.client()['width'], t.client()['height'] - 41), RED, lambda n: n < 20,
                              f'{name}: Option+D shows the listings')
            browser.option_key('d', '∂')
            t.wait_for_pixels(t.box(0, 43, t.client()['width'], t.client()['height'] - 41), RED, lambda n: n > 200,
                              f'{name}: Option+D again shows the graph')
            browser.option_key('h', '˙')
            t.wait_for_pixels(t.box(117, 93, 709, 358), EXPLANATION, lambda n: n > 100000 * scale * scale,
                              f'{name}: Option+H shows the explanation')
            t.tap(400, 200)
        else:
            browser.press('Alt', 'j')
            t.announced(graph_sentence(3, 3), f'{name}: Alt+J judges')

        # A touch that the system takes over presses nothing, and taps go on
        # working after it.
        t.silence()
        c = t.client()
        browser.cancelled_touch(c['x'] + 116, c['y'] + c['height'] - 18)
        time.sleep(1)
        test.check(browser.evaluate(ANNOUNCED) == '' and not browser.exceptions(),
                   f'{name}: a cancelled touch on 判定 presses nothing and raises nothing {browser.exceptions()}')
        t.tap_judge()
        t.announced(graph_sentence(3, 3), f'{name}: after a cancelled touch, a tap on 判定 judges')

        # A Japanese input method's composition, committed.
        t.tap_text_box()
        t.clear_by_delete_key()
        browser.compose('1 1')
        t.silence()
        t.tap_judge()
        t.announced(graph_sentence(2, 1), f'{name}: text composed in an input method and committed is judged')

        # A double tap on a button zooms nothing.
        t.tap_judge()
        t.tap_judge()
        time.sleep(1)
        zoom = browser.evaluate('visualViewport.scale')
        test.check(zoom == 1, f'{name}: a double tap on 判定 does not zoom the page (scale {zoom})')

        # With the keyboard up, 判定 is reached by hiding the keyboard (its
        # own key), which takes the focus from the input, then a tap.
        t.tap_text_box()
        browser.evaluate('document.activeElement.blur()')
        t.silence()
        t.tap_judge()
        t.announced(graph_sentence(2, 1), f'{name}: with the keyboard hidden by its key, a tap on 判定 judges')

        # Full-width digits, from a kana keyboard: the error box, read out.
        t.tap_text_box()
        t.clear_by_delete_key()
        browser.commit_text('３ ３')
        browser.evaluate("document.getElementById('alerter') && (document.getElementById('alerter').textContent = '')")
        t.tap_judge()
        test.check(t.wait_windows(2), f'{name}: full-width digits open the error box')
        time.sleep(0.5)
        t.shot(prefix + '-error')
        alerted = browser.evaluate(ALERTED)
        test.check(ERROR_FULL_WIDTH in alerted, f'{name}: the error box is read out as an alert: {alerted!r}')
        ok = t.ok_button()
        if ok:
            browser.tap(*ok)
        test.check(t.wait_windows(1), f'{name}: a tap on OK closes the box')
        browser.evaluate('document.activeElement && document.activeElement.blur()')
        t.tap_text_box()
        focused = browser.evaluate(FOCUSED_INPUT)
        test.check(focused['tag'] == 'INPUT' and focused['mode'] == 'numeric',
                   f'{name}: after the box, a tap into the text box brings the keyboard back ({focused})')
        t.clear_by_delete_key()
        browser.commit_text('3 2 2 2 1')

        # A tap on 表示切替 shows the listings in place of the picture.
        t.silence()
        t.tap_judge()
        t.announced(graph_sentence(5, 5), f'{name}: 3 2 2 2 1 judged')
        t.tap_button(248)
        t.wait_for_pixels(t.box(0, 43, t.client()['width'], t.client()['height'] - 41), RED, lambda n: n < 20,
                          f'{name}: a tap on 表示切替 shows the listings')
        t.shot(prefix + '-listings')
        t.tap_button(248)

        t.shot(prefix + '-keys')
        test.check(not browser.exceptions(), f'{name}: no uncaught exception in the page {browser.exceptions()}')


def main():
    page, shots = page_and_shots(sys.argv[1], sys.argv[2])
    test = Checks()
    for device in DEVICES:
        run_device(page, shots, test, *device)
    test.finish()


if __name__ == '__main__':
    main()
