// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/testwindow.h"

#include "app/form1.h"
#include "extras/flagshow.h"
#include "ui/controls.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The names of the alphabet flags A to Z, as the slots' tooltips show them.
const QStringList alphabetNames = {
    QStringLiteral("Алфа"),    QStringLiteral("Браво"),    QStringLiteral("Чарли"),
    QStringLiteral("Дэлта"),   QStringLiteral("Эко"),      QStringLiteral("Фокстрот"),
    QStringLiteral("Голф"),    QStringLiteral("Хотэл"),    QStringLiteral("Индиа"),
    QStringLiteral("Джулиэт"), QStringLiteral("Кило"),     QStringLiteral("Лима"),
    QStringLiteral("Майк"),    QStringLiteral("Новэмбэр"), QStringLiteral("Оскаr"),
    QStringLiteral("Папа"),    QStringLiteral("Кэбэк"),    QStringLiteral("Роумио"),
    QStringLiteral("Сиэра"),   QStringLiteral("Тангоу"),   QStringLiteral("Юниформ (Униформ)"),
    QStringLiteral("Викта"),   QStringLiteral("Уиски"),    QStringLiteral("Эксрэй"),
    QStringLiteral(" Янки"),   QStringLiteral("Зулу"),
};

// A tick as the timer delivers it: through its timeout signal.
void tick(QTimer *timer)
{
    // Invoking the signal by name emits it, so directly connected handlers have run when this
    // returns. A failed QVERIFY leaves just this helper; the calling test goes on.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
}

} // namespace

// Drives the flag show of a freshly loaded main window, mostly by emitting the timers' signals
// instead of waiting for them. Three timers each fill a slot of their own but share one showIndex:
// a tick moves it one step on, from 25 back to 0, and shows the flag of the new index. The tests
// check that shared sequence, stopping, and what a click on Image1 resets and what it keeps.
class FlagShowTest : public QObject
{
    Q_OBJECT

private:
    // Shared by the windows of all tests, and declared before the form so that it is destroyed
    // after it.
    ProgramFolder folder;
    std::unique_ptr<Form1> form;

    // Timers and slots are numbered from 1 to 3 as in their names; another number would run off
    // the list.
    QTimer *timer(int n) const
    {
        return QList<QTimer *>{form->controls().Timer1, form->controls().Timer2,
                               form->controls().Timer3}[n - 1];
    }
    QLabel *slot(int n) const
    {
        return QList<QLabel *>{form->controls().Picture1, form->controls().Picture2,
                               form->controls().Picture3}[n - 1];
    }

    // The slot holds the catalogue picture of flag i.
    bool showsPicture(QLabel *s, int i) const
    {
        // The null check comes first because an empty slot and an empty catalogue picture would
        // compare equal. Images are compared since QPixmap has no comparison of its own.
        return !s->pixmap().isNull() &&
               s->pixmap().toImage() == form->Picture6(i).Picture.toImage();
    }

private slots:
    void init()
    {
        QVERIFY(QFileInfo(folder.path()).isDir());
        form = makeMainWindow(folder);
        QVERIFY(form->Load());
    }

    // Runs after a failed test too, so no window or running timer reaches the next one.
    void cleanup() { form.reset(); }

    void eachTimerFillsItsOwnSlot_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("interval");
        QTest::newRow("Timer1 -> Picture1") << 1 << 5200;
        QTest::newRow("Timer2 -> Picture2") << 2 << 3300;
        QTest::newRow("Timer3 -> Picture3") << 3 << 2100;
    }

    void eachTimerFillsItsOwnSlot()
    {
        QFETCH(int, n);
        QFETCH(int, interval);
        QVERIFY(timer(n)->isActive());
        QCOMPARE(timer(n)->interval(), interval);
        QCOMPARE(form->flagShow().showIndex, 0);

        // The index moves before the flag is shown, so the first tick from 0 shows flag 1, Браво,
        // and not Алфа.
        tick(timer(n));

        QCOMPARE(form->flagShow().showIndex, 1);
        QVERIFY(showsPicture(slot(n), 1));
        QCOMPARE(slot(n)->toolTip(), QStringLiteral("Браво"));
        for (int other = 1; other <= 3; ++other) {
            if (other == n)
                continue;
            // A tick must leave the other two slots as they were, here still empty.
            QVERIFY2(slot(other)->pixmap().isNull(), qPrintable(QString::number(other)));
            QCOMPARE(slot(other)->toolTip(), QString());
        }
    }

    // The ticks of the first 6.6 s when all three timers start together: one
    // sequence B, C, D, ... shared by the slots.
    void firstTicksShareOneSequence()
    {
        const struct
        {
            // In order of time: Timer3 at 2.1, 4.2 and 6.3 s, Timer2 at 3.3 and 6.6 s, Timer1 at
            // 5.2 s.
            int timer;
            int flag;
        } ticks[] = {{3, 1}, {2, 2}, {3, 3}, {1, 4}, {3, 5}, {2, 6}};
        // Indexed by timer number, so element 0 goes unused; -1 marks a slot not yet filled.
        int shownIn[4] = {-1, -1, -1, -1};
        for (const auto &t : ticks) {
            tick(timer(t.timer));
            shownIn[t.timer] = t.flag;
            QCOMPARE(form->flagShow().showIndex, t.flag);
            // Every filled slot is looked at again after each tick, so a tick that changed a
            // neighbour's flag would be noticed.
            for (int n = 1; n <= 3; ++n) {
                if (shownIn[n] < 0)
                    continue;
                QVERIFY(showsPicture(slot(n), shownIn[n]));
                QCOMPARE(slot(n)->toolTip(), alphabetNames.at(shownIn[n]));
            }
        }
        QCOMPARE(form->controls().Picture1->toolTip(), QStringLiteral("Эко"));
        QCOMPARE(form->controls().Picture2->toolTip(), QStringLiteral("Голф"));
        QCOMPARE(form->controls().Picture3->toolTip(), QStringLiteral("Фокстрот"));
    }

    void zuluIsFollowedByAlfa()
    {
        // 24 is Янки, so the next step gives 25, Зулу, and the one after wraps to 0. Two different
        // timers take these steps, which shows that the wrap belongs to the shared index.
        form->flagShow().showIndex = 24;
        form->flagShow().Timer2Timer();
        QCOMPARE(form->flagShow().showIndex, 25);
        QCOMPARE(form->controls().Picture2->toolTip(), QStringLiteral("Зулу"));
        QVERIFY(showsPicture(form->controls().Picture2, 25));
        form->flagShow().Timer1Timer();
        QCOMPARE(form->flagShow().showIndex, 0);
        QCOMPARE(form->controls().Picture1->toolTip(), QStringLiteral("Алфа"));
        QVERIFY(showsPicture(form->controls().Picture1, 0));
    }

    void twentySixTicksComeBack_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("timers");
        QTest::newRow("from A, fastest timer only") << 0 << QList<int>{3};
        QTest::newRow("from H, timers in turn") << 7 << QList<int>{1, 2, 3};
        QTest::newRow("from Z, uneven mix") << 25 << QList<int>{2, 2, 1, 3, 3, 3};
    }

    void twentySixTicksComeBack()
    {
        QFETCH(int, start);
        QFETCH(QList<int>, timers);
        form->flagShow().showIndex = qint16(start);
        QSet<QString> seen;
        for (int i = 0; i < 26; ++i) {
            // The list of timers is repeated as long as needed: with {1, 2, 3}, tick 3 is Timer1's
            // again.
            const int n = timers.at(i % timers.size());
            tick(timer(n));
            QVERIFY(form->flagShow().showIndex >= 0 && form->flagShow().showIndex <= 25);
            // From start 25 the first tick gives (25 + 0 + 1) % 26 = 0.
            QCOMPARE(form->flagShow().showIndex, (start + i + 1) % 26);
            seen.insert(slot(n)->toolTip());
        }
        // 26 steps through 26 flags end at the start, whose own flag is thus the last one shown.
        QCOMPARE(form->flagShow().showIndex, start);
        // Every letter once, and nothing from beyond Z.
        QCOMPARE(seen, QSet<QString>(alphabetNames.cbegin(), alphabetNames.cend()));
    }

    // The real intervals are seconds long; shortened here. Each timer's
    // ticks are counted: the running show is seen to tick on every timer, and
    // the stopped one to tick on none over twice the time that took.
    void stoppedShowStands()
    {
        // A QSignalSpy can be neither copied nor moved, so the vector holds pointers.
        std::vector<std::unique_ptr<QSignalSpy>> ticks;
        for (int n = 1; n <= 3; ++n) {
            // Setting the interval of a running timer restarts it, so the new 2 ms count at once.
            timer(n)->setInterval(2);
            ticks.push_back(std::make_unique<QSignalSpy>(timer(n), &QTimer::timeout));
        }
        const auto everyTimerTicked = [&ticks] {
            return std::all_of(ticks.begin(), ticks.end(),
                               [](const auto &spy) { return spy->count() >= 2; });
        };
        QElapsedTimer running;
        running.start();
        // Keeps the event loop running until each timer has ticked twice, or fails at its time
        // limit.
        QTRY_VERIFY(everyTimerTicked());
        const qint64 span = running.elapsed();

        form->flagShow().stop();
        const qint16 stopped = form->flagShow().showIndex;
        // The ticks from before the stop are dropped, so any count found later comes from a timer
        // still running.
        for (const auto &spy : ticks)
            spy->clear();
        // If the ticks took 10 ms, this waits 40; the added 20 keep the wait from being zero when
        // the span was.
        QTest::qWait(int(2 * span + 20));
        for (int n = 1; n <= 3; ++n)
            QVERIFY2(ticks[std::size_t(n - 1)]->isEmpty(),
                     qPrintable(QStringLiteral("Timer%1").arg(n)));
        QCOMPARE(form->flagShow().showIndex, stopped);

        form->flagShow().Image1Click();
        // The click starts the timers again, and their shortened interval makes the index move
        // soon.
        QTRY_VERIFY(form->flagShow().showIndex != stopped);
    }

    void shipWhileRunningKeepsTheIndex()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The flags are 1, 2, 3 and 4 in turn; Timer3 ticks twice, so its slot ends with 4 in
        // place of 3.
        for (int n : {1, 2, 3, 3})
            tick(timer(n));
        const qint16 index = form->flagShow().showIndex;
        // The selection and the text are filled in first, so that their clearing by the click can
        // be seen.
        form->controls().Combo1->setCurrentIndex(4);
        form->controls().Text1->setText(QStringLiteral("Что-то\r\nуже написано"));

        QTest::mouseClick(form->controls().Image1, Qt::LeftButton);

        QCOMPARE(form->flagShow().showIndex, index);
        for (int n = 1; n <= 3; ++n) {
            QVERIFY(timer(n)->isActive());
            // The click takes the names away but leaves the pictures, as checked next.
            QCOMPARE(slot(n)->toolTip(), QString());
        }
        QVERIFY(showsPicture(form->controls().Picture1, 1));
        QVERIFY(showsPicture(form->controls().Picture2, 2));
        QVERIFY(showsPicture(form->controls().Picture3, 4));
        QCOMPARE(form->controls().Text1->text(), QString());
        QCOMPARE(form->controls().Combo1->listIndex(), -1);
        QCOMPARE(form->controls().Combo1->text(), QString());
    }

    // After a decoding stopped the show, each slot keeps its decoded flag,
    // nameless, until its own timer ticks.
    void shipAfterStopLeavesDecodedFlags()
    {
        const int decoded[] = {0, 1, 27}; // A, B and pennant 2
        for (int n = 1; n <= 3; ++n) {
            form->flags().showFlagPicture(slot(n), decoded[n - 1]);
            // Names are set as well, so that the empty tooltips after the click prove they were
            // removed.
            form->flags().showFlagName(slot(n), decoded[n - 1]);
        }
        // Set apart from the decoded flags: the show must go on from 10 to 11, whatever the slots
        // hold.
        form->flagShow().showIndex = 10;
        form->flagShow().stop();

        form->flagShow().Image1Click();

        for (int n = 1; n <= 3; ++n) {
            QVERIFY(timer(n)->isActive());
            QVERIFY(showsPicture(slot(n), decoded[n - 1]));
            QCOMPARE(slot(n)->toolTip(), QString());
        }
        // Replaces the decoded flag in slot 2 alone; the other two keep theirs, still without
        // names.
        tick(form->controls().Timer2);
        QCOMPARE(form->flagShow().showIndex, 11);
        QVERIFY(showsPicture(form->controls().Picture2, 11));
        QCOMPARE(form->controls().Picture2->toolTip(), QStringLiteral("Лима"));
        QVERIFY(showsPicture(form->controls().Picture1, 0));
        QVERIFY(showsPicture(form->controls().Picture3, 27));
        QCOMPARE(form->controls().Picture1->toolTip(), QString());
        QCOMPARE(form->controls().Picture3->toolTip(), QString());
    }
};

// Unlike the guiless main, this makes the application object that the widgets need.
QTEST_MAIN(FlagShowTest)
#include "test_flagshow.moc"
