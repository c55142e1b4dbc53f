// The soak run: drives the real main window through many judgements by real
// presses of its buttons and tells whether memory grows with their number.
// It runs offscreen unless a display or a platform is set.
//
//     soak [judgements]        (100000 when not given)
//
// The texts mix graphical, not graphical and unreadable ones, so the message
// box and the error box open and are closed with the Enter key; the two
// view toggles are pressed along the way. The resident memory is printed
// after 1,000 judgements and at the end; every 10,000 judgements a line tells
// the memory and the time they took.

#include "bench_texts.h"
#include "support/judgement_fixture.h"

#include "platform/application.h"
#include "platform/dialogs.h"
#include "window/form_graphical.h"
#include "window/startup.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

enum class Outcome { Graphical, NotGraphical, Failing };

struct Case {
    QString text;
    Outcome outcome;
};

QList<Case> cases()
{
    return {
        {DefaultText, Outcome::Graphical},
        {CompleteText, Outcome::Graphical},
        {StarText, Outcome::Graphical},
        {QStringLiteral("3 2 2 2 1"), Outcome::Graphical},
        {QStringLiteral("0"), Outcome::Graphical},
        {QStringLiteral("1"), Outcome::NotGraphical},
        {QStringLiteral("3 3 1 1"), Outcome::NotGraphical},
        {NotGraphicalText, Outcome::NotGraphical},
        {QString(), Outcome::NotGraphical},
        {QStringLiteral("4,1,2"), Outcome::Failing},
        {QStringLiteral("4 27 1"), Outcome::Failing},
        {QStringLiteral("99999999999"), Outcome::Failing},
        {DegreeText(QList<int>(27, 1)), Outcome::Failing},
        {QStringLiteral("1 𠮷"), Outcome::Failing},
    };
}

// The offscreen platform warns each time a box sizes itself; that says
// nothing about the run.
QtMessageHandler previousHandler = nullptr;

void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.contains(QLatin1String("propagateSizeHints")) && previousHandler)
        previousHandler(type, context, text);
}

[[noreturn]] void fail(const char* what, long judgement)
{
    std::fprintf(stderr, "soak: %s at judgement %ld\n", what, judgement);
    std::exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const long total = argc > 1 ? std::atol(argv[1]) : 100000;
    if (total < 1) {
        std::fprintf(stderr, "usage: soak [judgements]\n");
        return EXIT_FAILURE;
    }

    previousHandler = qInstallMessageHandler(dropSizeHintWarnings);
    Application application(argc, argv);
    SetBoxTitle(ApplicationTitle);
    const std::unique_ptr<TFormGraphical> window = CreateFormGraphical();
    TFormGraphical& form = *window;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        fail("the window was never shown", 0);

    // Closes the box that a press opens with the Enter key, which presses its
    // OK button, once the box is up.
    long boxesClosed = 0;
    QTimer boxCloser;
    boxCloser.setInterval(0);
    QObject::connect(&boxCloser, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        boxCloser.stop();
        QTest::keyClick(box, Qt::Key_Return);
        ++boxesClosed;
    });

    const QList<Case> mix = cases();
    QElapsedTimer lap;
    lap.start();
    long expectedBoxes = 0;
    long counts[3] = {};
    long residentAfter1000 = -1;
    for (long judgement = 1; judgement <= total; ++judgement) {
        const Case& next = mix[judgement % mix.size()];
        form.EditJisuu->setText(next.text);
        if (next.outcome != Outcome::Graphical) {
            boxCloser.start();
            ++expectedBoxes;
        }
        QTest::mouseClick(form.ButtonJudge, Qt::LeftButton);
        ++counts[static_cast<int>(next.outcome)];

        if (judgement % 3 == 0)
            QTest::mouseClick(form.ButtonHyouji, Qt::LeftButton);
        if (judgement % 7 == 0)
            QTest::mouseClick(form.ButtonSetsumei, Qt::LeftButton);
        QCoreApplication::processEvents();   // paints what changed

        if (boxesClosed != expectedBoxes)
            fail("a box did not open or did not close", judgement);
        const bool listed = !form.MemoProcess->toPlainText().isEmpty();
        if (listed != (next.outcome != Outcome::Failing))
            fail("the process listing does not fit the outcome", judgement);

        if (judgement == 1000)
            residentAfter1000 = ResidentKiB();
        if (judgement % 10000 == 0)
            std::fprintf(stderr, "soak: %ld judgements, resident %ld KiB, the last 10,000 in %.1f s\n", judgement,
                         ResidentKiB(), lap.restart() / 1000.0);
    }
    const long residentAtEnd = ResidentKiB();

    std::printf("judgements: %ld (graphical %ld, not graphical %ld, unreadable %ld), boxes closed: %ld\n", total,
                counts[0], counts[1], counts[2], boxesClosed);
    if (residentAfter1000 >= 0)
        std::printf("resident memory after 1,000 judgements: %ld KiB\n", residentAfter1000);
    std::printf("resident memory after %ld judgements: %ld KiB\n", total, residentAtEnd);
    return EXIT_SUCCESS;
}
