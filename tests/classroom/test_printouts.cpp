// SPDX-License-Identifier: GPL-3.0-or-later
// The printouts written to PDF and read back with poppler's tools, as a
// teacher's printer would see them: the pages and their size, the texts where
// the layout put them, the fonts embedded, the flags' colours; the backs of
// the flash cards behind their fronts; and a failed write that leaves nothing.
#include "classroom/flagchart.h"
#include "classroom/flashcards.h"
#include "classroom/signallist.h"
#include "core/flagcatalogue.h"
#include "flagsamples.h"
#include "training/cards.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace classroom;

namespace {

const QString dataFolder = QStringLiteral(KRYU71_BUILD_DIR "/Data");
constexpr int sampleDpi = 100;

// Standard output of a poppler tool; empty with a failure recorded when it
// could not run.
QByteArray tool(const QString &name, const QStringList &arguments, bool *ran)
{
    // A process still running when the wait ends is killed by the destructor. `ran` is overwritten
    // by every call, so a caller has to look at it before the next one.
    QProcess process;
    process.start(name, arguments);
    *ran = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
    if (!*ran)
        qWarning() << name << arguments << process.errorString() << process.readAllStandardError();
    return process.readAllStandardOutput();
}

QString withoutBlanks(QString text)
{
    // Extracted text breaks wherever the layout wrapped it. With blanks taken out of both sides, a
    // name compares equal whether it was wrapped or not.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

// The text inside `box` (points, from the top left of the printable area).
QString textIn(const QString &pdf, const QPageLayout &layout, const QRectF &box, int page,
               bool *ran)
{
    // Adds the page margins, since pdftotext measures its crop from the corner of the page. At 72
    // dpi one of its pixels is one point, so the numbers need no scaling; the options take whole
    // numbers, hence the rounding.
    const QRectF onPage = box.translated(layout.paintRect(QPageLayout::Point).topLeft());
    return QString::fromUtf8(
        tool(QStringLiteral("pdftotext"),
             {"-r", "72", "-f", QString::number(page), "-l", QString::number(page), "-x",
              QString::number(qFloor(onPage.left())), "-y", QString::number(qFloor(onPage.top())),
              "-W", QString::number(qCeil(onPage.width())), "-H",
              QString::number(qCeil(onPage.height())), pdf, "-"},
             ran));
}

struct Word
{
    QString text;
    QRectF box; // in points from the page's top left
};

// Every word of every page, as pdftotext's bounding boxes give them.
QList<QList<Word>> words(const QString &pdf, bool *ran)
{
    QXmlStreamReader xml(tool(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"}, ran));
    QList<QList<Word>> pages;
    // atEnd() is also true after a parse error, so broken output ends the loop with the pages read
    // so far.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("page")) {
            // A page without words still gets its empty list, so the index stays the page number
            // less one.
            pages.append(QList<Word>());
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            // Copied before the text is read, because readElementText moves the reader on to the
            // end of the word.
            const QXmlStreamAttributes a = xml.attributes();
            const QPointF topLeft(a.value("xMin").toDouble(), a.value("yMin").toDouble());
            const QPointF bottomRight(a.value("xMax").toDouble(), a.value("yMax").toDouble());
            pages.last().append({xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    return pages;
}

// An empty result means success. A failure that brought no message therefore gets a text of its
// own, or callers would take it for a written file.
QString writeOrFail(const Printout &printout, const QPageLayout &layout, const QString &path)
{
    QString error;
    if (!writePdf(printout, layout, path, &error))
        return error.isEmpty() ? QStringLiteral("not written") : error;
    return {};
}

} // namespace

class PrintoutsTest : public QObject
{
    Q_OBJECT

private slots:
    void chart_data()
    {
        QTest::addColumn<QPageSize::PageSizeId>("size");
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::newRow("A4") << QPageSize::A4 << QPageLayout::Portrait;
        QTest::newRow("A3") << QPageSize::A3 << QPageLayout::Portrait;
        QTest::newRow("Letter, lying") << QPageSize::Letter << QPageLayout::Landscape;
    }
    void chart()
    {
        QFETCH(QPageSize::PageSizeId, size);
        QFETCH(QPageLayout::Orientation, orientation);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
        const FlagChart chart(dataFolder);
        const QPageLayout layout = pageLayout(size, orientation);
        const QString error = writeOrFail(chart, layout, pdf);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        bool ran = false;

        // One page of the size asked for.
        const QString info = QString::fromUtf8(tool(QStringLiteral("pdfinfo"), {pdf}, &ran));
        QVERIFY(ran);
        // The line break after the 1 keeps a count such as 12 from matching.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
                 qPrintable(info));
        // fullRect follows the orientation, so Letter lying down must read 792 x 612 pts. The
        // blanks in the pattern are part of the match.
        const QSizeF points = layout.fullRect(QPageLayout::Point).size();
        QVERIFY2(info.contains(QStringLiteral("Page size:       %1 x %2 pts")
                                   .arg(qRound(points.width()))
                                   .arg(qRound(points.height()))),
                 qPrintable(info));

        // Each cell: the letter or figure, the spoken name, a letter's meaning.
        const QSizeF area = layout.paintRect(QPageLayout::Point).size();
        // Worked out from the printable area of the layout the PDF was written with; another area
        // would put the boxes elsewhere than the drawn cells.
        const QList<FlagChart::Cell> cells = FlagChart::cells(area);
        QCOMPARE(cells.size(), FlagChart::flags().size());
        for (const FlagChart::Cell &cell : cells) {
            // Only this cell's box is read, so a name printed in a cell further off does not
            // satisfy the checks.
            const QString text = withoutBlanks(textIn(pdf, layout, cell.box, 1, &ran));
            QVERIFY(ran);
            const FlagEntry &entry = flagEntry(cell.flag);
            QVERIFY2(text.contains(withoutBlanks(entry.name)),
                     qPrintable(entry.name + ": " + text));
            // Flags numbered past lastNumeralFlag need only their name in the cell. A meaning is
            // demanded up to lastLetterFlag, and it must not be empty, as any text contains an
            // empty string.
            if (cell.flag <= lastNumeralFlag)
                QVERIFY2(text.startsWith(entry.selectorItem), qPrintable(text));
            if (cell.flag <= lastLetterFlag) {
                const QString meaning = chart.meaning(cell.flag);
                QVERIFY2(!meaning.isEmpty(), qPrintable(entry.selectorItem));
                QVERIFY2(text.contains(withoutBlanks(meaning)),
                         qPrintable(entry.selectorItem + ": " + text));
            }
        }

        // The flags in their colours, sampled on the printed page.
        tool(QStringLiteral("pdftoppm"),
             {"-r", QString::number(sampleDpi), "-png", "-singlefile", pdf,
              dir.filePath(QStringLiteral("chart"))},
             &ran);
        QVERIFY(ran);
        // pdftoppm adds the .png itself, and with -singlefile it puts no page number in the name.
        const QImage page(dir.filePath(QStringLiteral("chart.png")));
        QVERIFY(!page.isNull());
        // A point is 1/72 inch, so at 100 dpi one point is about 1.39 pixels.
        const double scale = sampleDpi / 72.0;
        const QPointF origin = layout.paintRect(QPageLayout::Point).topLeft();
        for (const FlagChart::Cell &cell : cells) {
            // The margins are added in points before scaling: a flag 72 points into the printable
            // area with a margin of 36 starts at 108 points, which is pixel 150.
            const QRectF box = cell.flagBox.translated(origin);
            const QRectF pixels(box.topLeft() * scale, box.size() * scale);
            const QString fault = flagsamples::checkFlag(page, pixels, cell.flag);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    // Every font of every printout goes into the file.
    void fontsEmbedded()
    {
        QTemporaryDir dir;
        const QList<training::Exercise> exercises = training::buildExercises(dataFolder);
        QVERIFY(!exercises.isEmpty());
        const std::optional<SignalList> list = SignalList::subsection(dataFolder, "mr2");
        QVERIFY(list.has_value());
        const FlagChart chart(dataFolder);
        const FlashCards cards(exercises.first(), 8);
        // The array holds plain pointers, so the three printouts must outlive the loop. &*list
        // points into the optional and is valid because has_value was checked.
        const Printout *printouts[] = {&chart, &cards, &*list};
        for (const Printout *printout : printouts) {
            const QString pdf = dir.filePath(QStringLiteral("p.pdf"));
            const QString error = writeOrFail(*printout, pageLayout(QPageSize::A4), pdf);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            bool ran = false;
            const QStringList lines =
                QString::fromUtf8(tool(QStringLiteral("pdffonts"), {pdf}, &ran)).split(u'\n');
            QVERIFY(ran);
            int fonts = 0;
            // The first two lines of pdffonts are the column titles and the rule under them.
            for (const QString &line : lines.mid(2)) {
                const QStringList fields = line.simplified().split(u' ');
                if (fields.size() < 6)
                    continue;
                ++fonts;
                // Counted from the end because a font type such as "CID TrueType" holds a blank
                // and shifts the columns from the front. The last five fields are emb, sub, uni
                // and the two numbers of the object ID, so this one is emb.
                QVERIFY2(fields[fields.size() - 5] == QLatin1String("yes"), qPrintable(line));
            }
            // With no font in the file the loop above would check nothing and pass.
            QVERIFY2(fonts > 0, qPrintable(printout->title()));
        }
    }

    // Every signal of a subsection is on the list, the heading and the
    // page's number on every page.
    void signalList_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("atLeast"); // signals on the list
        QTest::newRow("the largest subsection") << "or1" << 300;
        QTest::newRow("a medical table") << "tablM1" << 50;
    }
    void signalList()
    {
        QFETCH(QString, name);
        QFETCH(int, atLeast);
        const std::optional<SignalList> list = SignalList::subsection(dataFolder, name);
        QVERIFY(list.has_value());
        // The minimum keeps a nearly empty list from passing, since the loop over the entries
        // checks only what the list holds.
        QVERIFY(list->entries().size() >= atLeast);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
        const QPageLayout layout = pageLayout(QPageSize::A4);
        const QString error = writeOrFail(*list, layout, pdf);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The count depends on the area, so it is asked for the same printable area the PDF was
        // written with.
        const int pages = list->pageCount(layout.paintRect(QPageLayout::Point).size());
        bool ran = false;
        const QString info = QString::fromUtf8(tool(QStringLiteral("pdfinfo"), {pdf}, &ran));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))),
                 qPrintable(info));
        QString all;
        for (int page = 1; page <= pages; ++page) {
            const QString text = QString::fromUtf8(
                tool(QStringLiteral("pdftotext"),
                     {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"}, &ran));
            QVERIFY(ran);
            QVERIFY2(text.startsWith(list->title()), qPrintable(text.left(80)));
            // The foot: this page's number and the count of pages, in words
            // around them.
            static const QRegularExpression foot(QStringLiteral("^\\D+(\\d+)\\D+(\\d+)$"));
            QStringList numbers;
            for (const QString &line : text.split(u'\n')) {
                const QRegularExpressionMatch m = foot.match(line.trimmed());
                // The second number must equal the page count, which sorts out other lines with
                // two numbers: with 12 pages "a 3 b 12" yields 3, and "a 3 b 5" is passed over.
                if (m.hasMatch() && m.captured(2) == QString::number(pages))
                    numbers.append(m.captured(1));
            }
            // Exactly one such line per page, bearing this page's number; a missing or doubled
            // foot fails as well as a wrong one.
            QCOMPARE(numbers, QStringList{QString::number(page)});
            all += text;
        }
        const QString flat = withoutBlanks(all);
        for (const SignalList::Entry &entry : list->entries()) {
            // The code must fill a line by itself, so "AB1" does not stand in for "AB". The
            // meaning may wrap and is therefore sought in the text without blanks.
            QVERIFY2(all.contains(QStringLiteral("\n") + entry.code + QStringLiteral("\n")),
                     qPrintable(entry.code));
            QVERIFY2(flat.contains(withoutBlanks(entry.meaning)), qPrintable(entry.meaning));
        }
    }

    // Printed two-sided and turned over the long edge, the back of every card
    // lies behind its front: its number on the back page stands where the
    // front's stands, mirrored left for right.
    void backsBehindFronts_data()
    {
        QTest::addColumn<QString>("exercise");
        QTest::addColumn<int>("perPage");
        QTest::newRow("letters, 8 a page") << "letters/flag-name" << 8;
        QTest::newRow("single letters, 9 a page") << "single/letter-meaning" << 9;
        QTest::newRow("signals, 6 a page") << "general/or7/meaning-hoist" << 6;
    }
    void backsBehindFronts()
    {
        QFETCH(QString, exercise);
        QFETCH(int, perPage);
        const QList<training::Exercise> exercises = training::buildExercises(dataFolder);
        const auto found =
            std::find_if(exercises.begin(), exercises.end(),
                         [&](const training::Exercise &e) { return e.key == exercise; });
        // Guards the dereference below: an unknown key would leave `found` at the end of the list.
        QVERIFY(found != exercises.end());
        const FlashCards cards(*found, perPage);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
        const QPageLayout layout = pageLayout(QPageSize::A4);
        const QString error = writeOrFail(cards, layout, pdf);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        bool ran = false;
        const QList<QList<Word>> pages = words(pdf, &ran);
        QVERIFY(ran);
        // Two pages to a sheet, the front first. This also keeps the page indexes used below
        // within range for the sheets counted.
        QCOMPARE(pages.size(), 2 * cards.sheetCount());
        const double pageWidth = layout.fullRect(QPageLayout::Point).width();
        const QPointF origin = layout.paintRect(QPageLayout::Point).topLeft();
        const QSizeF area = layout.paintRect(QPageLayout::Point).size();

        // Where card n's number stands on page `page` (0-based).
        const auto numberAt = [&](int page, int n) -> QRectF {
            const QList<Word> &list = pages[page];
            const QString number = QString::number(n + 1);
            // The sign and the figure come as two words, so the search starts at the second word
            // and looks back one. A bare figure in a card's text is not taken for its number.
            // Without a match the rectangle is empty, which the loop below checks. Numbers are
            // printed from 1, while n counts from 0.
            for (qsizetype i = 1; i < list.size(); ++i)
                if (list[i].text == number && list[i - 1].text == QStringLiteral("№"))
                    return list[i - 1].box.united(list[i].box);
            return {};
        };
        for (int n = 0; n < cards.cardCount(); ++n) {
            // With 8 a page, n = 9 is card 10: sheet 1, so pages 2 and 3, and slot 1.
            const int sheet = n / perPage;
            const QRectF front = numberAt(2 * sheet, n);
            const QRectF back = numberAt(2 * sheet + 1, n);
            QVERIFY2(!front.isEmpty() && !back.isEmpty(), qPrintable(QString::number(n)));
            // Turning the sheet over its long edge swaps left and right across the whole paper, so
            // the full page width counts, margins included: on a page 595 points wide a front
            // centred at 100 needs its back at 495.
            QVERIFY2(qAbs(front.center().x() - (pageWidth - back.center().x())) < 1.0,
                     qPrintable(QStringLiteral("card %1: front at %2, back at %3")
                                    .arg(n + 1)
                                    .arg(front.center().x())
                                    .arg(back.center().x())));
            // The turn leaves heights as they are, so these are compared directly.
            QVERIFY(qAbs(front.center().y() - back.center().y()) < 0.5);
            // And in the card's own box on each side.
            const int slot = n % perPage;
            // The mirror check alone would also hold for numbers that strayed alike on both sides;
            // this ties each to its card's box. The last argument of cardBox picks the back.
            QVERIFY(cards.cardBox(area, slot, false).translated(origin).contains(front));
            QVERIFY(cards.cardBox(area, slot, true).translated(origin).contains(back));
        }
    }

    // A file that cannot be written, or a printer that cannot print, leaves
    // nothing behind: no file and no half of one.
    void failureLeavesNothing()
    {
        QTemporaryDir dir;
        const FlagChart chart(dataFolder);
        QString error;
        // The folder "no" does not exist, so nothing can be created at this path.
        const QString missing = dir.filePath(QStringLiteral("no/chart.pdf"));
        QVERIFY(!writePdf(chart, pageLayout(QPageSize::A4), missing, &error));
        QVERIFY(error.contains(missing));
        // Here the target is an existing folder, which must fail too and still be a folder
        // afterwards.
        QVERIFY(!writePdf(chart, pageLayout(QPageSize::A4), dir.path(), &error));
        QVERIFY(QFileInfo(dir.path()).isDir());

        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The same impossible path, this time by way of a QPrinter, so that print() has to report
        // the failure itself.
        printer.setOutputFileName(missing);
        QVERIFY(!print(chart, printer));
        // One listing at the end covers all three attempts.
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }
};

QTEST_MAIN(PrintoutsTest)
#include "test_printouts.moc"
