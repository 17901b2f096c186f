// SPDX-License-Identifier: GPL-3.0-or-later
// A subsection pick of a three-flag signal (Combo7 Click, which runs the
// first-, second- and third-flag handlers nested, with the two-flag and the
// three-flag lookup) against the single three-flag decode that ends it (Combo4
// Click alone), on a general-section file of full length with the signal in
// its middle.
#include "app/form1.h"
#include "ui/controls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "ratios.h"
#include "reference/subsections.h"
#include "signals/decoding.h"

#include <memory>

namespace {

constexpr int generalBound = 1806;
const QString pickedCode = QStringLiteral("MN1");
const QString pickedMeaning = QStringLiteral("Прошу прислать лоцмана к входу в порт.");

// Two-letter codes in alphabetical order, each followed by its variants with
// the complements 1 and 2, cut at the line bound; MN and MN1 lie near line 980.
QByteArray generalFile()
{
    QStringEncoder encoder("windows-1251");
    const QString filler = QStringLiteral("Судно следует своим курсом, помощь не требуется. ");
    QByteArray bytes;
    int lines = 0;
    for (char16_t first = u'A'; first <= u'Z'; ++first) {
        for (char16_t second = u'A'; second <= u'Z'; ++second) {
            for (const QString &third :
                 {QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("2")}) {
                if (lines++ == generalBound)
                    return bytes;
                const QString code = QString(QChar(first)) + QChar(second) + third;
                const QString meaning =
                    code == pickedCode ? pickedMeaning : filler.repeated(3).left(40 + lines % 120);
                bytes += encoder.encode(code + QStringLiteral("  ") + meaning);
                bytes += "\r\n";
            }
        }
    }
    return bytes;
}

// The main window with the general subsection list filled and the picked
// signal's item chosen in it.
struct PickWindow
{
    PickWindow()
    {
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        ok = write(QStringLiteral("ksv1.txt"), generalFile());
        QStringEncoder encoder("windows-1251");
        ok = ok &&
             write(QStringLiteral("or1.txt"),
                   encoder.encode(QStringLiteral("AB  Мне нужна помощь\r\n") + pickedCode +
                                  QStringLiteral(" ") + pickedMeaning + QStringLiteral("\r\n")));
        form = std::make_unique<Form1>(dir.path(), dir.filePath(QStringLiteral("lock")));
        form->subsections().Command2Click();
        form->subsections().Label9Click();
        item = form->controls().Combo7->findText(pickedCode,
                                                 Qt::MatchStartsWith | Qt::MatchCaseSensitive);
        ok = ok && item >= 0;
        if (ok)
            form->controls().Combo7->setCurrentIndex(item);
    }

    bool write(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(QStringLiteral("Data/") + name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    bool decoded() const
    {
        return form->controls().Text1->text() == pickedMeaning &&
               form->controls().Combo4->text() == pickedCode.mid(2);
    }

    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/kryu71-bench-XXXXXX")};
    bool ok = false;
    int item = -1;
    std::unique_ptr<Form1> form;
};

void subsectionPick(benchmark::State &state)
{
    PickWindow window;
    if (!window.ok) {
        state.SkipWithError("cannot prepare the data folder");
        return;
    }
    window.form->subsections()
        .Combo7Click(); // draws the three flag pictures once, as any first use does
    for (auto _ : state)
        emit window.form->controls().Combo7->activated(window.item);
    if (!window.decoded())
        state.SkipWithError("the picked signal was not decoded");
}

// The third flag chosen after the first two, which is the last step of the
// pick. Text1 holds what the second-flag handler left there, as it does inside
// the pick; putting it back is not timed.
void threeFlagDecode(benchmark::State &state)
{
    PickWindow window;
    if (!window.ok) {
        state.SkipWithError("cannot prepare the data folder");
        return;
    }
    window.form->subsections().Combo7Click();
    window.form->decoding().Combo2Click();
    window.form->decoding().Combo3Click();
    const QString secondFlagText = window.form->controls().Text1->text();
    // The two-letter signal found by the second flag deselected the third.
    window.form->controls().Combo4->setCurrentIndex(
        window.form->controls().Combo4->findText(pickedCode.mid(2)));
    for (auto _ : state) {
        state.PauseTiming();
        window.form->controls().Text1->setText(secondFlagText);
        state.ResumeTiming();
        window.form->decoding().Combo4Click();
    }
    if (!window.decoded())
        state.SkipWithError("the signal was not decoded");
}

BENCHMARK(subsectionPick)->Unit(benchmark::kMicrosecond);
BENCHMARK(threeFlagDecode)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, {{"subsectionPick", "threeFlagDecode"}});
}
