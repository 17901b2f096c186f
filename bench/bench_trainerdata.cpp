// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer over the real data and over a folder of hostile subsection
// files (every file at the listing's line limit, each line a new code with a
// meaning of the greatest length): the exercises read, a round of the largest
// exercise drawn with its answers, and one question's answers drawn again;
// the window opened on it; then the peak memory of a fresh process that reads
// each. The target: the
// hostile folder costs no more than a few times the real one.
//
// It also prints how often a flag question offers a look-alike of the flag.
//
//   build/bench/bench_trainerdata
#include "training/answers.h"
#include "training/cards.h"
#include "training/lookalikes.h"
#include "training/progressstore.h"
#include "training/round.h"
#include "training/trainingwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "procstatus.h"

#include <cstdio>
#include <cstring>

using namespace training;

namespace {

QString realFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../Data");
}

// Every subsection file of 10,000 lines, each a code of its own and a meaning
// of 350 characters, in the data files' own encoding and line ends.
QString hostileFolder()
{
    static QTemporaryDir folder;
    static const bool written = [] {
        QByteArray bytes;
        const QByteArray meaning(350, 'x');
        const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int i = 0; i < 10000; ++i) {
            QByteArray code;
            code += letters[i % 26];
            code += letters[(i / 26) % 36];
            code += letters[(i / 26 / 36) % 36];
            bytes += code + "  " + meaning + "\r\n";
        }
        bool ok = true;
        for (const QList<Subsection> *list : {&generalSubsections(), &medicalSubsections()}) {
            for (const Subsection &s : *list) {
                QFile file(QDir(folder.path()).filePath(s.file));
                ok = ok && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
            }
        }
        return ok;
    }();
    if (!written)
        std::fprintf(stderr, "the hostile folder could not be written\n");
    return folder.path();
}

QString folderOf(int hostile)
{
    return hostile ? hostileFolder() : realFolder();
}

int largestExercise(const QList<Exercise> &all)
{
    int largest = 0;
    for (int i = 0; i < all.size(); ++i)
        if (all[i].deck.size() > all[largest].deck.size())
            largest = i;
    return largest;
}

void BM_ReadExercises(benchmark::State &state)
{
    const QString folder = folderOf(int(state.range(0)));
    qsizetype cards = 0;
    for (auto _ : state) {
        const QList<Exercise> all = buildExercises(folder);
        cards = 0;
        for (const Exercise &e : all)
            cards += e.deck.size();
        benchmark::DoNotOptimize(cards);
    }
    state.counters["deck_cards"] = double(cards);
}
BENCHMARK(BM_ReadExercises)->Arg(0)->Arg(1)->ArgNames({"hostile"})->Unit(benchmark::kMillisecond);

void BM_DrawRound(benchmark::State &state)
{
    const QList<Exercise> all = buildExercises(folderOf(int(state.range(0))));
    const int largest = largestExercise(all);
    std::mt19937 random(1);
    for (auto _ : state) {
        const Round round = startRound(all, largest, {}, longRound, QDate(2027, 3, 1), random);
        benchmark::DoNotOptimize(round.questions.size());
    }
}
BENCHMARK(BM_DrawRound)->Arg(0)->Arg(1)->ArgNames({"hostile"})->Unit(benchmark::kMillisecond);

void BM_AnswerChoices(benchmark::State &state)
{
    const QList<Exercise> all = buildExercises(folderOf(int(state.range(0))));
    const Exercise &e = all.at(largestExercise(all));
    std::mt19937 random(1);
    int position = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(answerChoices(e, position, random));
        position = (position + 1) % int(e.deck.size());
    }
}
BENCHMARK(BM_AnswerChoices)->Arg(0)->Arg(1)->ArgNames({"hostile"})->Unit(benchmark::kMicrosecond);

// The window opened on the folder, the largest exercise chosen and its
// first question shown and painted.
void BM_OpenWindow(benchmark::State &state)
{
    const QString folder = folderOf(int(state.range(0)));
    QTemporaryDir progress;
    for (auto _ : state) {
        TrainingWindow window(folder, progress.path(), 1);
        window.chooseExercise(largestExercise(window.exercises()));
        window.show();
        window.repaint();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.round().questions.size());
    }
}
BENCHMARK(BM_OpenWindow)->Arg(0)->Arg(1)->ArgNames({"hostile"})->Unit(benchmark::kMillisecond);

int measurePeak(int hostile)
{
    const QList<Exercise> all = buildExercises(folderOf(hostile));
    std::mt19937 random(1);
    const Round round =
        startRound(all, largestExercise(all), {}, longRound, QDate(2027, 3, 1), random);
    std::printf("%lld\n", statusKilobytes("VmHWM"));
    return round.questions.isEmpty() ? 1 : 0;
}

// Of the flag questions drawn, the share that offer at least one look-alike
// of the asked flag, and the look-alikes offered per question.
void printLookAlikes()
{
    const QList<Exercise> all = buildExercises(realFolder());
    std::mt19937 random(26);
    std::printf("\nLook-alikes offered with flag questions (1,000 draws per card)\n");
    for (const Exercise &e : all) {
        if (e.question != Side::Flag && e.answer != Side::Flag)
            continue;
        int asked = 0;
        int withAlike = 0;
        int offered = 0;
        int askable = 0;
        for (int position = 0; position < e.deck.size(); ++position) {
            const QList<int> alike = lookAlikeFlags(e.card(position).flag);
            askable += alike.isEmpty() ? 0 : 1;
            for (int draw = 0; draw < 1000; ++draw) {
                int n = 0;
                for (int c : answerChoices(e, position, random))
                    n += alike.contains(e.pool->cards.at(c).flag) ? 1 : 0;
                ++asked;
                withAlike += n > 0 ? 1 : 0;
                offered += n;
            }
        }
        std::printf("%-28s cards %3d (with look-alikes %3d): questions with a look-alike %5.1f %%, "
                    "look-alikes per question %.2f\n",
                    qPrintable(e.key), int(e.deck.size()), askable, 100.0 * withAlike / asked,
                    double(offered) / asked);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--peak") == 0) {
            QApplication application(argc, argv);
            return measurePeak(std::atoi(argv[i + 1]));
        }
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nPeak memory of a fresh process reading the exercises and drawing a round\n");
    for (int hostile : {0, 1}) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--peak"), QString::number(hostile)});
        if (child.waitForFinished(60000))
            std::printf("%s: VmHWM %s KiB\n", hostile ? "hostile" : "real",
                        child.readAllStandardOutput().trimmed().constData());
    }
    printLookAlikes();
    return 0;
}
