// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/leitner.h"

#include <QTest>

using namespace training;

namespace {

// Noon of a day of the simulated calendar, in UTC so that the day does not
// depend on the machine's time zone.
const QDate firstDay(2027, 3, 1);

// Day 0 is firstDay itself and day 31 is 1 April. The hour must lie between 0 and 23, or QTime is
// invalid.
QDateTime at(int day, int hour = 12)
{
    return QDateTime(firstDay.addDays(day), QTime(hour, 0), Qt::UTC);
}

} // namespace

class TestLeitner : public QObject
{
    Q_OBJECT

private slots:
    void cardDates_data();
    void cardDates();
    void simulatedMonth();
    void oneSittingClimbsOneBox();
    void streak_data();
    void streak();
    void confusionsAreBounded();
    void drawOrder();
    void drawFillsWithLeastRecent();
    void sameSeedSameRound();
    void counts();
};

// A card's answers, each "dayR" or "dayW" (right or wrong on that day of the
// calendar), and after each its box and its due date: "T" due the same day,
// "+" due after its box's days, "=" the due date it had.
void TestLeitner::cardDates_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QString>("dues");
    // The gaps between these days are 1, 3, 7, 14 and 30, the waits of boxes 1 to 5. The sixth
    // right answer finds the card in the top box and leaves it there.
    QTest::newRow("right every time it is due") << "0R 1R 4R 11R 25R 55R"
                                                << "1 2 3 4 5 5"
                                                << "+ + + + + +";
    // A right answer later on the day of a miss does not climb: the card stays in box 1 but is now
    // due the next day, and only that day's answer moves it to box 2.
    QTest::newRow("wrong comes back the same day") << "0W 0W 0R 1R"
                                                   << "1 1 1 2"
                                                   << "T T + +";
    QTest::newRow("twice right in a day moves once") << "0R 0R 1R 1R 1R"
                                                     << "1 1 2 2 2"
                                                     << "+ = + = =";
    QTest::newRow("missed after climbing") << "0R 1R 4R 11W 11R 12R"
                                           << "1 2 3 1 1 2"
                                           << "+ + + T + +";
    QTest::newRow("asked early moves nothing") << "0R 1R 2R 3R 4R"
                                               << "1 2 2 2 3"
                                               << "+ + = = +";
    // The wait counts from the day of the answer, not from the day the card was due: answered on
    // day 9 it enters box 2 and is due on day 12.
    QTest::newRow("late is as good as on time") << "0R 9R 40R"
                                                << "1 2 3"
                                                << "+ + +";
    QTest::newRow("wrong from the top box") << "0R 1R 4R 11R 25R 55W"
                                            << "1 2 3 4 5 1"
                                            << "+ + + + + T";
}

void TestLeitner::cardDates()
{
    QFETCH(QString, answers);
    QFETCH(QString, boxes);
    QFETCH(QString, dues);
    const QStringList steps = answers.split(u' ');
    const QStringList box = boxes.split(u' ');
    const QStringList due = dues.split(u' ');
    QCOMPARE(box.size(), steps.size());
    QCOMPARE(due.size(), steps.size());
    std::optional<CardProgress> card;
    for (int i = 0; i < steps.size(); ++i) {
        const int day = steps[i].chopped(1).toInt();
        const bool right = steps[i].endsWith(u'R');
        // The hour rises with each step, so answers given on one day still have different times.
        // The remainder keeps it between 9 and 16 however long a row is.
        const QDateTime now = at(day, 9 + i % 8);
        // The first step passes a null pointer, which stands for a card never answered; later
        // steps pass the state left by the step before.
        const CardProgress after = cardAfter(card ? &*card : nullptr, right, now);
        const QDate today = now.date();
        QDate expected = today;
        // "T" needs no branch, as expected already holds today. "=" reads the previous card, so it
        // cannot be used for the first answer of a row.
        if (due[i] == u'+')
            expected = today.addDays(daysOfBox(after.box));
        else if (due[i] == u'=')
            expected = card->due;
        QCOMPARE(after.box, box[i].toInt());
        QCOMPARE(after.due, expected);
        QCOMPARE(after.seen, now.toUTC());
        QVERIFY(after.due >= today);
        QCOMPARE(isDue(after, today), due[i] == u'T');
        // The old state is replaced only after the checks, because "=" compares with the due date
        // it held.
        card = after;
    }
}

// A learner who reviews every day for a month and answers everything right:
// no card is asked before it is due, each climbs one box per review, and the
// boxes' days are the gaps between its reviews.
void TestLeitner::simulatedMonth()
{
    QStringList deck;
    for (char c = 'A'; c <= 'Z'; ++c)
        deck.append(QString(QChar(c)));
    ExerciseProgress progress;
    std::mt19937 random(3);
    QHash<QString, QList<int>> reviewDays;
    // With the waits of the boxes, 60 days hold reviews on days 0, 1, 4, 11, 25 and 55, enough to
    // see a card stay in the top box.
    for (int day = 0; day < 60; ++day) {
        const QDate today = at(day).date();
        // Rounds of 10 until nothing due or new is left today.
        for (;;) {
            const QStringList round = drawRound(deck, progress, today, 10, random);
            QStringList asked;
            // drawRound fills a round with waiting cards when too few are due or new. They are
            // dropped here: answering them would be an early review, and with them the list would
            // never be empty and the loop never end.
            for (const QString &id : round) {
                const auto found = progress.cards.constFind(id);
                if (found == progress.cards.constEnd() || isDue(*found, today))
                    asked.append(id);
            }
            if (asked.isEmpty())
                break;
            // Each right answer moves the due date past today, so the next draw has fewer cards to
            // ask and the loop comes to its end.
            for (const QString &id : asked) {
                const auto found = progress.cards.constFind(id);
                progress.cards.insert(
                    id, cardAfter(found == progress.cards.constEnd() ? nullptr : &*found, true,
                                  at(day)));
                reviewDays[id].append(day);
            }
        }
        QCOMPARE(countBoxes(deck, progress, today).dueToday, 0);
    }
    for (const QString &id : deck) {
        const QList<int> &days = reviewDays[id];
        QVERIFY(days.size() >= 2);
        // After its i-th review a card is in box i, or in the top box once i exceeds boxCount, so
        // the gap to the next review is that box's days.
        for (int i = 1; i < days.size(); ++i)
            QCOMPARE(days[i] - days[i - 1], daysOfBox(std::min(i, boxCount)));
        QCOMPARE(progress.cards[id].box, std::min(int(days.size()), boxCount));
    }
}

// Ten rounds in one sitting, every answer right: every card stays in box 1.
void TestLeitner::oneSittingClimbsOneBox()
{
    QStringList deck;
    for (char c = 'A'; c <= 'Z'; ++c)
        deck.append(QString(QChar(c)));
    ExerciseProgress progress;
    std::mt19937 random(11);
    // Ten rounds of 20 give 200 answers for 26 cards, so cards come back many times within the
    // day. The hour runs from 8 to 17, and the date stays the same.
    for (int round = 0; round < 10; ++round) {
        for (const QString &id : drawRound(deck, progress, firstDay, 20, random)) {
            const auto found = progress.cards.constFind(id);
            progress.cards.insert(id,
                                  cardAfter(found == progress.cards.constEnd() ? nullptr : &*found,
                                            true, at(0, 8 + round)));
        }
    }
    const DeckCounts counts = countBoxes(deck, progress, firstDay);
    QCOMPARE(counts.boxes[0], int(deck.size()));
    QCOMPARE(counts.masteryPercent(), 0);
}

void TestLeitner::streak_data()
{
    QTest::addColumn<QList<int>>("reviewDays");
    QTest::addColumn<int>("askedOn");
    QTest::addColumn<int>("days");
    QTest::newRow("never") << QList<int>{} << 0 << 0;
    QTest::newRow("today") << QList<int>{0} << 0 << 1;
    // Day 3 has no review yet, but the run that ended on day 2 still counts; asked on day 4, as in
    // the last row, it is 0.
    QTest::newRow("three in a row, asked the day after") << QList<int>{0, 1, 2} << 3 << 3;
    QTest::newRow("twice a day counts once") << QList<int>{0, 0, 1, 1} << 1 << 2;
    QTest::newRow("a day missed starts again") << QList<int>{0, 1, 3, 4} << 4 << 2;
    QTest::newRow("broken by today") << QList<int>{0, 1, 2} << 4 << 0;
}

void TestLeitner::streak()
{
    QFETCH(QList<int>, reviewDays);
    QFETCH(int, askedOn);
    QFETCH(int, days);
    // The streak is built up one review at a time from an empty one, so the days of a row must be
    // in rising order.
    Streak s;
    for (int day : reviewDays)
        s = streakAfter(s, at(day).date());
    QCOMPARE(streakOn(s, at(askedOn).date()), days);
}

void TestLeitner::confusionsAreBounded()
{
    ExerciseProgress p;
    noteConfusion(p, QStringLiteral("I"), QStringLiteral("J"), firstDay);
    noteConfusion(p, QStringLiteral("I"), QStringLiteral("J"), firstDay);
    noteConfusion(p, QStringLiteral("I"), QStringLiteral("L"), firstDay);
    QCOMPARE(confusedWith(p, QStringLiteral("I")), (QStringList{"J", "L"}));
    // These are twice as many different pairs as the limit, each met once and each a day later
    // than the one before, so older pairs must give way: "I" with "L" and "0" with "X" are gone
    // afterwards.
    for (int i = 0; i < confusionLimit * 2; ++i)
        noteConfusion(p, QString::number(i), QStringLiteral("X"), firstDay.addDays(i));
    QCOMPARE(p.confusions.size(), confusionLimit);
    // The pair met twice outlives the many met once.
    QCOMPARE(confusedWith(p, QStringLiteral("I")), (QStringList{"J"}));
    QVERIFY(confusedWith(p, QString::number(confusionLimit * 2 - 1)).contains(u"X"_qs));
    QVERIFY(confusedWith(p, QStringLiteral("0")).isEmpty());
}

// On day 20. Due: d1 (box 1, 5 days over), d2 (box 3, 2 over), d3 and d4
// (both due today, boxes 2 and 1: the lower box first). Waiting: w1 (seen on
// day 19), w2 (seen on day 12, box 5). New: n1, n2, n3.
namespace {

// Both due and seen are day numbers of the simulated calendar, and nothing checks that they fit
// the box.
CardProgress card(int box, int due, int seen)
{
    return {box, at(due).date(), at(seen)};
}

ExerciseProgress mixedProgress()
{
    ExerciseProgress p;
    p.cards.insert(QStringLiteral("d1"), card(1, 15, 14));
    p.cards.insert(QStringLiteral("d2"), card(3, 18, 11));
    p.cards.insert(QStringLiteral("d3"), card(2, 20, 17));
    p.cards.insert(QStringLiteral("d4"), card(1, 20, 19));
    p.cards.insert(QStringLiteral("w1"), card(2, 22, 19));
    p.cards.insert(QStringLiteral("w2"), card(5, 42, 12));
    return p;
}

// The deck mixes due, waiting and new cards, so that a draw which merely followed deck order would
// fail.
const QStringList mixedDeck = {QStringLiteral("n1"), QStringLiteral("w1"), QStringLiteral("d3"),
                               QStringLiteral("n2"), QStringLiteral("d1"), QStringLiteral("w2"),
                               QStringLiteral("d4"), QStringLiteral("n3"), QStringLiteral("d2")};

} // namespace

void TestLeitner::drawOrder()
{
    std::mt19937 random(7);
    // Seven places are just enough for the four due cards and the three new ones, so no waiting
    // card may appear. The new ones are sorted before comparing because their order among
    // themselves is left open.
    const QStringList drawn = drawRound(mixedDeck, mixedProgress(), at(20).date(), 7, random);
    QCOMPARE(drawn.size(), 7);
    QCOMPARE(drawn.mid(0, 4), (QStringList{"d1", "d2", "d4", "d3"}));
    QStringList fresh = drawn.mid(4, 3);
    fresh.sort();
    QCOMPARE(fresh, (QStringList{"n1", "n2", "n3"}));
}

void TestLeitner::drawFillsWithLeastRecent()
{
    std::mt19937 random(7);
    // A round of 20 from nine cards gives each card once, with no repeats to fill it. The waiting
    // cards come after the seven others, the one seen longest ago first.
    const QStringList drawn = drawRound(mixedDeck, mixedProgress(), at(20).date(), 20, random);
    QCOMPARE(drawn.size(), mixedDeck.size());
    QCOMPARE(drawn.mid(7), (QStringList{"w2", "w1"}));
    std::mt19937 again(7);
    QCOMPARE(drawRound(mixedDeck, mixedProgress(), at(20).date(), 8, again).last(),
             QStringLiteral("w2"));
}

void TestLeitner::sameSeedSameRound()
{
    QStringList deck;
    for (int i = 0; i < 60; ++i)
        deck.append(QString::number(i));
    ExerciseProgress p;
    // Boxes repeat every 3 cards and due days every 4, so cards 0, 12 and 24 are alike in box, due
    // day and last answer, and only the generator can order them. All 30 are due by day 3, more
    // than the 20 drawn.
    for (int i = 0; i < 30; ++i)
        p.cards.insert(QString::number(i), card(1 + i % 3, i % 4, 0));
    QSet<QString> orders;
    for (quint32 seed : {1u, 2u, 3u, 4u}) {
        // Drawing advances the generator, so the second draw needs its own, started from the same
        // seed.
        std::mt19937 a(seed);
        std::mt19937 b(seed);
        const QStringList first = drawRound(deck, p, at(3).date(), 20, a);
        QCOMPARE(drawRound(deck, p, at(3).date(), 20, b), first);
        orders.insert(first.join(u','));
    }
    // Ties are broken by the generator, so other seeds give other rounds.
    QVERIFY(orders.size() > 1);
}

void TestLeitner::counts()
{
    const DeckCounts c =
        countBoxes(mixedDeck + QStringList{"gone"}, mixedProgress(), at(20).date());
    QCOMPARE(c.fresh, 4); // n1-n3 and an id the progress does not know
    // Index 0 is box 1: d1 and d4, then d3 and w1 in box 2, d2 in box 3, none in box 4 and w2 in
    // box 5. With the four fresh cards they make the total of 10.
    QCOMPARE(c.boxes, (std::array<int, boxCount>{2, 2, 1, 0, 1}));
    QCOMPARE(c.dueToday, 4);
    // The share is worked out from masteredFromBox, so the test follows that constant if it
    // changes. The division drops the fraction, and fresh cards count in the total.
    int mastered = 0;
    for (int box = masteredFromBox; box <= boxCount; ++box)
        mastered += c.boxes[std::size_t(box - 1)];
    QCOMPARE(c.masteryPercent(), mastered * 100 / c.total());
    QCOMPARE(c.total(), 10);
}

QTEST_GUILESS_MAIN(TestLeitner)
#include "test_leitner.moc"
