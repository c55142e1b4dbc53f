// Qt's input element and the events that Qt's own handlers get wrong.
const input = (() => {
    // Touch screens and their keyboards. Qt takes typed text through an
    // input element of its own, which it adds to the page's body and
    // focuses whenever one of its controls takes the focus. The element is
    // made to ask for a keyboard that fits the degrees: digits and spaces
    // (inputmode numeric: an iPad's keyboard on its page of digits, with a
    // space bar; a number pad elsewhere), with nothing that changes what is
    // typed, in a face large enough that Safari does not zoom the page into
    // it. A button asks for no keyboard at all.
    let textInput = null;
    let wantsKeyboard = true;
    const askForKeyboard = () => {
        if (textInput)
            textInput.inputMode = wantsKeyboard ? 'numeric' : 'none';
    };
    const fitKeyboard = (input) => {
        textInput = input;
        askForKeyboard();
        input.setAttribute('autocomplete', 'off');
        input.setAttribute('autocorrect', 'off');
        input.setAttribute('autocapitalize', 'off');
        input.setAttribute('spellcheck', 'false');
        input.setAttribute('enterkeyhint', 'done');
        input.style.fontSize = '16px';
    };
    // For screen readers: Qt's input element has the page's focus while a
    // control that takes text has Qt's, and Qt names it as that control; a
    // listing takes its text through Qt's text area instead, which keeps its
    // lines. Both stand with the window in the page's landmark, where a
    // screen reader looks for the page's content.
    const landmark = document.querySelector('main');
    new MutationObserver((changes) => {
        for (const change of changes) {
            for (const added of change.addedNodes) {
                if (added.nodeName === 'INPUT')
                    fitKeyboard(added);
                else if (added.nodeName === 'TEXTAREA')
                    added.setAttribute('spellcheck', 'false');
                else
                    continue;
                landmark.append(added);
            }
        }
    }).observe(document.body, {childList: true});

    // Firefox with Orca 43.1: back on the page's tab, Orca at times leaves
    // focus mode on the text box that Firefox has given the focus again, and
    // takes the digits typed as its own keys. Once Orca has taken up the
    // window, Qt's input element is given the focus anew, and Orca hears of
    // it (docs/qt-workarounds.md). Not on Android, where a focus given anew
    // would hide and show the on-screen keyboard.
    if (/\bFirefox\//.test(navigator.userAgent) && !/\bAndroid\b/.test(navigator.userAgent)) {
        let left = false;
        window.addEventListener('blur', (event) => {
            if (event.target === window)
                left = true;
        });
        window.addEventListener('focus', (event) => {
            if (event.target !== window || !left)
                return;
            left = false;
            setTimeout(() => {
                const input = textInput;
                if (!input || document.activeElement !== input)
                    return;
                input.blur();
                setTimeout(() => input.focus({ preventScroll: true }), 50);
            }, 600);
        });
    }

    // A touch that the system takes over (a swipe to the home screen or the
    // app switcher) ends in pointercancel, which Qt's handler does not know:
    // it fails, and Qt keeps the touch point pressed, after which it takes
    // no tap and no text. Qt is given the touch's end instead, far outside
    // every control, so that nothing is pressed by it.
    window.addEventListener('pointercancel', (event) => {
        if (!event.isTrusted)
            return;
        event.stopImmediatePropagation();
        event.composedPath()[0].dispatchEvent(new PointerEvent('pointerup', {
            pointerId: event.pointerId, pointerType: event.pointerType, isPrimary: event.isPrimary,
            clientX: -100000, clientY: -100000, button: 0, buttons: 0,
            bubbles: true, cancelable: true, composed: true,
        }));
    }, true);

    // Where the browser says it is a Mac (every iPad does, also with a
    // keyboard cover), Qt takes the keys as macOS has them, and Option with
    // a letter gives a composed character ('∆' for J) where Alt elsewhere
    // gives the letter. Qt is given the letter, so that Option+J, D, H and
    // X press their buttons as Alt does elsewhere.
    if (navigator.platform.includes('Mac')) {
        for (const type of ['keydown', 'keyup']) {
            window.addEventListener(type, (event) => {
                const letter = /^Key([A-Z])$/.exec(event.code);
                if (!event.isTrusted || !event.altKey || event.ctrlKey || event.metaKey || !letter)
                    return;
                const key = event.shiftKey ? letter[1] : letter[1].toLowerCase();
                if (event.key === key)
                    return;
                event.stopImmediatePropagation();
                event.preventDefault();
                event.composedPath()[0].dispatchEvent(new KeyboardEvent(type, {
                    key, code: event.code, altKey: true, shiftKey: event.shiftKey, repeat: event.repeat,
                    bubbles: true, cancelable: true, composed: true,
                }));
            }, true);
        }
    }
    return {
        // Whether the control that has the focus takes text: only then may
        // a touch screen's keyboard come up.
        takesText(takes) {
            wantsKeyboard = takes;
            askForKeyboard();
        },
    };
})();
