// SPDX-License-Identifier: GPL-3.0-or-later
// The print window: each thing it offers makes its printout, the page asked
// for reaches the PDF, and the card count is offered for cards alone.
#include "classroom/flagchart.h"
#include "classroom/printwindow.h"
#include "core/dataset.h"
#include "core/spelling.h"
#include "training/cards.h"
#include "ui/messagebox.h"

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using classroom::PrintWindow;

namespace {

// The path is joined from string literals at compile time, so KRYU71_BUILD_DIR has to be defined
// as a quoted literal by the build. The windows and the lists of expected titles below read this
// same folder, which keeps the two sides comparable.
const QString dataFolder = QStringLiteral(KRYU71_BUILD_DIR "/Data");

// Looks a combo box up by its accessible name, since the window hands out no pointers to its
// controls here. The match is exact, so a changed accessible name makes this return nullptr.
QComboBox *box(PrintWindow &window, const QString &accessibleName)
{
    for (QComboBox *b : window.findChildren<QComboBox *>())
        if (b->accessibleName() == accessibleName)
            return b;
    return nullptr;
}

} // namespace

// Each test builds its own window, picks a printout by key through choose() or setHoists(), and
// then looks at the printout's title, the state of the combo boxes or the PDF written. The file
// chooser and the message box are replaced by lambdas, so no dialog waits for a person.
class PrintWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests and points QStandardPaths at its test locations, which keeps the
    // user's own settings and data out of the run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void everythingOffered()
    {
        PrintWindow window(dataFolder);
        QComboBox *perPage = box(window, QStringLiteral("Карточек на листе"));
        QVERIFY(perPage);
        QVERIFY(window.choose(PrintWindow::chartKey));
        QCOMPARE(window.printout()->title(), classroom::FlagChart(dataFolder).title());
        // Checked again after every choice below, because the same window is used throughout: the
        // box has to follow the current choice, not keep the state of an earlier one.
        QVERIFY(!perPage->isEnabled());
        for (const dataset::Subsection &s : dataset::subsections) {
            // The key of a list is made from its file name without the extension, so a file
            // "mr2.txt" is chosen by listKey("mr2").
            const QString key =
                PrintWindow::listKey(QString(s.file).remove(QStringLiteral(".txt")));
            QVERIFY2(window.choose(key), qPrintable(key));
            QCOMPARE(window.printout()->title(), s.heading);
            QVERIFY(!perPage->isEnabled());
        }
        for (const dataset::SupplementTable &t : dataset::supplementTables) {
            const QString key =
                PrintWindow::listKey(QString(t.file).remove(QStringLiteral(".txt")));
            QVERIFY2(window.choose(key), qPrintable(key));
            QVERIFY(window.printout()->title().contains(t.name));
        }
        for (const training::Exercise &e : training::buildExercises(dataFolder)) {
            QVERIFY2(window.choose(PrintWindow::cardsKey(e.key)), qPrintable(e.key));
            QVERIFY(window.printout()->title().endsWith(e.title));
            QVERIFY(perPage->isEnabled());
        }
        // choose() returns false for a key the window does not offer. The hoist key is one of
        // these as long as setHoists() has not been called.
        QVERIFY(!window.choose(PrintWindow::listKey(QStringLiteral("or9"))));
        QVERIFY(!window.choose(PrintWindow::hoistKey));
    }

    void hoistsOffered()
    {
        PrintWindow window(dataFolder);
        window.setHoists(spelling::spell(u"ADMIRAL MAKAROV").hoists, {});
        // setHoists() selects the new entry itself; the test calls no choose().
        QCOMPARE(window.chosenKey(), PrintWindow::hoistKey);
        QCOMPARE(window.printout()->title(), QStringLiteral("ADMIRAL MAKAROV"));
        // A second text takes the place of the first.
        window.setHoists(spelling::spell(u"MIR").hoists, {});
        QCOMPARE(window.printout()->title(), QStringLiteral("MIR"));
        QComboBox *what = box(window, QStringLiteral("Что печатать"));
        // The hoist entry is the last one in the box even after the second text, and the next
        // check shows that the first text left no entry behind.
        QCOMPARE(what->findData(PrintWindow::hoistKey), what->count() - 1);
        QCOMPARE(what->findText(QStringLiteral("Подъёмы: ADMIRAL MAKAROV")), -1);
    }

    void pdfOnThePageChosen_data()
    {
        QTest::addColumn<int>("page");        // index in the page box
        QTest::addColumn<int>("orientation"); // index in the orientation box
        QTest::addColumn<QString>("size");    // as pdfinfo says it
        QTest::newRow("A4 upright") << 0 << 0 << "595 x 842 pts (A4)";
        // Both boxes matter here: A3 is 297 by 420 mm, about 842 by 1191 points, so the width
        // comes first as 1191 only when the sheet lies on its side.
        QTest::newRow("A3 lying") << 1 << 1 << "1191 x 842 pts (A3)";
        QTest::newRow("Letter") << 2 << 0 << "612 x 792 pts (letter)";
    }
    void pdfOnThePageChosen()
    {
        QFETCH(int, page);
        QFETCH(int, orientation);
        QFETCH(QString, size);
        QTemporaryDir dir;
        PrintWindow window(dataFolder);
        QVERIFY(window.choose(PrintWindow::listKey(QStringLiteral("mr2"))));
        box(window, QStringLiteral("Размер листа"))->setCurrentIndex(page);
        box(window, QStringLiteral("Ориентация листа"))->setCurrentIndex(orientation);
        const QString path = dir.filePath(QStringLiteral("list.pdf"));
        // Stands in for the save dialog. The lambda holds path by reference, so path has to live
        // until savePdf() has returned.
        window.setFileChooser([&](const QString &) { return path; });
        window.savePdf();
        QProcess info;
        // Needs the pdfinfo program on the search path; without it the wait below fails and so
        // does the test.
        info.start(QStringLiteral("pdfinfo"), {path});
        QVERIFY(info.waitForFinished(30000));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        // The run of blanks after the colon is part of the match, since pdfinfo pads its labels to
        // a fixed column.
        QVERIFY2(text.contains(QStringLiteral("Page size:       ") + size), qPrintable(text));
    }

    void unwritablePdfIsSaid()
    {
        QTemporaryDir dir;
        PrintWindow window(dataFolder);
        // The folder "no" is never made inside the temporary one, so the file cannot be opened for
        // writing.
        const QString path = dir.filePath(QStringLiteral("no/chart.pdf"));
        window.setFileChooser([&](const QString &) { return path; });
        QString said;
        // The responder answers the message box and keeps its prompt. It writes to the local
        // variable said, so it is taken away again right after savePdf(), before that variable
        // goes out of scope.
        setMessageBoxResponder([&](const QString &prompt, MessageBoxStyles, const QString &) {
            said = prompt;
            return answerOk;
        });
        window.savePdf();
        setMessageBoxResponder({});
        QVERIFY2(said.contains(path), qPrintable(said));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(PrintWindowTest)
#include "test_printwindow.moc"
