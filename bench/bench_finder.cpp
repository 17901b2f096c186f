// SPDX-License-Identifier: GPL-3.0-or-later
// The finder's word search as the user types, one search a keystroke over the
// meanings of the single-letter, general and medical files, against the floor
// of reading and splitting the same three files once; and what the finder
// holds in memory with all three loaded. Runs on the data folder of the build.
#include "core/dataset.h"
#include "core/linelookup.h"
#include "finder/finder.h"
#include "finder/finderwindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include "ratios.h"

#include <memory>

namespace {

QString dataFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../Data");
}

// What a user types, keystroke by keystroke: every prefix of these queries,
// inflected words among them, each word stemmed on every keystroke.
QStringList keystrokes()
{
    QStringList typed;
    for (const QString &query :
         {QStringLiteral("буксирный трос"), QStringLiteral("мне нужен лоцман"),
          QStringLiteral("судно терпит бедствие"), QStringLiteral("ьфф"),
          QStringLiteral("у меня пожара на борту"), QStringLiteral("прошу врача")}) {
        for (qsizetype n = 1; n <= query.size(); ++n)
            typed << query.left(n);
    }
    return typed;
}

// Resident memory of the process in bytes.
double residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 : 0;
}

void BM_ReadThreeFilesOnce(benchmark::State &state)
{
    const QString folder = dataFolder() + QLatin1Char('/');
    for (auto _ : state) {
        qsizetype chars = 0;
        for (const QString &file :
             {dataset::singleLetterFile, dataset::generalFile, dataset::medicalFile})
            listFile(folder + file, [&chars](const QString &line) { chars += line.size(); });
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_ReadThreeFilesOnce)->Unit(benchmark::kMillisecond);

// One keystroke an iteration: the query so far, parsed and searched.
void BM_SearchPerKeystroke(benchmark::State &state)
{
    const finder::Finder finder(dataFolder());
    if (!finder.unreadableFiles().isEmpty()) {
        state.SkipWithError("the data folder of the build cannot be read");
        return;
    }
    const QStringList typed = keystrokes();
    qsizetype next = 0;
    qsizetype results = 0;
    for (auto _ : state) {
        const finder::FindOutcome outcome = finder.find(typed[next]);
        results += outcome.results.size();
        next = (next + 1) % typed.size();
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["results_a_keystroke"] =
        benchmark::Counter(double(results) / double(state.iterations()));
}
BENCHMARK(BM_SearchPerKeystroke)->Unit(benchmark::kMillisecond);

// The same keystrokes typed into the window: search, list filled and laid
// out (at most its shown limit of rows), painted.
void BM_WindowPerKeystroke(benchmark::State &state)
{
    FinderWindow window(dataFolder());
    window.show();
    auto *input = window.findChild<QLineEdit *>(QStringLiteral("query"));
    const QStringList typed = keystrokes();
    qsizetype next = 0;
    for (auto _ : state) {
        input->setText(typed[next]);
        window.grab();
        next = (next + 1) % typed.size();
    }
}
BENCHMARK(BM_WindowPerKeystroke)->Unit(benchmark::kMillisecond);

// The worst keystroke: the first letter of a word, which most meanings match.
void BM_WindowFirstLetter(benchmark::State &state)
{
    FinderWindow window(dataFolder());
    window.show();
    auto *input = window.findChild<QLineEdit *>(QStringLiteral("query"));
    bool flip = false;
    for (auto _ : state) {
        input->setText(flip ? QStringLiteral("с") : QStringLiteral("п"));
        window.grab();
        flip = !flip;
    }
}
BENCHMARK(BM_WindowFirstLetter)->Unit(benchmark::kMillisecond);

// Opening the finder: the three files read into the index, the numeral rules.
void BM_BuildFinder(benchmark::State &state)
{
    for (auto _ : state) {
        const finder::Finder finder(dataFolder());
        benchmark::DoNotOptimize(finder.index().entries().size());
    }
}
BENCHMARK(BM_BuildFinder)->Unit(benchmark::kMillisecond);

// Memory held once all three files are loaded: the resident growth of
// building one finder, and the characters its strings hold.
void BM_FinderMemory(benchmark::State &state)
{
    std::unique_ptr<finder::Finder> finder;
    double before = 0;
    double after = 0;
    for (auto _ : state) {
        before = residentBytes();
        finder = std::make_unique<finder::Finder>(dataFolder());
        after = residentBytes();
    }
    state.counters["entries"] = double(finder->index().entries().size());
    state.counters["string_KiB"] = double(finder->index().heldChars()) * 2 / 1024;
    state.counters["rss_growth_KiB"] = (after - before) / 1024;
}
BENCHMARK(BM_FinderMemory)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, {{"BM_SearchPerKeystroke", "BM_ReadThreeFilesOnce"}});
}
