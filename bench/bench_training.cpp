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
//   build/bench/bench_training --benchmark_filter=Progress
//                                           the progress file with 20,000,
//                                           80,000 and 230,000 cards: the save
//                                           after one answer (the file on disk
//                                           beside the build, as the saver's
//                                           thread does it), what the answer
//                                           costs the window (recorded and
//                                           handed to that thread), the save
//                                           when the other copy wrote in
//                                           between (read and merged first),
//                                           and the load
#include "app/form1.h"
#include "training/progressstore.h"
#include "training/trainingwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "procstatus.h"

#include <algorithm>
#include <array>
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

// Progress of `cards` cards over 50 exercises, every card answered once.
training::Progress progressOf(int cards)
{
    training::Progress progress;
    const QDateTime start(QDate(2027, 3, 1), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < cards; ++i) {
        const QString exercise = QStringLiteral("general/or%1/hoist-meaning").arg(i % 50);
        training::recordAnswer(progress, exercise, QStringLiteral("C%1").arg(i), i % 3 != 0,
                               i % 7 == 0 ? QStringLiteral("C%1").arg(i + 1) : QString(),
                               start.addSecs(i));
    }
    return progress;
}

// A folder beside the build, on the disk the user's own data folder is on.
QString benchFolder(const QTemporaryDir &dir)
{
    return dir.path();
}

void BM_ProgressSaveAnswer(benchmark::State &state)
{
    const int cards = int(state.range(0));
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/progress-XXXXXX"));
    training::ProgressStore store(benchFolder(dir));
    training::Progress progress = progressOf(cards);
    if (!store.save(progress))
        state.SkipWithError("the first save failed");
    QDateTime now(QDate(2027, 3, 2), QTime(9, 0), Qt::UTC);
    int answer = 0;
    for (auto _ : state) {
        now = now.addSecs(5);
        const QString id = QStringLiteral("C%1").arg(answer * 7919 % cards);
        const QString exercise =
            QStringLiteral("general/or%1/hoist-meaning").arg(answer * 7919 % cards % 50);
        ++answer;
        const auto begin = std::chrono::steady_clock::now();
        training::recordAnswer(progress, exercise, id, answer % 2 == 0, {}, now);
        QString error;
        if (!store.save(progress, &error))
            state.SkipWithError(qPrintable(error));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["file_MB"] = double(QFileInfo(store.path()).size()) / 1e6;
}

// What an answer costs the window: the answer recorded and handed to the
// saver's thread. The save itself (timed above) runs on that thread; it is
// waited for between answers, outside the time, as a learner's answers are
// seconds apart.
void BM_ProgressAnswerInWindow(benchmark::State &state)
{
    const int cards = int(state.range(0));
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/progress-XXXXXX"));
    training::ProgressStore store(benchFolder(dir));
    training::ProgressSaver saver(store, nullptr, {});
    training::Progress progress = progressOf(cards);
    saver.saveNow(progress);
    QDateTime now(QDate(2027, 3, 2), QTime(9, 0), Qt::UTC);
    int answer = 0;
    for (auto _ : state) {
        now = now.addSecs(5);
        const QString id = QStringLiteral("C%1").arg(answer * 7919 % cards);
        const QString exercise =
            QStringLiteral("general/or%1/hoist-meaning").arg(answer * 7919 % cards % 50);
        ++answer;
        const auto begin = std::chrono::steady_clock::now();
        training::recordAnswer(progress, exercise, id, answer % 2 == 0, {}, now);
        saver.saveLater(progress);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        saver.waitUntilWritten();
    }
}

// Two copies: the other one saves between this one's answers, so every save
// reads and merges the other's file first.
void BM_ProgressSaveAfterOtherCopy(benchmark::State &state)
{
    const int cards = int(state.range(0));
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/progress-XXXXXX"));
    training::ProgressStore mine(benchFolder(dir));
    training::ProgressStore other(benchFolder(dir));
    training::Progress progress = progressOf(cards);
    training::Progress theirs = progress;
    if (!mine.save(progress) || !other.save(theirs))
        state.SkipWithError("the first save failed");
    QDateTime now(QDate(2027, 3, 2), QTime(9, 0), Qt::UTC);
    int answer = 0;
    for (auto _ : state) {
        state.PauseTiming();
        now = now.addSecs(5);
        training::recordAnswer(theirs, QStringLiteral("general/or1/hoist-meaning"),
                               QStringLiteral("C%1").arg(answer * 7919 % cards), true, {}, now);
        other.save(theirs);
        ++answer;
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        training::recordAnswer(progress, QStringLiteral("general/or2/hoist-meaning"),
                               QStringLiteral("C%1").arg(answer * 104729 % cards), false, {},
                               now.addSecs(1));
        QString error;
        if (!mine.save(progress, &error))
            state.SkipWithError(qPrintable(error));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
}

void BM_ProgressLoad(benchmark::State &state)
{
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/progress-XXXXXX"));
    training::ProgressStore store(benchFolder(dir));
    training::Progress progress = progressOf(int(state.range(0)));
    if (!store.save(progress))
        state.SkipWithError("the first save failed");
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(store.load());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
}

constexpr std::array<int, 3> progressSizes{20'000, 80'000, 230'000};

void progressSizesArgs(benchmark::internal::Benchmark *b)
{
    for (int cards : progressSizes)
        b->Arg(cards);
}

BENCHMARK(BM_ProgressSaveAnswer)
    ->Apply(progressSizesArgs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
// A fixed count: every answer waits for the save before it, outside the time.
BENCHMARK(BM_ProgressAnswerInWindow)
    ->Apply(progressSizesArgs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(3)
    ->ComputeStatistics("max", [](const std::vector<double> &v) {
        return *std::max_element(v.begin(), v.end());
    });
BENCHMARK(BM_ProgressSaveAfterOtherCopy)
    ->Apply(progressSizesArgs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_ProgressLoad)
    ->Apply(progressSizesArgs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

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
