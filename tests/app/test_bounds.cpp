// SPDX-License-Identifier: GPL-3.0-or-later
// The line bounds and meaning cuts of the data set, through the real handlers
// on a small data folder: the last line a lookup examines is found and the
// one after it is not; a meaning is cut at exactly its greatest length.
#include "core/dataset.h"
#include "signals/decoding.h"
#include "support/datafixture.h"
#include "support/testwindow.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace dataset;

namespace {

// `code` on line `lineNo` of a file of filler lines.
QStringList fileWithLineAt(int lineNo, const QString &code, const QString &meaning)
{
    QStringList lines = fillerLines(lineNo - 1);
    lines << codeLine(code, meaning);
    return lines;
}

} // namespace

class TestBounds : public QObject
{
    Q_OBJECT

private slots:
    void lineBound_data();
    void lineBound();
    void meaningCut_data();
    void meaningCut();
    void firstFlagStopsTheFlagShow();
};

void TestBounds::lineBound_data()
{
    QTest::addColumn<bool>("medical");
    QTest::addColumn<int>("lineNo");
    QTest::addColumn<bool>("found");
    // The line numbers are the design's: a lookup of the general file reads
    // up to line 1806, of the medical file up to line 969.
    QTest::newRow("general, line 1806 found") << false << 1806 << true;
    QTest::newRow("general, line 1807 not") << false << 1807 << false;
    QTest::newRow("medical, line 969 found") << true << 969 << true;
    QTest::newRow("medical, line 970 not") << true << 970 << false;
}

void TestBounds::lineBound()
{
    QFETCH(bool, medical);
    QFETCH(int, lineNo);
    QFETCH(bool, found);
    TestWindow window;
    const QString code = medical ? QStringLiteral("MAB") : QStringLiteral("AB1");
    const QString meaning = QStringLiteral("Смысл в строке %1").arg(lineNo);
    QVERIFY(window.writeDataFile(medical ? medicalFile : generalFile,
                                 fileWithLineAt(lineNo, code, meaning)));
    QVERIFY(window.form->Load());
    const MainControls &c = window.form->controls();
    click(medical ? c.Command11 : c.Command10);
    QVERIFY(chooseText(c.Combo2, code.mid(0, 1)));
    QVERIFY(chooseText(medical ? c.Combo5 : c.Combo3, code.mid(1, 1)));
    QVERIFY(chooseText(medical ? c.Combo6 : c.Combo4, code.mid(2, 1)));
    QCOMPARE(c.Text1->text(), found ? meaning : decoding::notFoundMessage);
}

void TestBounds::meaningCut_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("shown");

    const QString meaning = QString(QStringLiteral("значение ")).repeated(60);
    // The lengths are the design's.
    QTest::newRow("single letter: 250 characters")
        << singleLetterFile << "alfa" << QStringLiteral("alfa ") + meaning << 250;
    QTest::newRow("two flags: 350 characters")
        << generalFile << "AB" << codeLine(QStringLiteral("AB"), meaning) << 350;
    QTest::newRow("three flags: 350 characters")
        << generalFile << "AB1" << codeLine(QStringLiteral("AB1"), meaning) << 350;
    QTest::newRow("medical: 350 characters")
        << medicalFile << "MAB" << codeLine(QStringLiteral("MAB"), meaning) << 350;
}

void TestBounds::meaningCut()
{
    QFETCH(QString, file);
    QFETCH(QString, code);
    QFETCH(QString, line);
    QFETCH(int, shown);
    TestWindow window;
    QVERIFY(window.writeDataFile(file, {line}));
    QVERIFY(window.form->Load());
    const MainControls &c = window.form->controls();
    if (file == singleLetterFile) {
        QVERIFY(chooseText(c.Combo1, code));
    } else {
        const bool medical = file == medicalFile;
        click(medical ? c.Command11 : c.Command10);
        QVERIFY(chooseText(c.Combo2, code.mid(0, 1)));
        QVERIFY(chooseText(medical ? c.Combo5 : c.Combo3, code.mid(1, 1)));
        if (code.size() == 3)
            QVERIFY(chooseText(medical ? c.Combo6 : c.Combo4, code.mid(2, 1)));
    }
    // The cut takes `shown` characters from its start column; the blanks that
    // lead them are dropped where the cut says so.
    const MeaningCut cut = file == singleLetterFile ? singleLetterCut(code)
                           : code.size() == 2       ? twoFlagCut(code)
                                                    : threeFlagCut;
    QCOMPARE(cut.greatestLength, shown);
    QString expected = line.mid(cut.startColumn - 1, shown);
    QCOMPARE(expected.size(), shown);
    while (cut.removeLeadingBlanks && expected.startsWith(QLatin1Char(' ')))
        expected.remove(0, 1);
    QCOMPARE(c.Text1->text(), expected);
}

void TestBounds::firstFlagStopsTheFlagShow()
{
    TestWindow window;
    QVERIFY(window.form->Load());
    const MainControls &c = window.form->controls();
    for (const QTimer *timer : {c.Timer1, c.Timer2, c.Timer3})
        QVERIFY(timer->isActive());
    QVERIFY(chooseText(c.Combo2, QStringLiteral("A")));
    for (const QTimer *timer : {c.Timer1, c.Timer2, c.Timer3})
        QVERIFY2(!timer->isActive(), qPrintable(timer->objectName()));
}

QTEST_MAIN(TestBounds)
#include "test_bounds.moc"
