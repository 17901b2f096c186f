// SPDX-License-Identifier: GPL-3.0-or-later
// The signal lamp: its colours stand out, it is large, it shows every edge of
// a schedule in order, and it pauses, goes on and stops.
#include "core/morse.h"
#include "ui/morselamp.h"
#include "ui/systemcolors.h"

#include <QSignalSpy>
#include <QTest>

class TestMorseLamp : public QObject
{
    Q_OBJECT

private slots:
    void coloursStandOut();
    void everyEdgeShown();
    void pauseAndStop();
};

void TestMorseLamp::coloursStandOut()
{
    QVERIFY(contrastRatio(MorseLamp::litColor, MorseLamp::darkColor) >= minimumTextContrast);
    QVERIFY(contrastRatio(MorseLamp::litColor, MorseLamp::groundColor) >= minimumTextContrast);
    MorseLamp lamp;
    QVERIFY(lamp.minimumSizeHint().width() >= MorseLamp::smallestSide);
    lamp.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lamp));
    // What is drawn: the lit colour in the middle only while lit.
    const auto middle = [&lamp] {
        return lamp.grab().toImage().pixelColor(lamp.width() / 2, lamp.height() / 2);
    };
    QCOMPARE(middle(), MorseLamp::darkColor);
    lamp.start(morse::schedule(morse::readText(u"T"), {morse::slowestWpm, 0}));
    QVERIFY(lamp.isLit());
    QCOMPARE(middle(), MorseLamp::litColor);
}

void TestMorseLamp::everyEdgeShown()
{
    const QList<morse::Element> schedule =
        morse::schedule(morse::readText(u"AR K"), {morse::fastestWpm, 0});
    MorseLamp lamp;
    QSignalSpy finished(&lamp, &MorseLamp::finished);
    lamp.start(schedule);
    QVERIFY(lamp.isLit());
    QVERIFY(finished.wait(5000));
    QVERIFY(!lamp.isLit());
    QVERIFY(!lamp.isRunning());
    QCOMPARE(lamp.edgeLateness().size(), schedule.size() + 1);
    // No edge shown before its time.
    for (double late : lamp.edgeLateness())
        QVERIFY2(late >= -0.5, qPrintable(QString::number(late)));
}

void TestMorseLamp::pauseAndStop()
{
    const QList<morse::Element> schedule =
        morse::schedule(morse::readText(u"EEE"), {morse::slowestWpm, 0});
    MorseLamp lamp;
    QSignalSpy finished(&lamp, &MorseLamp::finished);
    lamp.start(schedule);
    QTest::qWait(100);
    lamp.pause();
    QVERIFY(lamp.isPaused());
    QVERIFY(!lamp.isLit());
    QVERIFY(!lamp.isRunning());
    // Paused longer than the whole signal: nothing goes on meanwhile.
    QTest::qWait(int(morse::durationMs(schedule)) + 200);
    QCOMPARE(finished.size(), 0);
    lamp.resume();
    QVERIFY(lamp.isLit());
    QVERIFY(finished.wait(int(morse::durationMs(schedule)) + 2000));

    lamp.start(schedule);
    lamp.stop();
    QVERIFY(!lamp.isLit());
    QVERIFY(!lamp.isRunning());
    QTest::qWait(int(morse::dotMs(morse::slowestWpm)) * 2);
    QCOMPARE(finished.size(), 1);
}

QTEST_MAIN(TestMorseLamp)
#include "test_morselamp.moc"
