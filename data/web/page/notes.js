// The page's own notes, in the place of the window: that the program has
// ended or could not start, with a button that starts it again; and the
// live regions through which a screen reader hears the program.
const notes = (() => {
    const loading = document.getElementById('loading');
    const screen = document.getElementById('screen');
    const ended = document.getElementById('ended');
    const endedText = document.getElementById('ended-text');
    const restart = document.getElementById('restart');
    const announcer = document.getElementById('announcer');
    const alerter = document.getElementById('alerter');

    // Text for a screen reader, through a live region. Emptied first, so
    // that the same text twice is read twice.
    const speak = (region, text) => {
        region.textContent = '';
        setTimeout(() => { region.textContent = text; }, 50);
    };
    // Read out at once, as a screen reader reads a box that opens.
    const alert = (text) => speak(alerter, text);

    const show = (text) => {
        loading.hidden = true;
        screen.hidden = true;
        endedText.textContent = text;
        ended.hidden = false;
        restart.focus();
        alert(text);
    };
    restart.addEventListener('click', () => location.reload());
    return {
        loading,
        screen,
        show,
        alert,
        // A sentence for a screen reader, read when it is done speaking.
        announce: (sentence) => speak(announcer, sentence),
        NOT_LOADED: 'プログラムを読み込めませんでした。ネットワークにつながっているか確かめて、もう一度始めてください。',
        TOO_OLD: 'このブラウザは古いため、プログラムを動かせません。ブラウザを新しくしてください' +
                 '（Chrome・Edge 95、Firefox 100、Safari 15.2 以降。iPad は iPadOS 15.2 以降）。',
    };
})();
