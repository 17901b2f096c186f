// SPDX-License-Identifier: GPL-3.0-or-later
// Each hostile file in place of a data file, against the same action on the
// real data: the lookup (a three-flag decode of ksv1.txt), the single-letter
// listing (1bukva.txt), a table (tabl1.txt) and a subsection list (or1.txt),
// each through its real handler and timed up to the text area's or the
// list's display. The target: every one well within 100 ms. And the trainer
// opened over the same folder with the largest subsection file (or1.txt)
// replaced, built, shown and painted once.
#include "app/form1.h"
#include "app/mainwindowcontrols.h"
#include "extras/flagshow.h"
#include "reference/subsections.h"
#include "reference/tables.h"
#include "signals/decoding.h"
#include "training/trainingwindow.h"
#include "ui/controls.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include "ratios.h"

#include <memory>
#include <string>

#include <sys/stat.h>

namespace {

constexpr qint64 gibibyte = qint64(1) << 30;

enum class Hostile { None, GibibyteLine, SparseEightGibibytes, KernelFile, Pipe, LineFeeds, Crs };

const struct
{
    Hostile kind;
    const char *name;
} hostiles[] = {{Hostile::None, "real"},
                {Hostile::GibibyteLine, "line1GiB"},
                {Hostile::SparseEightGibibytes, "sparse8GiB"},
                {Hostile::KernelFile, "procPagemap"},
                {Hostile::Pipe, "pipe"},
                {Hostile::LineFeeds, "lineFeeds1.9MB"},
                {Hostile::Crs, "crs1.9MB"}};

bool makeHostile(Hostile kind, const QString &path)
{
    if (kind == Hostile::None)
        return true;
    QFile::remove(path);
    QFile file(path);
    switch (kind) {
    case Hostile::None:
        return true;
    case Hostile::GibibyteLine:
        return file.open(QIODevice::WriteOnly) && file.resize(gibibyte);
    case Hostile::SparseEightGibibytes:
        return file.open(QIODevice::WriteOnly) && file.resize(8 * gibibyte);
    case Hostile::KernelFile:
        return QFile::link(QStringLiteral("/proc/self/pagemap"), path);
    case Hostile::Pipe:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Hostile::LineFeeds:
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(1'900'000, '\n')) > 0;
    case Hostile::Crs:
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(1'900'000, '\r')) > 0;
    }
    return false;
}

// A program folder holding a copy of the real data, one file of it replaced.
struct HostileWindow
{
    HostileWindow(const QString &fileName, Hostile kind)
    {
        const QDir real(QCoreApplication::applicationDirPath() + QStringLiteral("/../Data"));
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        ok = !real.entryList(QDir::Files).isEmpty();
        for (const QString &name : real.entryList(QDir::Files))
            ok = ok &&
                 QFile::copy(real.filePath(name), dir.filePath(QStringLiteral("Data/") + name));
        // Only the real file is what it replaces: a missing copy would read as empty.
        ok = ok && makeHostile(kind, dir.filePath(QStringLiteral("Data/") + fileName));
        form = std::make_unique<Form1>(dir.path(), dir.filePath(QStringLiteral("lock")));
        form->flagShow().stop();
        form->show();
    }

    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/kryu71-hostile-XXXXXX")};
    bool ok = false;
    std::unique_ptr<Form1> form;
};

enum class Action { Lookup, Listing, Table, Subsection, Trainer };

const struct
{
    Action action;
    const char *name;
    const char *file;
} actions[] = {{Action::Lookup, "lookup", "ksv1.txt"},
               {Action::Listing, "listing", "1bukva.txt"},
               {Action::Table, "table", "tabl1.txt"},
               {Action::Subsection, "subsection", "or1.txt"},
               {Action::Trainer, "trainer", "or1.txt"}};

// The trainer opened over the window's folder, with a progress folder of its
// own, until its first paint.
void openTrainer(benchmark::State &state, const HostileWindow &window)
{
    const QString data = window.dir.filePath(QStringLiteral("Data"));
    const QString progress = window.dir.filePath(QStringLiteral("progress"));
    for (auto _ : state) {
        TrainingWindow trainer(data, progress, 1);
        trainer.show();
        trainer.repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        trainer.close();
        state.ResumeTiming();
    }
}

void hostileAction(benchmark::State &state, Action action, const char *file, Hostile kind)
{
    HostileWindow window(QString::fromLatin1(file), kind);
    if (!window.ok) {
        state.SkipWithError("cannot make the program folder");
        return;
    }
    if (action == Action::Trainer) {
        openTrainer(state, window);
        return;
    }
    Form1 &form = *window.form;
    const MainControls &c = form.controls();
    if (action == Action::Lookup) {
        c.Combo2->selectByText(QStringLiteral("A"));
        c.Combo3->selectByText(QStringLiteral("B"));
        c.Combo4->setCurrentIndex(c.Combo4->findText(QStringLiteral("1")));
    }
    const QString before = QStringLiteral("Вы ввели первый флаг");
    for (auto _ : state) {
        state.PauseTiming();
        c.Text1->setText(before);
        c.Text1->showStoredText();
        state.ResumeTiming();
        switch (action) {
        case Action::Lookup:
            form.decoding().Combo4Click();
            break;
        case Action::Listing:
            form.decoding().Command1Click();
            break;
        case Action::Table:
            form.tables().Command4Click();
            break;
        case Action::Subsection:
            form.subsections().Label9Click();
            break;
        case Action::Trainer:
            break;
        }
        c.Text1->showStoredText();
        QCoreApplication::processEvents();
    }
    // The real data must give a real result, or the reference measures nothing.
    const bool shown =
        action == Action::Subsection ? c.Combo7->count() > 0 : c.Text1->text() != before;
    if (kind == Hostile::None && !shown)
        state.SkipWithError("the real data gave no result");
    state.counters["lines"] = double(
        action == Action::Subsection ? c.Combo7->count() : c.Text1->document()->blockCount());
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<RatioReporter::Ratio> ratios;
    for (const auto &action : actions) {
        for (const auto &hostile : hostiles) {
            const std::string name = std::string(action.name) + "/" + hostile.name;
            benchmark::RegisterBenchmark(name.c_str(), hostileAction, action.action, action.file,
                                         hostile.kind)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.2);
            if (hostile.kind != Hostile::None)
                ratios.emplace_back(name, std::string(action.name) + "/real");
        }
    }
    return runBenchmarks(argc, argv, std::move(ratios));
}
