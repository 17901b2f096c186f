// SPDX-License-Identifier: GPL-3.0-or-later
// What a teacher's script writes: the flag chart and the largest
// subsection's signal list as PDF, a 40-character text's hoists as PNG.
//
//   build/bench/bench_classroom            the time of each (counters: pages,
//                                          signals, kB written)
//   build/bench/bench_classroom --memory   the peak memory each adds, each
//                                          measured once in a fresh process
#include "classroom/flagchart.h"
#include "classroom/printout.h"
#include "classroom/signallist.h"
#include "core/spelling.h"
#include "ui/hoistpicture.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "procstatus.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace {

// Three writers share one signature, a path in and a Written out, and are looked up by name in one
// table. The timed benchmarks and the memory mode both go through that table, so they exercise the
// same work. For memory, the parent process starts this program again for each task and reads back
// the single line the child prints. The writers need the application object that main constructs
// first.
const QString largestSubsection = QStringLiteral("or1");
// Forty characters, every hoist but the last of five flags.
const QString fortyCharacters = QStringLiteral("ADMIRAL KRUZENSHTERN SEDOV 1921 MIR 1987");

QString dataFolder()
{
    // The path is relative to the executable, not the working directory: a program in build/bench
    // reads build/Data.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../Data");
}

// The defaults describe a failed task, so a writer can return early with nothing filled in.
struct Written
{
    bool ok = false;
    qint64 bytes = 0;
    int pages = 0;
    qsizetype signalCount = 0;
};

Written writeChart(const QString &path)
{
    const classroom::FlagChart chart(dataFolder());
    Written w;
    w.ok = classroom::writePdf(chart, classroom::pageLayout(QPageSize::A4), path, nullptr);
    // Set by hand, not asked of the chart, and set even when the write fails; ok alone tells
    // success.
    w.pages = 1;
    w.bytes = QFileInfo(path).size();
    return w;
}

Written writeList(const QString &path)
{
    const std::optional<classroom::SignalList> list =
        classroom::SignalList::subsection(dataFolder(), largestSubsection);
    Written w;
    if (!list)
        return w;
    // One layout serves both the writing and the page count, so the count is for the same
    // paintable area.
    const QPageLayout layout = classroom::pageLayout(QPageSize::A4);
    w.ok = classroom::writePdf(*list, layout, path, nullptr);
    w.pages = list->pageCount(layout.paintRect(QPageLayout::Point).size());
    w.signalCount = list->entries().size();
    w.bytes = QFileInfo(path).size();
    return w;
}

Written writeHoist(const QString &path)
{
    const spelling::Spelling spelt = spelling::spell(fortyCharacters);
    Written w;
    // The && stops at a failed spelling, so no hoists are laid out or saved then.
    w.ok = spelt.ok() && hoistpicture::save(hoistpicture::layOut(spelt.hoists, {}),
                                            hoistpicture::Format::Png, path, nullptr);
    w.bytes = QFileInfo(path).size();
    return w;
}

const std::map<std::string, std::function<Written(const QString &)>> &tasks()
{
    // The map sorts by name, so the memory table lists chart, hoist, list, whatever the order
    // written here.
    static const std::map<std::string, std::function<Written(const QString &)>> all{
        {"chart", writeChart}, {"list", writeList}, {"hoist", writeHoist}};
    return all;
}

void run(benchmark::State &state, const char *task)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out"));
    // Declared outside the loop so that the last iteration's result is still there for the
    // counters.
    Written w;
    for (auto _ : state) {
        // Each iteration writes to the same path, and loading the data is timed along with the
        // writing.
        w = tasks().at(task)(path);
        if (!w.ok) {
            state.SkipWithError("not written");
            return;
        }
    }
    state.counters["pages"] = w.pages;
    state.counters["signals"] = double(w.signalCount);
    state.counters["kB"] = double(w.bytes) / 1024;
}

void BM_ChartPdf(benchmark::State &state)
{
    run(state, "chart");
}
void BM_ListPdf(benchmark::State &state)
{
    run(state, "list");
}
void BM_HoistPng(benchmark::State &state)
{
    run(state, "hoist");
}

BENCHMARK(BM_ChartPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoistPng)->Unit(benchmark::kMillisecond);

// In a fresh process: the peak resident memory before and after one task.
int measureOne(const std::string &task)
{
    QTemporaryDir dir;
    // VmHWM is a high-water mark that does not fall when memory is freed, so a second task in this
    // process would show only what it needed beyond the first.
    const qint64 before = statusKilobytes("VmHWM");
    const Written w = tasks().at(task)(dir.filePath(QStringLiteral("out")));
    const qint64 after = statusKilobytes("VmHWM");
    std::printf("%s %lld %lld %d\n", task.c_str(), static_cast<long long>(before),
                static_cast<long long>(after), w.ok ? 1 : 0);
    return w.ok ? 0 : 1;
}

int measureAll()
{
    std::printf("%-6s %14s %14s %12s\n", "task", "peak before kB", "peak after kB", "added kB");
    for (const auto &[name, task] : tasks()) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--memory-one"), QString::fromStdString(name)});
        // A child gets two minutes; a failed one costs its own row and the remaining tasks still
        // run.
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            std::printf("%-6s failed\n", name.c_str());
            continue;
        }
        // A line "chart 50000 62000 1" splits into four fields; fields 1 and 2 give 12000 kB
        // added.
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        const qint64 before = f.value(1).toLongLong();
        const qint64 after = f.value(2).toLongLong();
        std::printf("%-6s %14lld %14lld %12lld\n", name.c_str(), static_cast<long long>(before),
                    static_cast<long long>(after), static_cast<long long>(after - before));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede the application object, which picks its platform plugin when constructed. A
    // platform already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // The name is checked here because at() throws on an unknown task.
    if (argc == 3 && std::strcmp(argv[1], "--memory-one") == 0 && tasks().count(argv[2]))
        return measureOne(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "--memory") == 0)
        return measureAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
