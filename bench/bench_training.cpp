// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the trainer over the full data set: the window built (every data
// file read), shown and painted, with a round of 20 drawn from the largest
// subsection; against the main window's own start-up in the same process.
//
//   build/bench/bench_training              both, warm (counters main_ms,
//                                           trainer_ms, over_main_ms); then the
//                                           memory the trainer adds, measured in
//                                           a fresh process
//   build/bench/bench_training --memory     that measurement alone, and the
//                                           memory added by kind on stderr
#include "app/form1.h"
#include "training/progressstore.h"
#include "training/trainingwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "procstatus.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int roundLength = training::longRound;
const QString largestSubsection = QStringLiteral("general/or1/hoist-meaning");

QString dataFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../Data");
}

// A progress folder whose settings ask for rounds of 20.
QString progressFolder()
{
    static QTemporaryDir folder;
    static const bool written = [] {
        training::Progress progress;
        progress.roundLength = roundLength;
        return training::ProgressStore(folder.path()).save(progress);
    }();
    if (!written)
        std::fprintf(stderr, "the progress folder could not be written\n");
    return folder.path();
}

void paintNow(QWidget &window)
{
    window.show();
    window.repaint();
    QCoreApplication::processEvents();
}

std::unique_ptr<QWidget> openTrainer()
{
    auto trainer = std::make_unique<TrainingWindow>(dataFolder(), progressFolder(), 1);
    for (int i = 0; i < trainer->exercises().size(); ++i)
        if (trainer->exercises()[i].key == largestSubsection)
            trainer->chooseExercise(i);
    if (trainer->round().questions.size() != roundLength)
        std::fprintf(stderr, "the round holds %d questions\n",
                     int(trainer->round().questions.size()));
    paintNow(*trainer);
    return trainer;
}

std::unique_ptr<QWidget> startMainWindow()
{
    static QTemporaryDir folder;
    auto form = std::make_unique<Form1>(folder.path(), folder.filePath(QStringLiteral("lock")));
    form->Load();
    paintNow(*form);
    return form;
}

double timeOpening(std::unique_ptr<QWidget> (*open)())
{
    const auto begin = std::chrono::steady_clock::now();
    std::unique_ptr<QWidget> window = open();
    const auto end = std::chrono::steady_clock::now();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return std::chrono::duration<double>(end - begin).count();
}

void BM_OpenTrainer(benchmark::State &state)
{
    double main = 0;
    double trainer = 0;
    for (auto _ : state) {
        const double m = timeOpening(startMainWindow);
        const double t = timeOpening(openTrainer);
        main += m;
        trainer += t;
        state.SetIterationTime(t);
    }
    const auto n = double(state.iterations());
    state.counters["main_ms"] = main / n * 1e3;
    state.counters["trainer_ms"] = trainer / n * 1e3;
    state.counters["over_main_ms"] = (trainer - main) / n * 1e3;
}

BENCHMARK(BM_OpenTrainer)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// In this fresh process: the main window first, as in the running program,
// then the trainer opened beside it.
int measureMemory()
{
    std::unique_ptr<QWidget> main = startMainWindow();
    const qint64 before = statusKilobytes("VmRSS");
    const auto kindsBefore = residentByKind();
    std::unique_ptr<QWidget> trainer = openTrainer();
    const qint64 after = statusKilobytes("VmRSS");
    std::printf("%lld %lld\n", before, after);
    // What the trainer added, by kind, for whoever looks into it.
    for (const auto &[kind, kb] : residentByKind())
        std::fprintf(stderr, "%s\t%lld\n", kind.c_str(), kb - kindsBefore.at(kind));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.svg.warning=false;qt.qpa.*=false");
    bool memory = false;
    for (int i = 1; i < argc; ++i)
        memory = memory || std::strcmp(argv[i], "--memory") == 0;
    QApplication application(argc, argv);
    if (memory)
        return measureMemory();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    constexpr int runs = 5;
    std::printf("\nMemory the trainer adds to a running main window (fresh process each)\n");
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory")});
        if (!child.waitForFinished(60000))
            continue;
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        if (f.size() == 2)
            std::printf("VmRSS before %s KiB, after %s KiB, added %ld KiB\n", f[0].constData(),
                        f[1].constData(), f[1].toLong() - f[0].toLong());
    }
    return 0;
}
