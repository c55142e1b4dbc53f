// What large texts and an oversized window cost the shown main window: the
// resident memory after repeated pastes of long texts into the text box,
// the time from a key press to the box it opens, the time a paste and a key
// take in a listing full to its limit with the costliest scripts (and in a
// listing of the same kind without a limit, at longer texts), and a
// judgement in a window made far larger than the screen from outside, as a
// script does on an X server without a window manager. Every box is closed
// as it shows.
// It runs offscreen unless a display or a platform is set; scripts/bench.sh
// runs it on an X server (Xvfb).

#include "bench_texts.h"

#include "platform/application.h"
#include "platform/color_glyphs.h"
#include "platform/dialogs.h"
#include "support/judgement_fixture.h"
#include "window/form_graphical.h"
#include "window/startup.h"
#include "window/text_limits.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <QPlainTextEdit>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Closes every box as soon as it shows and notes when the last one showed.
class BoxCloser : public QObject {
public:
    QElapsedTimer sincePress;
    qint64 shownAfter = -1;
    int boxes = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                shownAfter = sincePress.elapsed();
                ++boxes;
                QTimer::singleShot(0, box, [box] { box->accept(); });
            }
        }
        return false;
    }
};

TFormGraphical* form = nullptr;
BoxCloser* closer = nullptr;

// Sends the key and waits for the box it may open (an accelerator presses
// its button a moment later, as the button is drawn pressed first); returns
// the milliseconds to the box, or -1 if none opened.
qint64 press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    closer->shownAfter = -1;
    closer->sincePress.start();
    QTest::keyClick(target, key, modifiers);
    static_cast<void>(QTest::qWaitFor([] { return closer->shownAfter >= 0; }, 500));
    return closer->shownAfter;
}

void pasteRepeatedly(qsizetype length, int times)
{
    QGuiApplication::clipboard()->setText(OnesText(length));
    const long before = ResidentKiB();
    qint64 slowestBox = -1;
    for (int i = 0; i < times; ++i) {
        form->EditJisuu->selectAll();
        slowestBox = std::max(slowestBox, press(form->EditJisuu, Qt::Key_V, Qt::ControlModifier));
    }
    std::printf("%d pastes of %lld characters: %lld characters in the box, resident %ld -> %ld KiB, ",
                times, static_cast<long long>(length), static_cast<long long>(form->EditJisuu->text().size()), before,
                ResidentKiB());
    if (slowestBox >= 0)
        std::printf("refused, the box after at most %lld ms\n", static_cast<long long>(slowestBox));
    else
        std::printf("taken\n");
}

void judgeTheLongestText()
{
    QString text(MaxDegreeTextLength - 2, QChar(u' '));
    text += QStringLiteral("30");
    QGuiApplication::clipboard()->setText(text);
    form->EditJisuu->selectAll();
    press(form->EditJisuu, Qt::Key_V, Qt::ControlModifier);
    const qint64 box = press(form, Qt::Key_J, Qt::AltModifier);
    std::printf("judging %lld characters ending in 30: the error box after %lld ms\n",
                static_cast<long long>(form->EditJisuu->text().size()), static_cast<long long>(box));
}

// A line drawn from a fixed seed: of `length` UTF-16 units in the scripts
// whose shaping costs most (combining marks, Devanagari, Hangul, Arabic,
// Thai, Hebrew, CJK), or of `length` emoji that a colour face draws from
// bitmaps, two units each. Emoji that a text face has are left out, and so
// are skin tones, which join the emoji before them into one.
enum class Kind { Scripts, Emoji };

QString costlyLine(qsizetype length, unsigned seed, Kind kind = Kind::Scripts)
{
    static const std::pair<char32_t, char32_t> scripts[] = {
        {0x0300, 0x036F}, {0x0900, 0x097F}, {0xAC00, 0xD7A3}, {0x0600, 0x06FF}, {0x0E00, 0x0E7F},
        {0x4E00, 0x9FFF}, {0x0021, 0x007E}, {0x0590, 0x05FF}, {0x1100, 0x11FF}};
    static const std::pair<char32_t, char32_t> emoji[] = {{0x1F300, 0x1F5FF}, {0x1F600, 0x1F64F}};
    std::mt19937 random(seed);
    QString text;
    qsizetype emojiCount = 0;
    while (kind == Kind::Scripts ? text.size() < length : emojiCount < length) {
        const auto [first, last] = kind == Kind::Scripts ? scripts[random() % std::size(scripts)]
                                                         : emoji[random() % std::size(emoji)];
        const char32_t code = first + random() % (last - first + 1);
        const QString character = QString::fromUcs4(&code, 1);
        if (kind == Kind::Emoji
            && ((code >= 0x1F3FB && code <= 0x1F3FF) || CountColorGlyphs(form->EditJisuu->font(), character) != 1))
            continue;
        text += character;
        ++emojiCount;
    }
    if (kind == Kind::Scripts)
        text.truncate(length);
    return text;
}

// Whether a colour face draws emoji here; without one they are not timed.
bool colorEmoji()
{
    static const bool drawn = CountColorGlyphs(form->EditJisuu->font(), QStringLiteral("\U0001F970")) == 1;
    return drawn;
}

// Milliseconds from a key to the listing painted again.
qint64 timedKey(QPlainTextEdit* listing, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(listing, key, modifiers);
    listing->viewport()->repaint();
    return timer.elapsed();
}

// The slowest of three pastes of a line of `length` costly characters into
// an empty listing, and of a key at its end and at its start.
void typeInto(QPlainTextEdit* listing, const char* name, qsizetype length, Kind kind = Kind::Scripts)
{
    qint64 paste = 0, atEnd = 0, atStart = 0;
    // The first character of a script loads a face for it, once in the
    // program's life, whatever the length of the text: that is not measured.
    listing->clear();
    listing->setFocus();
    listing->insertPlainText(costlyLine(kind == Kind::Scripts ? 500 : 50, 99, kind));
    listing->viewport()->repaint();
    for (unsigned seed = 0; seed < 3; ++seed) {
        listing->clear();
        listing->setFocus();
        QGuiApplication::clipboard()->setText(costlyLine(length, seed, kind));
        paste = std::max(paste, timedKey(listing, Qt::Key_V, Qt::ControlModifier));
        listing->moveCursor(QTextCursor::End);
        QTest::keyClick(listing, Qt::Key_Backspace);
        atEnd = std::max(atEnd, timedKey(listing, Qt::Key_X));
        listing->moveCursor(QTextCursor::Start);
        atStart = std::max(atStart, timedKey(listing, Qt::Key_X));
    }
    std::printf("%s, one line of %lld %s: paste %lld ms, a key at its end %lld ms, at its start %lld ms, "
                "%lld characters held\n",
                name, static_cast<long long>(length), kind == Kind::Scripts ? "characters" : "emoji",
                static_cast<long long>(paste), static_cast<long long>(atEnd),
                static_cast<long long>(atStart), static_cast<long long>(listing->toPlainText().size()));
}

void listings()
{
    form->MemoSetsumei->hide();
    form->PanelMemo->show();
    for (QPlainTextEdit* listing : {form->MemoProcess, form->MemoMatrix}) {
        const QByteArray name = listing->objectName().toLatin1();
        typeInto(listing, name.constData(), MaxListingLength);
        // Where a colour emoji face is installed, each emoji is a bitmap;
        // the listing takes as many as its limit.
        if (colorEmoji()) {
            for (const qsizetype length : {MaxColorGlyphs / 2, MaxColorGlyphs})
                typeInto(listing, name.constData(), length, Kind::Emoji);
        }
        // The same kind of listing without a limit, where it stands.
        QPlainTextEdit free(listing->parentWidget());
        free.setFont(listing->font());
        free.setLineWrapMode(listing->lineWrapMode());
        free.setGeometry(listing->geometry());
        free.show();
        for (const qsizetype length : {2 * MaxListingLength, 45'000LL})
            typeInto(&free, (name + " without a limit").constData(), length);
        // Refused: the time to the box.
        QGuiApplication::clipboard()->setText(costlyLine(250'000, 7));
        listing->selectAll();
        std::printf("%s: a paste of 250,000 characters refused, the box after %lld ms\n", name.constData(),
                    static_cast<long long>(press(listing, Qt::Key_V, Qt::ControlModifier)));
    }
    form->PanelMemo->hide();
}

// The text box filled with emoji up to its limit: the slowest of three
// pastes, and of a key at the end of the line and at its start (the line is
// laid out and drawn whole).
void emojiInTheTextBox()
{
    if (!colorEmoji()) {
        std::printf("no colour emoji face installed: emoji not timed\n");
        return;
    }
    QLineEdit* edit = form->EditJisuu;
    const auto timed = [edit](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(edit, key, modifiers);
        edit->repaint();
        return timer.elapsed();
    };
    edit->setText(costlyLine(10, 99, Kind::Emoji));
    edit->repaint();
    qint64 paste = 0, atEnd = 0, atStart = 0;
    for (unsigned seed = 0; seed < 3; ++seed) {
        edit->clear();
        QGuiApplication::clipboard()->setText(costlyLine(MaxColorGlyphs, seed, Kind::Emoji));
        paste = std::max(paste, timed(Qt::Key_V, Qt::ControlModifier));
        edit->end(false);
        edit->backspace();
        atEnd = std::max(atEnd, timed(Qt::Key_1));
        edit->home(false);
        atStart = std::max(atStart, timed(Qt::Key_1));
    }
    std::printf("EditJisuu, %lld emoji: paste %lld ms, a key at its end %lld ms, at its start %lld ms, "
                "%lld UTF-16 units held\n",
                static_cast<long long>(MaxColorGlyphs), static_cast<long long>(paste), static_cast<long long>(atEnd),
                static_cast<long long>(atStart), static_cast<long long>(edit->text().size()));
    // One more is refused: the time to the box.
    edit->setText(costlyLine(MaxColorGlyphs, 0, Kind::Emoji));
    QGuiApplication::clipboard()->setText(costlyLine(1, 5, Kind::Emoji));
    std::printf("EditJisuu: one emoji more refused, the box after %lld ms\n",
                static_cast<long long>(press(edit, Qt::Key_V, Qt::ControlModifier)));
    edit->clear();
}

void judgeInAnOversizedWindow()
{
    form->EditJisuu->setText(DefaultText);
    // From outside: Qt's own resize keeps to the maximum size.
    form->windowHandle()->resize(16000, 16000);
    QTest::qWait(200);
    QElapsedTimer judging;
    judging.start();
    form->ButtonJudge->click();
    QTest::qWait(0);
    std::printf("window asked for 16000 x 16000 is %d x %d: a judgement in %lld ms, resident %ld KiB\n", form->width(),
                form->height(), static_cast<long long>(judging.elapsed()), ResidentKiB());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    SetBoxTitle(ApplicationTitle);
    const std::unique_ptr<TFormGraphical> window = CreateFormGraphical();
    form = window.get();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form))
        return EXIT_FAILURE;
    closer = new BoxCloser;
    application.installEventFilter(closer);
    std::printf("resident at start: %ld KiB\n", ResidentKiB());

    pasteRepeatedly(1'000'000, 12);
    pasteRepeatedly(4'000'000, 3);
    pasteRepeatedly(MaxDegreeTextLength, 12);
    judgeTheLongestText();
    emojiInTheTextBox();
    listings();
    judgeInAnOversizedWindow();
    std::printf("boxes: %d\n", closer->boxes);
    return EXIT_SUCCESS;
}
