// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the main window (built, loaded, shown and painted once) against
// a bare window of the same size with the same background picture.
//
//   build/bench/bench_startup                 both in turn, warm, in this
//                                            process (counters bare_ms, main_ms,
//                                            main/bare); then each once more
//                                            cold, in a fresh process of its
//                                            own, with its memory
//   build/bench/bench_startup --cold=form1   one cold start-up only (also
//   build/bench/bench_startup --cold=bare    --cold=none: the application alone)
#include "app/form1.h"
#include "core/layout.h"
#include "ui/pictures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Notes the first paint of a window or of any control in it.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(const QWidget *watched) : window(watched) {}
    bool painted = false;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && receiver->isWidgetType()) {
            const auto *widget = static_cast<const QWidget *>(receiver);
            if (widget == window || window->isAncestorOf(widget))
                painted = true;
        }
        return false;
    }

private:
    const QWidget *window;
};

// Shows the window and returns once it has been painted: the whole widget
// tree is painted and flushed in the same pass, so the first paint of any
// part of it means the pass is done when control comes back here.
void showAndPaint(QWidget &window, void (*show)(QWidget &))
{
    PaintWatch watch(&window);
    qApp->installEventFilter(&watch);
    show(window);
    QElapsedTimer limit;
    limit.start();
    while (!watch.painted && limit.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    qApp->removeEventFilter(&watch);
    if (!watch.painted)
        std::fprintf(stderr, "the window was never painted\n");
}

QString programFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

std::unique_ptr<QWidget> startMainWindow()
{
    auto form =
        std::make_unique<Form1>(programFolder(), programFolder() + QStringLiteral("/kryu71.lock"));
    if (!form->Load())
        std::fprintf(stderr, "the single-copy lock was refused\n");
    showAndPaint(*form, [](QWidget &w) { static_cast<Form1 &>(w).showCentered(); });
    return form;
}

std::unique_ptr<QWidget> startBareWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(form1ClientWidth, form1ClientHeight);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setBrush(QPalette::Window, QBrush(renderPicture(windowPictures::background,
                                                            windowPictures::backgroundSize,
                                                            qGuiApp->devicePixelRatio())));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    showAndPaint(*window, [](QWidget &w) { w.show(); });
    return window;
}

using Starter = std::unique_ptr<QWidget> (*)();

// Seconds from nothing to the first paint; taking the window down is not timed.
double timeStartup(Starter start)
{
    const auto begin = std::chrono::steady_clock::now();
    std::unique_ptr<QWidget> window = start();
    const auto end = std::chrono::steady_clock::now();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return std::chrono::duration<double>(end - begin).count();
}

// Both windows in turn in every iteration, so that a slower or faster spell of
// the machine falls on both alike. Only the first main window of the process
// gets the painted caption bar; the later ones keep the system's.
void BM_Startup(benchmark::State &state)
{
    double bare = 0;
    double main = 0;
    for (auto _ : state) {
        const double b = timeStartup(startBareWindow);
        const double m = timeStartup(startMainWindow);
        bare += b;
        main += m;
        state.SetIterationTime(b + m);
    }
    const auto n = double(state.iterations());
    state.counters["bare_ms"] = bare / n * 1e3;
    state.counters["main_ms"] = main / n * 1e3;
    state.counters["main/bare"] = bare > 0 ? main / bare : 0;
}

BENCHMARK(BM_Startup)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

long statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// One cold start-up in this fresh process: prints the milliseconds of the
// start-up and the peak and current resident memory afterwards.
int coldStartup(const char *variant)
{
    double ms = 0;
    std::unique_ptr<QWidget> window;
    if (std::strcmp(variant, "none") != 0) {
        const Starter start =
            std::strcmp(variant, "form1") == 0 ? startMainWindow : startBareWindow;
        QElapsedTimer timer;
        timer.start();
        window = start();
        ms = timer.nsecsElapsed() / 1e6;
    }
    std::printf("%s %.3f %ld %ld\n", variant, ms, statusKilobytes("VmHWM"),
                statusKilobytes("VmRSS"));
    return 0;
}

struct ColdResult
{
    std::vector<double> ms;
    long peakKb = 0;
    long residentKb = 0;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void reportColdStartups(const QString &program)
{
    constexpr int rounds = 7;
    std::map<std::string, ColdResult> results;
    const char *const variants[] = {"none", "bare", "form1"};
    for (int round = 0; round < rounds; ++round) {
        for (const char *variant : variants) {
            QProcess child;
            child.start(program, {QStringLiteral("--cold=") + QLatin1String(variant)});
            if (!child.waitForFinished(60000) || child.exitCode() != 0)
                continue;
            const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
            if (fields.size() != 4)
                continue;
            ColdResult &r = results[variant];
            r.ms.push_back(fields[1].toDouble());
            r.peakKb = std::max(r.peakKb, fields[2].toLong());
            r.residentKb = std::max(r.residentKb, fields[3].toLong());
        }
    }
    std::printf("\nCold start-up, each in a fresh process (median of %d; memory: highest)\n",
                rounds);
    std::printf("%-28s %10s %14s %14s\n", "", "ms", "VmHWM (KiB)", "VmRSS (KiB)");
    const char *const labels[] = {"application only", "bare window", "main window"};
    for (int i = 0; i < 3; ++i) {
        const ColdResult &r = results[variants[i]];
        std::printf("%-28s %10.2f %14ld %14ld\n", labels[i], median(r.ms), r.peakKb, r.residentKb);
    }
    const double bare = median(results["bare"].ms);
    const double form = median(results["form1"].ms);
    if (bare > 0)
        std::printf("cold ratio main / bare: %.2f\n", form / bare);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Messages of missing pictures and the like would only blur the figures.
    qputenv("QT_LOGGING_RULES", "qt.svg.warning=false");

    const char *cold = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cold=", 7) == 0)
            cold = argv[i] + 7;
    }
    QApplication application(argc, argv);
    if (cold)
        return coldStartup(cold);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    reportColdStartups(QCoreApplication::applicationFilePath());
    return 0;
}
