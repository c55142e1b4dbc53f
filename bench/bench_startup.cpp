// What starting the program costs: the time from the creation of the
// application object to the first paint of the main window, beside the same
// for a bare window of the same size, which is what Qt itself costs.
//
// Every start is a process of its own (this program, called again with
// --start=form or --start=bare), which times itself and prints microseconds.
// The platform is the one of the environment: offscreen when none is set, or
// a real X server under xvfb-run.

#include "window/startup.h"

#include <QApplication>
#include <QEvent>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point started;
QString programFile;

// Once the first window has been painted, prints the time since the start and
// ends the process; what follows the first paint is not part of the start.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            // The window's paint event comes before its children's; they are
            // painted in the same pass, which ends before the timer fires.
            QTimer::singleShot(0, [] {
                const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
                std::printf("%lld\n", static_cast<long long>(elapsed.count()));
                std::fflush(stdout);
                std::_Exit(EXIT_SUCCESS);
            });
            qApp->removeEventFilter(this);
        }
        return false;
    }
};

void watchForFirstPaint()
{
    qApp->installEventFilter(new FirstPaint);
}

int startBareWindow(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(784, 530);
    window.show();
    return application.exec();
}

// Starts this program in the given mode and returns the seconds it reported.
double timedStart(const char* mode)
{
    QProcess process;
    process.start(programFile, {QStringLiteral("--start=") + QLatin1String(mode)});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return -1;
    bool read = false;
    const long long microseconds = process.readAllStandardOutput().trimmed().toLongLong(&read);
    return read ? microseconds / 1e6 : -1;
}

void Start(benchmark::State& state, const char* mode)
{
    for (auto _ : state) {
        const double seconds = timedStart(mode);
        if (seconds < 0) {
            state.SkipWithError("the start failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void StartMainWindow(benchmark::State& state) { Start(state, "form"); }
void StartBareWindow(benchmark::State& state) { Start(state, "bare"); }

BENCHMARK(StartMainWindow)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(StartBareWindow)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && std::strncmp(argv[1], "--start=", 8) == 0) {
        started = Clock::now();
        qAddPreRoutine(watchForFirstPaint);
        if (std::strcmp(argv[1] + 8, "form") == 0)
            return RunApplication(1, argv);
        return startBareWindow(1, argv);
    }

    QCoreApplication application(argc, argv);   // for QProcess
    programFile = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
