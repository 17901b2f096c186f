// SPDX-License-Identifier: GPL-3.0-or-later
// The signal lamp: its colours stand out, it is large, it shows every edge of
// a schedule in order, it pauses, goes on and stops, and it keeps with what a
// sound output reports as played.
#include "core/morse.h"
#include "ui/morselamp.h"
#include "ui/systemcolors.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <chrono>
#include <optional>

class TestMorseLamp : public QObject
{
    Q_OBJECT

private slots:
    void coloursStandOut();
    void everyEdgeShown();
    void pauseAndStop();
    void followsTheSound_data();
    void followsTheSound();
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

void TestMorseLamp::followsTheSound_data()
{
    // An output's report of what it has played, from the lamp's start, ms:
    // the schedule time heard, or nothing yet.
    QTest::addColumn<int>("lateMs");  // nothing heard until then
    QTest::addColumn<int>("stallAt"); // then the output holds ...
    QTest::addColumn<int>("stallMs"); // ... this long
    // Each report during the stall costs this long, as on a loaded machine
    // whose timers come late.
    QTest::addColumn<int>("pollCostMs");
    QTest::newRow("an output late to start") << 150 << 0 << 0 << 0;
    QTest::newRow("an output that stalls") << 0 << 200 << 250 << 0;
    QTest::newRow("both") << 100 << 300 << 150 << 0;
    QTest::newRow("a stall with late polls") << 0 << 200 << 250 << 30;
}

// Each edge comes when the output has played up to it, not on the lamp's own
// clock: a late start and a stall hold the light back with the sound.
void TestMorseLamp::followsTheSound()
{
    QFETCH(int, lateMs);
    QFETCH(int, stallAt);
    QFETCH(int, stallMs);
    QFETCH(int, pollCostMs);
    const QList<morse::Element> schedule =
        morse::schedule(morse::readText(u"SOS SOS"), {morse::defaultWpm, 0});
    // The schedule time heard at time `t` after the start.
    const auto heardAt = [=](double t) -> std::optional<double> {
        if (t < lateMs)
            return std::nullopt;
        const double played = t - lateMs;
        if (stallMs == 0 || played < stallAt)
            return played;
        return std::max<double>(stallAt, played - stallMs);
    };
    // When the schedule time `e` is heard.
    const auto heardWhen = [=](double e) {
        return lateMs + (stallMs > 0 && e > stallAt ? e + stallMs : e);
    };
    QElapsedTimer clock;
    MorseLamp lamp;
    QSignalSpy finished(&lamp, &MorseLamp::finished);
    clock.start();
    const double startedAt = std::chrono::duration<double, std::milli>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    lamp.start(schedule, 0, [&] {
        const double t = double(clock.nsecsElapsed()) / 1e6;
        if (pollCostMs > 0 && t >= lateMs + stallAt && t < lateMs + stallAt + stallMs)
            QThread::msleep(pollCostMs);
        return heardAt(double(clock.nsecsElapsed()) / 1e6);
    });
    QVERIFY(finished.wait(int(morse::durationMs(schedule)) + lateMs + stallMs + 5000));
    const QList<double> &shown = lamp.edgeTimes();
    QCOMPARE(shown.size(), schedule.size() + 1);
    double edge = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // The light never runs ahead of the sound by more than the lamp
        // allows, even through a stall on a loaded machine; it may come
        // later by what late timers lose.
        const double apart = shown[i] - startedAt - heardWhen(edge);
        QVERIFY2(apart > -(MorseLamp::leadAllowanceMs + 2) && apart < 50 + pollCostMs,
                 qPrintable(QStringLiteral("edge %1 at %2 ms from the sound").arg(i).arg(apart)));
        if (i < schedule.size())
            edge += schedule[i].ms;
    }
}

QTEST_MAIN(TestMorseLamp)
#include "test_morselamp.moc"
