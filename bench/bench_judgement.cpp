// What one judgement costs: the judgement alone, and a whole press of the
// judge button on the shown main window, for four texts.
//
// The not-graphical message is recorded instead of shown in its box, which
// would wait for a person.

#include "bench_texts.h"

#include "platform/application.h"
#include "support/judgement_fixture.h"
#include "views/graph_image.h"
#include "window/form_graphical.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Shows the window as a user has it when judging: the explanation put away.
void showWindow(TFormGraphical& form)
{
    form.show();
    form.MemoSetsumeiClick();
    if (!QTest::qWaitForWindowExposed(&form))
        qFatal("the window was never shown");
}

// Counts the paint events a control receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* control) { control->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
    benchmark::IterationCount count = 0;
};

const QString& textOf(const benchmark::State& state)
{
    static const QString* texts[] = {&DefaultText, &CompleteText, &StarText, &NotGraphicalText};
    return *texts[state.range(0)];
}

void checkOutcome(benchmark::State& state, const JudgementWindow& window)
{
    const bool notGraphical = state.range(0) == 3;
    if (window.ProcessLines().isEmpty() || window.Messages().isEmpty() != !notGraphical)
        state.SkipWithError("the judgement did not come out as expected");
}

// ReadJisuu, SortJisuu and HavelHakimi, with the matrix listed and the graph
// drawn on the picture's surface, as the judge button runs them.
void JudgementAlone(benchmark::State& state)
{
    JudgementWindow window;
    TFormGraphical& form = window.Form();
    form.EditJisuu->setText(textOf(state));
    for (auto _ : state)
        form.ButtonJudgeClick();   // ReadJisuu, SortJisuu and HavelHakimi, nothing else
    checkOutcome(state, window);
}

// From the click on the judge button to both listings filled and the new
// picture painted in the window.
void PressOfJudgeButton(benchmark::State& state)
{
    JudgementWindow window;
    TFormGraphical& form = window.Form();
    showWindow(form);
    form.EditJisuu->setText(textOf(state));
    PaintCounter paints(form.ImageGraph);
    for (auto _ : state) {
        QTest::mouseClick(form.ButtonJudge, Qt::LeftButton);
        QCoreApplication::processEvents();   // the picture is painted here
    }
    checkOutcome(state, window);
    const bool drawsPicture = state.range(0) != 3;
    if (drawsPicture && paints.count < state.iterations())
        state.SkipWithError("the picture was not painted after every press");
}

void texts(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("text")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(JudgementAlone)->Apply(texts);
BENCHMARK(PressOfJudgeButton)->Apply(texts);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    benchmark::AddCustomContext("texts", "0 = default (9 vertices), 1 = complete graph K26, 2 = star of 26, "
                                         "3 = not graphical (26 vertices, found at the last step)");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
