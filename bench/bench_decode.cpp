// SPDX-License-Identifier: GPL-3.0-or-later
// The costliest decode, a three-flag signal on the last line that the lookup
// may read (line 1806 of the general-section file), through the real handler,
// against the floor of reading and splitting the same bytes without decoding;
// the same decode as the user sees it, on a shown window with the meaning laid
// out and painted, for a meaning of the real data's median length and one of
// the longest length a meaning may have, and for the real meanings one after
// another, each shown for the first time; and the memory that decode needs
// when the file is 1 GB.
#include "app/form1.h"
#include "core/dataset.h"
#include "core/linelookup.h"
#include "ui/controls.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include "procstatus.h"
#include "ratios.h"
#include "signals/decoding.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int generalBound = 1806;
// Iterations of the walk over the real meanings: no more than the real file has meanings, so
// no meaning comes twice in a run.
constexpr int walkedMeanings = 1000;
constexpr qint64 hugeFileBytes = qint64(1) << 30;
const QString lastCode = QStringLiteral("ZZ9");
const QString lastMeaning = QStringLiteral("Сигнал на последней строке, которую читает поиск.");

// A meaning of `length` characters, words and blanks, ending with a full stop.
QString meaningOfLength(int length)
{
    const QString words = QStringLiteral("Сигнал на последней строке, которую читает поиск; ");
    QString meaning = words.repeated(length / int(words.size()) + 1).left(length - 1);
    return meaning + QLatin1Char('.');
}

// The meanings of the real general-section file beside the program
// (build/Data), in the file's order; none where it cannot be read.
std::vector<QString> realMeanings()
{
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/../Data/") +
               dataset::generalFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder decoder("windows-1251");
    const QString text = decoder.decode(file.readAll());
    std::vector<QString> meanings;
    for (const QStringView line : QStringView(text).split(u"\r\n")) {
        const qsizetype gap = line.indexOf(u"  ");
        if (gap > 0 && gap <= 4 && line.size() > gap + 2)
            meanings.push_back(line.mid(gap + 2).toString());
    }
    return meanings;
}

// The median length of the meanings in the real general-section file, or 0
// where it cannot be read.
int realMedianMeaningLength()
{
    std::vector<int> lengths;
    for (const QString &meaning : realMeanings())
        lengths.push_back(int(meaning.size()));
    if (lengths.empty())
        return 0;
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    return lengths[lengths.size() / 2];
}

// The first `generalBound` - 1 lines of a general-section file, each of
// ordinary length (code, two blanks, a meaning of 40 to 200 characters) with
// its line end.
QByteArray generalHead()
{
    QStringEncoder encoder("windows-1251");
    const QString words = QStringLiteral("Судно терпит бедствие и просит помощи немедленно; ");
    QByteArray bytes;
    for (int n = 1; n < generalBound; ++n) {
        QString code;
        code += QChar(u'A' + n % 25); // never Z, so never the last code
        code += QChar(u'A' + n / 25 % 26);
        code += n % 3 == 0 ? QStringLiteral(" ") : QString::number(n % 10);
        QString meaning = words.repeated(4).left(40 + n * 37 % 161);
        bytes += encoder.encode(code + QStringLiteral("  ") + meaning);
        bytes += "\r\n";
    }
    return bytes;
}

// The last line, carrying `lastCode` with `meaning`, without its line end.
QByteArray generalLast(const QString &meaning)
{
    QStringEncoder encoder("windows-1251");
    return encoder.encode(lastCode + QStringLiteral("  ") + meaning);
}

// The lookup of the last code, as the handler calls it.
LookupResult lookupLast(const QString &path)
{
    return lineLookup(path, lastCode, generalBound, HeadRule::ExactThree,
                      5 + dataset::signalMeaningLength);
}

// A main window whose data folder holds the general-section file (and
// `tailBytes` more bytes on its last line), with the first two flags of the
// last code chosen and the third one selected.
struct DecodeWindow
{
    explicit DecodeWindow(qint64 tailBytes = 0, const QString &last = lastMeaning) : meaning(last)
    {
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        QFile file(dir.filePath(QStringLiteral("Data/ksv1.txt")));
        ok = file.open(QIODevice::WriteOnly);
        const QByteArray lastLine = generalLast(meaning);
        ok = ok && file.write(head) == head.size() && file.write(lastLine) == lastLine.size();
        if (tailBytes == 0) {
            ok = ok && file.write("\r\n") == 2;
        } else {
            const QByteArray block(1 << 20, 'x');
            for (qint64 left = tailBytes; ok && left > 0; left -= block.size())
                ok = file.write(block.constData(), std::min<qint64>(left, block.size())) > 0;
        }
        file.close();
        path = file.fileName();
        form = std::make_unique<Form1>(dir.path(), dir.filePath(QStringLiteral("lock")));
        form->controls().Combo2->selectByText(lastCode.mid(0, 1));
        form->controls().Combo3->selectByText(lastCode.mid(1, 1));
        const int third = form->controls().Combo4->findText(lastCode.mid(2, 1));
        form->controls().Combo4->setCurrentIndex(third);
    }

    // Writes `last` for the meaning on the file's last line, in place: the
    // lines before it stay as they were read (a whole new file of a fifth of
    // a megabyte, written and read again, would leave the processor's caches
    // cold for the timed decode after it).
    bool replaceLast(const QString &last)
    {
        meaning = last;
        QFile file(path);
        const QByteArray line = generalLast(meaning) + "\r\n";
        return file.open(QIODevice::ReadWrite) && file.seek(head.size()) &&
               file.write(line) == line.size() && file.resize(head.size() + line.size());
    }

    // The third flag's click as the user sees it: the handler, then the text
    // area's display update and paint.
    void decodeShown()
    {
        form->decoding().Combo4Click();
        showText();
    }

    // Puts `text` back in Text1, laid out and painted.
    void showText(const QString &text)
    {
        form->controls().Text1->setText(text);
        showText();
    }

    void showText()
    {
        form->controls().Text1->showStoredText();
        form->controls().Text1->viewport()->repaint();
    }

    bool decoded() const { return form->controls().Text1->text().startsWith(meaning); }

    // Shows the window and waits until it can be painted.
    bool show()
    {
        form->show();
        QElapsedTimer waited;
        waited.start();
        while (!(form->windowHandle() && form->windowHandle()->isExposed()) &&
               waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
        return form->windowHandle() && form->windowHandle()->isExposed();
    }

    QString meaning;
    const QByteArray head = generalHead();
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/kryu71-bench-XXXXXX")};
    QString path;
    bool ok = false;
    std::unique_ptr<Form1> form;
};

// The third flag chosen after the second: Text1 holds the previous step's
// message, and putting it back is not timed. With `displayed`, the text area's
// display update, which the program runs once the handler has returned to the
// event loop, is timed too.
void worstDecode(benchmark::State &state, bool displayed)
{
    DecodeWindow window;
    if (!window.ok) {
        state.SkipWithError("cannot write the data file");
        return;
    }
    const QString before = window.form->controls().Text1->text();
    for (auto _ : state) {
        state.PauseTiming();
        window.form->controls().Text1->setText(before);
        window.form->controls().Text1->showStoredText();
        state.ResumeTiming();
        window.form->decoding().Combo4Click();
        if (displayed)
            window.form->controls().Text1->showStoredText();
    }
    if (!window.decoded())
        state.SkipWithError("the last line was not decoded");
    state.SetBytesProcessed(state.iterations() * QFile(window.path).size());
}

// The decode as the user sees it: on a shown window, the handler, the text
// area's display update and its paint (where the meaning is laid out, line by
// line, and drawn), all timed. Putting the previous step's text back, laid out
// and painted, is not. `length` 0 is the real data's median meaning.
void shownDecode(benchmark::State &state, int length)
{
    const int chars = length > 0 ? length : realMedianMeaningLength();
    if (chars <= 0) {
        state.SkipWithError("cannot read the real general-section file");
        return;
    }
    DecodeWindow window(0, meaningOfLength(chars));
    if (!window.ok || !window.show()) {
        state.SkipWithError("cannot write the data file or show the window");
        return;
    }
    const QString before = window.form->controls().Text1->text();
    for (auto _ : state) {
        state.PauseTiming();
        window.showText(before);
        state.ResumeTiming();
        window.decodeShown();
    }
    if (!window.decoded())
        state.SkipWithError("the last line was not decoded");
    state.counters["meaningChars"] = chars;
    state.SetBytesProcessed(state.iterations() * QFile(window.path).size());
}

// The shown decode of the real general-section file's meanings in its order,
// each written in turn on the last line of the file (not timed), so the lookup
// costs what it costs in the warm case. Cold (`shownBefore` false), each
// meaning is one the text area has not shown before (every run starts a new
// window); warm, the same meaning has just been decoded and shown, not timed.
// A file just written costs its first reader more, so the cold case reads
// it once through the lookup, not timed, as the warm case's decode does.
void shownDecodeWalk(benchmark::State &state, bool shownBefore)
{
    const std::vector<QString> meanings = realMeanings();
    if (meanings.size() < std::size_t(walkedMeanings)) {
        state.SkipWithError("the real general-section file has too few meanings");
        return;
    }
    DecodeWindow window;
    if (!window.ok || !window.show()) {
        state.SkipWithError("cannot write the data file or show the window");
        return;
    }
    const QString before = window.form->controls().Text1->text();
    std::size_t next = 0;
    qint64 chars = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString &meaning = meanings[next++ % meanings.size()];
        chars += meaning.size();
        if (!window.replaceLast(meaning))
            state.SkipWithError("cannot write the data file");
        if (shownBefore)
            window.decodeShown();
        else
            benchmark::DoNotOptimize(lookupLast(window.path));
        window.showText(before);
        state.ResumeTiming();
        window.decodeShown();
    }
    if (!window.decoded())
        state.SkipWithError("the last line was not decoded");
    state.counters["meaningChars"] =
        double(chars) / double(std::max<qint64>(state.iterations(), 1));
    state.SetBytesProcessed(state.iterations() * QFile(window.path).size());
}

// The same decode repeated with Text1 already showing its meaning: the text
// area skips an unchanged text, so this is the handler without the relayout.
void worstDecodeTextUnchanged(benchmark::State &state)
{
    DecodeWindow window;
    if (!window.ok) {
        state.SkipWithError("cannot write the data file");
        return;
    }
    window.form->decoding().Combo4Click();
    for (auto _ : state)
        window.form->decoding().Combo4Click();
    if (!window.decoded())
        state.SkipWithError("the last line was not decoded");
}

// The lookup alone, as the handler calls it, without any window work.
void worstLookup(benchmark::State &state)
{
    DecodeWindow window;
    for (auto _ : state) {
        LookupResult result = lookupLast(window.path);
        benchmark::DoNotOptimize(result);
        if (result.lastLineNo != generalBound || result.foundLine.isEmpty())
            state.SkipWithError("the last line was not found");
    }
}

// Reading the same file and finding its line ends, up to the same line, and
// nothing else: no decoding, no comparison, no window.
void floorReadAndSplit(benchmark::State &state)
{
    DecodeWindow window;
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        QFile file(window.path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            state.SkipWithError("cannot open the data file");
        int lines = 0;
        qint64 got = 0;
        while (lines < generalBound &&
               (got = file.read(buffer.data(), qint64(buffer.size()))) > 0) {
            const char *at = buffer.data();
            const char *end = at + got;
            while (lines < generalBound &&
                   (at = static_cast<const char *>(std::memchr(at, '\n', end - at)))) {
                ++lines;
                ++at;
            }
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * QFile(window.path).size());
}

// The peak resident memory counted again from now.
bool resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// The same decode when a 1 GB run of bytes without a line end follows the
// code on line 1806: the lookup reads all of it and keeps only the meaning.
void worstDecodeHugeFile(benchmark::State &state)
{
    DecodeWindow window(hugeFileBytes);
    if (!window.ok) {
        state.SkipWithError("cannot write the 1 GB data file");
        return;
    }
    window.form->decoding().Combo4Click(); // draws the flag pictures once, as any first use does
    window.form->controls().Text1->setText(QStringLiteral("-"));
    const qint64 idle = statusKilobytes("VmRSS");
    if (!resetPeak()) {
        state.SkipWithError("cannot reset the peak memory count");
        return;
    }
    for (auto _ : state)
        window.form->decoding().Combo4Click();
    const qint64 peak = statusKilobytes("VmHWM");
    if (!window.decoded())
        state.SkipWithError("the last line was not decoded");
    state.counters["fileMB"] = double(QFile(window.path).size()) / (1 << 20);
    state.counters["idleRssMB"] = double(idle) / 1024;
    state.counters["peakRssMB"] = double(peak) / 1024;
    state.counters["aboveIdleMB"] = double(peak - idle) / 1024;
}

BENCHMARK_CAPTURE(worstDecode, handler, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(worstDecode, displayed, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(shownDecode, median, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(shownDecode, longest, dataset::signalMeaningLength)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(shownDecodeWalk, cold, false)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(walkedMeanings);
BENCHMARK_CAPTURE(shownDecodeWalk, warm, true)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(walkedMeanings);
BENCHMARK(worstDecodeTextUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(worstLookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(floorReadAndSplit)->Unit(benchmark::kMicrosecond);
BENCHMARK(worstDecodeHugeFile)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(
        argc, argv,
        {{"worstDecode/handler", "floorReadAndSplit"},
         {"worstDecode/displayed", "floorReadAndSplit"},
         {"shownDecode/median", "floorReadAndSplit"},
         {"shownDecode/longest", "floorReadAndSplit"},
         {"shownDecodeWalk/cold/iterations:" + std::to_string(walkedMeanings), "floorReadAndSplit"},
         {"shownDecodeWalk/warm/iterations:" + std::to_string(walkedMeanings), "floorReadAndSplit"},
         {"worstDecodeTextUnchanged", "floorReadAndSplit"},
         {"worstLookup", "floorReadAndSplit"}});
}
