// SPDX-License-Identifier: GPL-3.0-or-later
// Morse keyed by hand: timings off by up to a quarter still read right, and
// plainly wrong ones are named element by element.
#include "core/morse.h"
#include "core/morsekeyer.h"

#include <QTest>

#include <cmath>

// Feeds morsekeyer::decode lists of lengths in milliseconds, holds at even places and releases at
// odd ones, and checks the signs, letters and faults it gives back. One test takes the lengths
// from morse::schedule and changes each by a quarter at most, so no fault may appear. The other
// writes them by hand in dots, scales them to one speed and compares the first fault. Each row
// builds its own list, so rows do not depend on each other.
class TestMorseKeyer : public QObject
{
    Q_OBJECT

private slots:
    void jittered_data();
    void jittered();
    void plainlyWrong_data();
    void plainlyWrong();
};

void TestMorseKeyer::jittered_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("wpm");
    QTest::addColumn<int>("pattern"); // 0: all long, 1: all short, 2: alternating, 3: uneven

    for (const char *text : {"SOS", "PARIS", "CD3", "AR", "E T", "QY 0"}) {
        for (int wpm : {5, 20, morse::fastestWpm}) {
            for (int pattern : {0, 1, 2, 3}) {
                QTest::addRow("%s %d wpm, pattern %d", text, wpm, pattern)
                    << QString::fromLatin1(text) << wpm << pattern;
            }
        }
    }
}

// Every hold and release off by up to 25 % of its length.
void TestMorseKeyer::jittered()
{
    QFETCH(QString, text);
    QFETCH(int, wpm);
    QFETCH(int, pattern);

    const morse::Text read = morse::readText(text);
    const QList<morse::Element> schedule = morse::schedule(read, {wpm, 0});
    QList<double> lengths;
    for (qsizetype i = 0; i < schedule.size(); ++i) {
        double off = 0;
        switch (pattern) {
        case 0:
            off = 0.25;
            break;
        case 1:
            off = -0.25;
            break;
        case 2:
            // Holds shrink while the gaps grow: a dash of 3 dots becomes 2.25 and the gap of 1
            // after it becomes 1.25.
            off = i % 2 ? 0.25 : -0.25;
            break;
        default:
            // A sine gives uneven but repeatable errors within the quarter: about +7 % for the
            // first length, +23 % for the second and -13 % for the third.
            off = 0.25 * std::sin(1.7 * double(i) + 0.3);
            break;
        }
        lengths.append(schedule[i].ms * (1 + off));
    }
    const morsekeyer::Keyed keyed = morsekeyer::decode(lengths, wpm);
    QVERIFY2(keyed.faults.isEmpty(), qPrintable(keyed.faults.join(u' ')));
    QCOMPARE(keyed.written, morse::written(read));
    QCOMPARE(keyed.letters, text);
}

void TestMorseKeyer::plainlyWrong_data()
{
    QTest::addColumn<QList<double>>("dots"); // held, released, ... in dots
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("fault"); // the first one

    // Faults count holds only, from 1, so the dash at index 2 is element 2. A hold of 1.7 still
    // reads as a dash, while 1.5 in the next row reads as a dot.
    QTest::newRow("dash too short") << QList<double>{1, 1, 1.7} << ".-"
                                    << "A"
                                    << "Элемент 2: тире слишком короткое.";
    QTest::newRow("dot too long") << QList<double>{1.5, 1, 3} << ".-"
                                  << "A"
                                  << "Элемент 1: точка слишком длинная.";
    QTest::newRow("dot too short") << QList<double>{0.3} << "."
                                   << "E"
                                   << "Элемент 1: точка слишком короткая.";
    QTest::newRow("dash too long") << QList<double>{6} << "-"
                                   << "T"
                                   << "Элемент 1: тире слишком длинное.";
    QTest::newRow("gap too short") << QList<double>{1, 0.2, 1} << ".."
                                   << "I"
                                   << "После элемента 1: пауза слишком короткая.";
    QTest::newRow("no such character")
        << QList<double>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1} << "........"
        << "?"
        << "Знака «........» нет в азбуке Морзе.";
    QTest::newRow("letter gap read as one") << QList<double>{1, 1.2, 3} << ".-"
                                            << "A"
                                            << "";
    // 2.2 is more than a quarter short of 3, yet it must pass as a letter gap without a fault.
    QTest::newRow("two letters") << QList<double>{1, 2.2, 3} << ". -"
                                 << "ET"
                                 << "";
    QTest::newRow("two words") << QList<double>{1, 5.2, 3} << ". / -"
                               << "E T"
                               << "";
}

void TestMorseKeyer::plainlyWrong()
{
    QFETCH(QList<double>, dots);
    QFETCH(QString, written);
    QFETCH(QString, letters);
    QFETCH(QString, fault);

    // dotMs and decode must get the same speed, or the lengths would no longer be the number of
    // dots the rows state.
    constexpr int wpm = 15;
    QList<double> lengths;
    for (double d : dots)
        lengths.append(d * morse::dotMs(wpm));
    const morsekeyer::Keyed keyed = morsekeyer::decode(lengths, wpm);
    QCOMPARE(keyed.written, written);
    QCOMPARE(keyed.letters, letters);
    // value(0) is an empty string when the list is empty, so a row with no fault text expects no
    // fault at all.
    QCOMPARE(keyed.faults.value(0), fault);
}

QTEST_APPLESS_MAIN(TestMorseKeyer)
#include "test_morsekeyer.moc"
