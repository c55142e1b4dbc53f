// What large texts and an oversized window cost the shown main window: the
// resident memory after repeated pastes of long texts into the degree box,
// the time from a key press to the box it opens, and a judgement in a
// window made far larger than the screen. Every box is closed as it shows.
// It runs offscreen unless a display or a platform is set; scripts/bench.sh
// runs it on an X server (Xvfb).

#include "bench_texts.h"

#include "platform/application.h"
#include "window/form_graphical.h"
#include "window/startup.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

QString ones(qsizetype length)
{
    QString text = QStringLiteral("1 ").repeated(length / 2 + 1);
    text.truncate(length);
    return text;
}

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
    QGuiApplication::clipboard()->setText(ones(length));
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

void judgeInAnOversizedWindow()
{
    form->EditJisuu->setText(DefaultText);
    form->resize(16000, 16000);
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
    Application::SetTitle(ApplicationTitle);
    form = new TFormGraphical;
    FormGraphical = form;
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
    judgeInAnOversizedWindow();
    std::printf("boxes: %d\n", closer->boxes);
    delete form;
    return EXIT_SUCCESS;
}
